// The page driven in each browser engine through one small interface, so that one suite of tests
// plays it alike in all of them:
// - Chromium: playwright-core, as the other browser tests (which cover Chromium themselves; a
//   file calling engineTests("chromium") plays the same suite there, to tell a fault of an
//   engine from one of the suite);
// - Firefox ESR: puppeteer-core over WebDriver BiDi, which stock Firefox speaks (Debian has
//   no geckodriver);
// - WebKitGTK: selenium-webdriver through WebKitWebDriver, which starts MiniBrowser. It has no
//   headless mode, so it shows its window on an Xvfb display of its own.
// Each uses the browser Debian installed; none downloads one.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import puppeteer from "puppeteer-core";
import { Builder, By, Capabilities } from "selenium-webdriver";
import { chromiumPath, keyPresses } from "./support.mjs";

const firefoxPath = process.env.QUILLABEE_FIREFOX ?? "/usr/bin/firefox-esr";
const miniBrowserPath = process.env.QUILLABEE_MINIBROWSER ??
  ["/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"]
    .map(folder => join(folder, "webkit2gtk-4.1/MiniBrowser")).find(existsSync);
const webKitDriverPath = process.env.QUILLABEE_WEBKIT_DRIVER ?? "WebKitWebDriver";
const waitForProgramMs = 60_000;

// Playwright's key names (as keyPresses gives them) as WebDriver's key values, which both
// WebDriver BiDi and WebDriver classic take; a character stands for itself.
const webDriverKeys = new Map([
  ["Backspace", "\uE003"], ["Tab", "\uE004"], ["Enter", "\uE007"], ["Shift", "\uE008"], ["Control", "\uE009"],
  ["Alt", "\uE00A"], ["Pause", "\uE00B"], ["Escape", "\uE00C"], ["Space", " "], ["End", "\uE010"],
  ["Home", "\uE011"], ["ArrowLeft", "\uE012"], ["ArrowUp", "\uE013"], ["ArrowRight", "\uE014"],
  ["ArrowDown", "\uE015"], ["Insert", "\uE016"], ["Delete", "\uE017"], ["F5", "\uE035"], ["F11", "\uE03B"],
]);

// "Control+c" -> ["\uE009", "c"]: the keys held down in order, released in reverse.
function chord(press) {
  const parts = press.length > 1 && press.includes("+") ? press.split("+") : [press];
  return parts.map(part => {
    if (webDriverKeys.has(part)) return webDriverKeys.get(part);
    if ([...part].length === 1) return part;
    throw new Error(`no WebDriver key for ${part}`);
  });
}

// Resolves with what `check` gives once it is truthy, polling the page; fails after
// `timeoutMs`, naming what it waited for.
async function waitUntil(page, check, arg, what, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let failure = "";
  for (;;) {
    // A page that is being loaded anew (after "Play again") may fail to answer for a moment.
    try {
      const value = await page.evaluate(check, arg);
      if (value) return value;
    } catch (error) {
      failure = ` (last: ${error.message})`;
    }
    if (Date.now() > deadline) throw new Error(`waited ${timeoutMs / 1000} s for ${what}${failure}`);
    await new Promise(done => setTimeout(done, 200));
  }
}

// What every engine's page offers the tests, given its own evaluate, key chords and click.
function pageOf({ evaluate, pressChords, click, close, errors }) {
  const page = {
    evaluate,
    close,
    errors,
    click,
    waitFor: (check, arg, what, timeoutMs = 60_000) => waitUntil(page, check, arg, what, timeoutMs),
    // Key names as keyPresses gives them ("Enter", "Control+c", "ä").
    press: (...presses) => pressChords(presses.map(chord)),
    type: text => pressChords([...text].map(character => chord(character === " " ? "Space" : character))),
    typeScript: script => pressChords(keyPresses(script).map(chord)),
    isVisible: selector => evaluate(selector => {
      const element = document.querySelector(selector);
      return element !== null && !element.hidden && element.getClientRects().length > 0 &&
             getComputedStyle(element).visibility !== "hidden";
    }, selector),
    text: selector => evaluate(selector => document.querySelector(selector)?.textContent ?? null, selector),
  };
  return page;
}

// A free port on the loopback address, for a driver that must be told one.
function freePort() {
  return new Promise((done, fail) => {
    const server = createServer().once("error", fail).listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// An Xvfb display of its own, found free by Xvfb itself (-displayfd).
async function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                     { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  let said = "";
  xvfb.stderr.on("data", data => { said += data; });
  const display = await new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error(`Xvfb named no display in 30 s: ${said}`)), 30_000);
    xvfb.once("error", error => fail(new Error(`Xvfb could not start: ${error.message}`)));
    xvfb.once("exit", code => fail(new Error(`Xvfb ended (${code}): ${said}`)));
    xvfb.stdio[3].once("data", data => { clearTimeout(timer); done(`:${String(data).trim()}`); });
  });
  return { display, stop: () => stopProcess(xvfb) };
}

function stopProcess(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise(done => {
    child.once("exit", done);
    child.kill("SIGTERM");
  });
}

async function launchChromium() {
  const browser = await chromium.launch({ executablePath: chromiumPath(), args: ["--disable-gpu", "--no-first-run"] });
  return {
    version: `Chromium ${browser.version()}`,
    async openPage(address) {
      const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
      const errors = [];
      page.on("pageerror", error => errors.push(error.message));
      await page.goto(address);
      const session = await page.context().newCDPSession(page);
      const names = new Map([...webDriverKeys].map(([name, value]) => [value, name]));
      return pageOf({
        evaluate: (check, arg) => page.evaluate(check, arg),
        // Playwright names only the keys of a US keyboard; another character is sent through
        // CDP as the key press a keyboard with that key makes.
        async pressChords(chords) {
          for (const keys of chords) {
            const key = keys[0];
            if (keys.length === 1 && !names.has(key) && !/^[\x20-\x7e]$/.test(key)) {
              await session.send("Input.dispatchKeyEvent", { type: "keyDown", key, text: key, unmodifiedText: key });
              await session.send("Input.dispatchKeyEvent", { type: "keyUp", key });
            } else {
              await page.keyboard.press(keys.map(key => names.get(key) ?? key).join("+"));
            }
          }
        },
        click: selector => page.click(selector),
        close: () => page.close(),
        errors: () => errors,
      });
    },
    close: () => browser.close(),
  };
}

async function launchFirefox() {
  const browser = await puppeteer.launch({ browser: "firefox", executablePath: firefoxPath, headless: true });
  return {
    version: `Firefox ${(await browser.version()).replace(/^firefox\//, "")}`,
    async openPage(address) {
      const page = await browser.newPage();
      await page.setViewport({ width: 800, height: 600 });
      const errors = [];
      page.on("pageerror", error => errors.push(error.message));
      await page.goto(address);
      return pageOf({
        evaluate: (check, arg) => page.evaluate(check, arg),
        async pressChords(chords) {
          for (const keys of chords) {
            for (const key of keys) await page.keyboard.down(key);
            for (const key of [...keys].reverse()) await page.keyboard.up(key);
          }
        },
        click: selector => page.click(selector),
        close: () => page.close(),
        errors: () => errors,
      });
    },
    close: () => browser.close(),
  };
}

// WebDriver classic reports no errors of the page itself; the page's own handler shows them
// in its status line, which the tests read in every engine.
async function launchWebKit() {
  if (miniBrowserPath === undefined) throw new Error("no MiniBrowser (webkit2gtk-4.1); set QUILLABEE_MINIBROWSER");
  const xvfb = await startXvfb();
  const port = await freePort();
  const home = mkdtempSync(join(tmpdir(), "quillabee-webkit-"));
  const env = { ...process.env, DISPLAY: xvfb.display, HOME: home, XDG_CACHE_HOME: join(home, "cache"),
                XDG_DATA_HOME: join(home, "data"), XDG_CONFIG_HOME: join(home, "config") };
  delete env.WAYLAND_DISPLAY;
  const server = spawn(webKitDriverPath, [`--port=${port}`], { env, stdio: ["ignore", "ignore", "pipe"] });
  let said = "";
  server.stderr.on("data", data => { said += data; });
  const stopAll = async () => {
    await stopProcess(server);
    await xvfb.stop();
    rmSync(home, { recursive: true, force: true });
  };
  let driver;
  try {
    const address = `http://127.0.0.1:${port}`;
    await waitForServer(address, server, () => said);
    const capabilities = new Capabilities({
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": { binary: miniBrowserPath, args: ["--automation"] },
    });
    driver = await new Builder().usingServer(address).withCapabilities(capabilities).build();
    await driver.manage().setTimeouts({ script: 60_000, pageLoad: waitForProgramMs });
  } catch (error) {
    await stopAll();
    throw error;
  }
  const version = (await driver.getCapabilities()).get("browserVersion");
  let opened = false;
  return {
    version: `WebKitGTK ${version}`,
    // WebKitWebDriver drives one window: each page is loaded into it in turn.
    async openPage(address) {
      if (opened) throw new Error("WebKitGTK: one page at a time; close the page before opening the next");
      opened = true;
      await driver.get(address);
      return pageOf({
        evaluate: (check, arg) => driver.executeScript(`return (${check})(arguments[0]);`, arg),
        async pressChords(chords) {
          const actions = driver.actions({ async: true });
          for (const keys of chords) {
            for (const key of keys) actions.keyDown(key);
            for (const key of [...keys].reverse()) actions.keyUp(key);
          }
          await actions.perform();
        },
        click: async selector => (await driver.findElement(By.css(selector))).click(),
        async close() {
          await driver.get("about:blank");
          opened = false;
        },
        errors: () => [],
      });
    },
    async close() {
      await driver.quit().catch(() => {});
      await stopAll();
    },
  };
}

// Waits for a WebDriver server to answer its /status.
async function waitForServer(address, server, said) {
  const deadline = Date.now() + 30_000;
  for (;;) {
    if (server.exitCode !== null) throw new Error(`${webKitDriverPath} ended: ${said()}`);
    try {
      const response = await fetch(`${address}/status`);
      if (response.ok) return;
    } catch {}
    if (Date.now() > deadline) throw new Error(`${webKitDriverPath} did not answer in 30 s: ${said()}`);
    await new Promise(done => setTimeout(done, 100));
  }
}

const launchers = { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit };

// The engine of that name ("chromium", "firefox", "webkit"): its version, openPage(address)
// and close().
export async function launchEngine(name) {
  if (!(name in launchers)) throw new Error(`no browser engine ${name}`);
  return { name, ...(await launchers[name]()) };
}
