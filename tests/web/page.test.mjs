// The page around the game: how it shows the picture, which keys it keeps from the browser,
// the break key, sound before the first key, full screen, and no work while the game waits.
import assert from "node:assert/strict";
import { readdirSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import { openBrowser, site } from "./support.mjs";

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

async function atNamePrompt(page) {
  await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null,
                             { timeout: 30_000 });
}

function lastRows(page) {
  return page.evaluate(() => quillabee.record.holds.at(-1).text.split("\n").slice(1).map(row => row.trimEnd()));
}

// Each test has a page of its own. They run one after another, so that a small machine
// gives each the whole of its time.
describe("the page", () => {
  test("one folder of three files, nothing fetched from elsewhere, the picture sharp at 4:3", async () => {
    assert.deepEqual(readdirSync(site).sort(), ["index.html", "quillabee.js", "quillabee.wasm"]);
    const page = await browser.browser.newPage({ viewport: { width: 1000, height: 600 } });
    const requests = [];
    page.on("request", request => requests.push(request.url()));
    await page.goto(browser.address + "?test");
    await atNamePrompt(page);
    assert.equal(await page.title(), "Quillabee");
    assert.ok(requests.every(url => url.startsWith(browser.address)), requests.join(" "));
    const box = await page.locator("#screen").boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [100, 0, 800, 600]);
    assert.equal(await page.$eval("#screen", canvas => getComputedStyle(canvas).imageRendering), "pixelated");
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    await page.close();
  });

  test("the keys the game uses are kept from the browser, the others are not", async () => {
    const page = await browser.newPage();
    await atNamePrompt(page);
    await page.evaluate(() => {
      window.seen = [];
      window.addEventListener("keydown", event => seen.push([event.key, event.defaultPrevented]));
    });
    for (const key of ["Tab", "Backspace", "ArrowLeft", "ArrowDown", "Home", "End", "Space", "a", "F2"]) {
      await page.keyboard.press(key);
    }
    assert.deepEqual(await page.evaluate(() => seen), [
      ["Tab", true], ["Backspace", true], ["ArrowLeft", true], ["ArrowDown", true], ["Home", true],
      ["End", true], [" ", true], ["a", true], ["F2", false]]);
    await page.close();
  });

  for (const breakKey of ["Control+Pause", "Control+c"]) {
    test(`${breakKey} stops the game, a key ends it, and the page says so`, async () => {
      const page = await browser.newPage();
      await atNamePrompt(page);
      await page.keyboard.type("An");
      await page.keyboard.press(breakKey);
      await page.waitForFunction(() => quillabee.record.holds.at(-1).what === "waitAnyKey");
      const rows = await lastRows(page);
      assert.ok(rows.includes("*Break*"), rows.join("\n"));
      assert.ok(rows.includes("Hit any key to return to system"));
      assert.equal(await page.isVisible("#over"), false);
      await page.keyboard.press("x");
      await page.waitForFunction(() => quillabee.record.exitCode !== null);
      assert.equal(await page.evaluate(() => quillabee.record.holds.at(-1).what), "exit");
      assert.equal(await page.isVisible("#over"), true);
      assert.equal(await page.evaluate(() => document.activeElement.id), "again");
      // The final picture stays whole, still 4:3, above the line.
      const picture = await page.locator("#screen").boundingBox();
      const line = await page.locator("#over").boundingBox();
      assert.ok(picture.y >= 0 && picture.y + picture.height <= line.y + 0.5, JSON.stringify([picture, line]));
      assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01);
      await page.close();
    });
  }

  test("notes queued before the first key are kept and start at it, one after another", async () => {
    const page = await browser.newPage();
    await atNamePrompt(page);
    assert.deepEqual(await page.evaluate(() => quillabee.record.audio()), { state: "not started", pending: 0 });
    await page.evaluate(() => {
      quillabee.sound(0, 440, 0.1, 0.125);
      quillabee.sound(1, 0, 0, 0.05);
      quillabee.sound(0, 660, 0.2, 0.2);
    });
    assert.deepEqual(await page.evaluate(() => quillabee.record.audio()), { state: "not started", pending: 3 });
    assert.equal(await page.evaluate(() => quillabee.record.notes.length), 0);
    await page.keyboard.press("Shift"); // types nothing, but lets the page make sound
    const notes = await page.evaluate(() => quillabee.record.notes);
    assert.deepEqual(notes.map(note => note.hz), [440, 0, 660]);
    assert.ok(Math.abs(notes[1].start - (notes[0].start + 0.125)) < 1e-9);
    assert.ok(Math.abs(notes[2].start - (notes[1].start + 0.05)) < 1e-9);
    assert.equal((await page.evaluate(() => quillabee.record.audio())).pending, 0);
    await page.close();
  });

  test("a note is heard as a square wave of its pitch at a quarter of full scale, until silenced", async () => {
    const page = await browser.newPage();
    await atNamePrompt(page);
    await page.keyboard.press("Shift");
    const listen = () => page.evaluate(() => {
      const analyser = quillabee.record.analyser;
      const spectrum = new Float32Array(analyser.frequencyBinCount);
      analyser.getFloatFrequencyData(spectrum);
      const peak = spectrum.indexOf(Math.max(...spectrum));
      const wave = new Float32Array(analyser.fftSize);
      analyser.getFloatTimeDomainData(wave);
      return { hz: peak * analyser.context.sampleRate / analyser.fftSize, level: Math.max(...wave.map(Math.abs)) };
    });
    for (const hz of [440, 660]) {
      // Long enough to be still sounding when it is listened to, however slow the machine.
      await page.evaluate(hz => quillabee.sound(0, hz, 3, 3), hz);
      await page.waitForTimeout(350);
      const heard = await listen();
      assert.ok(Math.abs(heard.hz - hz) < 6, `${hz} Hz heard as ${heard.hz} Hz`);
      assert.ok(Math.abs(heard.level - 0.25) < 0.01, `level ${heard.level}`);
      await page.evaluate(() => quillabee.silence());
      await page.waitForTimeout(250);
      assert.ok((await listen()).level < 0.001, "silent after silence()");
    }
    await page.close();
  });

  test("without Web Audio the game plays on, silent", async () => {
    const page = await browser.browser.newPage();
    const errors = [];
    page.on("pageerror", error => errors.push(error.message));
    await page.addInitScript(() => { window.AudioContext = undefined; window.webkitAudioContext = undefined; });
    await page.goto(browser.address + "?test");
    await atNamePrompt(page);
    await page.keyboard.type("Ann");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => quillabee.record.holds.at(-1).what === "readInteger");
    await page.evaluate(() => quillabee.sound(0, 440, 0.1, 0.1));
    assert.deepEqual(await page.evaluate(() => quillabee.record.audio()), { state: "not started", pending: 0 });
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("a page that cannot start the game says so", async () => {
    // In a user's words, the technical detail behind "Details".
    const says = async (page, wanted) => {
      await page.waitForFunction(() => !document.getElementById("status-details").hidden);
      const line = await page.textContent("#status-text");
      assert.match(line, wanted);
      assert.doesNotMatch(line, /RuntimeError|Aborted|ASSERTIONS|scripts\/play/);
      assert.equal(await page.isVisible("#status"), true);
      assert.equal(await page.isVisible("#status-detail-text"), false);
      await page.click("#status-details summary");
      assert.equal(await page.isVisible("#status-detail-text"), true);
      return page.textContent("#status-detail-text");
    };

    const fromFile = await browser.browser.newPage();
    await fromFile.goto(`file://${site}/index.html`);
    const why = await says(fromFile, /plays only from a web server.*open quillabee\.html instead/);
    assert.match(why, /scripts\/play --web/);
    await fromFile.close();

    const noProgram = await browser.browser.newPage();
    await noProgram.route("**/quillabee.wasm", route => route.fulfill({ status: 404 }));
    await noProgram.goto(browser.address);
    assert.match(await says(noProgram, /quillabee\.wasm, did not load.*open quillabee\.html instead/), /wasm/);
    await noProgram.close();
  });

  test("the button and F11 switch full screen", async () => {
    const page = await browser.newPage();
    await atNamePrompt(page);
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.keyboard.press("F11");
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    await page.close();
  });

  // Counted, not timed: on any machine the drawing must hand the browser frames and keys
  // while it runs, however far behind its pace it falls.
  test("on a machine thirty times slower the page shows the title as it is drawn and takes keys", async () => {
    const page = await browser.browser.newPage();
    const session = await page.context().newCDPSession(page);
    await session.send("Emulation.setCPUThrottlingRate", { rate: 30 });
    await page.addInitScript(() => {
      // The page's `quillabee` is a global binding of its own script, not a property of window.
      const holds = () => (typeof quillabee === "undefined" ? 0 : quillabee.record.holds.length);
      window.painted = [];
      window.keysSeen = [];
      const tick = () => { painted.push(holds()); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
      const put = CanvasRenderingContext2D.prototype.putImageData;
      window.shown = [];
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        shown.push(holds());
        return put.apply(this, args);
      };
      window.addEventListener("keydown", () => keysSeen.push(holds()),
                              { capture: true });
    });
    await page.goto(browser.address + "?test");
    await page.waitForFunction(() => quillabee.record.holds.length >= 1, null, { timeout: 120_000, polling: 100 });
    // Keys pressed while the title is drawn (Shift types nothing) reach the page at once.
    while (await page.evaluate(() => quillabee.record.holds.length) < 2) {
      await page.keyboard.press("Shift");
    }
    await atNamePrompt(page);
    // Between the credits' wait (one hold recorded) and the name prompt (two).
    const duringTitle = await page.evaluate(() => ({
      painted: painted.filter(holds => holds === 1).length,
      shown: shown.filter(holds => holds === 1).length,
      keys: keysSeen.filter(holds => holds === 1).length,
    }));
    console.log(`while the title was drawn 30 times slower: ${JSON.stringify(duringTitle)}`);
    assert.ok(duringTitle.shown >= 10, `pictures shown while the title was drawn: ${duringTitle.shown}`);
    assert.ok(duringTitle.painted >= duringTitle.shown / 2, `frames painted: ${duringTitle.painted}`);
    assert.ok(duringTitle.keys >= 1, "no key reached the page while the title was drawn");
    await page.close();
  });

  // At a prompt the game sleeps until a key comes: it calls into the page only a few times
  // (a sleep that ends at the next key), never in a loop.
  test("waiting at a prompt costs the page almost nothing", async () => {
    const page = await browser.newPage();
    await atNamePrompt(page);
    await page.evaluate(() => {
      window.calls = 0;
      for (const name of ["sleep", "nextKey", "show"]) {
        const original = quillabee[name];
        quillabee[name] = (...args) => { calls += 1; return original(...args); };
      }
    });
    const session = await page.context().newCDPSession(page);
    await session.send("Performance.enable");
    const busySeconds = async () =>
      (await session.send("Performance.getMetrics")).metrics.find(metric => metric.name === "TaskDuration").value;
    const start = await busySeconds();
    const seconds = 4;
    await new Promise(done => setTimeout(done, seconds * 1000));
    const share = (await busySeconds() - start) / seconds;
    const calls = await page.evaluate(() => window.calls);
    console.log(`at the name prompt: ${calls} calls into the page and the main thread busy ` +
                `${(share * 100).toFixed(2)}% of ${seconds} s`);
    assert.ok(calls <= 4 * seconds, `${calls} calls into the page in ${seconds} s`);
    // The count sees the calls: a key wakes the game, which takes it and shows it.
    await page.keyboard.press("a");
    await page.waitForFunction(() => window.calls > 0);
    await page.close();
  });
});
