// The game on a touch screen with no physical keyboard: characters come through the hidden
// field as an on-screen keyboard or an input method types them, taps answer the waits for any
// key, and the touch buttons give Esc, Left and Right. Every hold matches the headless host's
// dump of the same keys, and the picture stays whole on the screen.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { headlessHolds, holdMismatches, keyPresses, openBrowser, pageHolds, temporaryFolder } from "./support.mjs";

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

const WIDTH = 412;
const HEIGHT = 839;

// A practice game; {Tap} is a tap on the picture where the game waits for any key (a blank in
// the headless script). "café" is composed by an input method.
const words = ["cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "Bär", "café"];
const script = ["Ann\n2\n{Tap}", ...words.map(word => `${word}\ny\n`), "{Tap}",
                "cat\n", "dox{Backspace}g\n", "sux{Esc}sun\n", "trex{Left}e\n", "fisx{Left}{Right}{Backspace}h\n",
                "milk\n", "bird\n", "rain\n", "Bär\n", "café\n", "{Tap}0\n"].join("");
const buttons = new Map([["Escape", "Esc"], ["ArrowLeft", "←"], ["ArrowRight", "→"]]);

async function playByTouch(page, session) {
  let taps = 0;
  for (const part of script.split(/(\{Tap\})/)) {
    if (part === "{Tap}") {
      ++taps;
      await page.waitForFunction(count => quillabee.record.holds.filter(hold => hold.what === "waitAnyKey").length >= count &&
                                          quillabee.record.holds.at(-1).what === "waitAnyKey", taps,
                                { timeout: 200_000, polling: 200 });
      await page.tap("#screen");
      continue;
    }
    for (const key of keyPresses(part)) {
      if (buttons.has(key)) {
        await page.getByRole("button", { name: buttons.get(key), exact: true }).tap();
      } else if (key === "Enter" || key === "Backspace") {
        await page.keyboard.press(key);
      } else if (key === "é") {
        await session.send("Input.imeSetComposition", { text: "e", selectionStart: 1, selectionEnd: 1 });
        await session.send("Input.imeSetComposition", { text: "é", selectionStart: 1, selectionEnd: 1 });
        await session.send("Input.insertText", { text: "é" });
      } else {
        await page.keyboard.insertText(key === "Space" ? " " : key);
      }
    }
  }
}

test("a practice game played by touch shows what the headless host shows, the picture whole on screen", { timeout: 240_000 }, async () => {
  const folder = temporaryFolder("quillabee-touch-");
  writeFileSync(join(folder, "touch.keys"), script.replaceAll("{Tap}", " "));
  const expected = headlessHolds(join(folder, "touch.keys"));

  const context = await browser.browser.newContext({ viewport: { width: WIDTH, height: HEIGHT }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  await page.goto(browser.address + "?test");
  const session = await context.newCDPSession(page);
  await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"));
  await page.getByRole("button", { name: "Keyboard" }).tap();
  assert.equal(await page.evaluate(() => document.activeElement.id), "keyboard");

  await playByTouch(page, session);
  await page.waitForFunction(() => quillabee.record.exitCode !== null, null, { timeout: 200_000, polling: 500 });
  assert.deepEqual(errors, []);
  assert.deepEqual(holdMismatches(await pageHolds(page), expected.holds), []);
  assert.equal(await page.inputValue("#keyboard"), "", "nothing built up in the field");

  // In portrait the picture is at the top, full width and 4:3, and the page has not moved.
  const box = await page.locator("#screen").boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, WIDTH, WIDTH * 3 / 4]);
  for (const name of ["Esc", "←", "→", "Keyboard"]) {
    const button = await page.getByRole("button", { name, exact: true }).boundingBox();
    assert.ok(button.y >= box.y + box.height && button.y + button.height <= HEIGHT, `${name} below the picture`);
  }
  assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, document.documentElement.scrollHeight <= innerHeight]),
                   [0, 0, true]);
  assert.equal(await page.$eval("body", body => getComputedStyle(body).touchAction), "none");
  await context.close();
});

test("in landscape the picture takes the whole height, the touch buttons beside it; without touch there are none", async () => {
  const context = await browser.browser.newContext({ viewport: { width: HEIGHT, height: WIDTH }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(browser.address + "?test");
  await page.waitForFunction(() => quillabee.record.holds.length > 0);
  const box = await page.locator("#screen").boundingBox();
  const bar = await page.locator("#touch-bar").boundingBox();
  assert.deepEqual([box.y, box.height], [0, WIDTH]);
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01);
  assert.ok(bar.x >= box.x + box.width && bar.x + bar.width <= HEIGHT, "the buttons beside the picture");
  await context.close();

  const desktop = await browser.newPage();
  await desktop.waitForFunction(() => quillabee.record.holds.length > 0);
  assert.equal(await desktop.isVisible("#touch-bar"), false);
  assert.equal(await desktop.evaluate(() => document.activeElement.id), "screen");
  await desktop.close();
});
