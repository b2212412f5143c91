// Whole games played in Chromium by key presses, checked hold by hold: one against the headless
// host's dumps of the same key script (the hold kinds and text rows at every hold, the canvas
// colours at every hold, the feedback, result and closing pictures among them, and the notes
// queued for Web Audio), and one against the committed reference dumps of tests/data/reference/.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import { dataDirectory, headlessHolds, holdMismatches, noteMismatches, openBrowser, pageHolds, readDumps,
         typeScript }
  from "./support.mjs";

const scriptFile = dataDirectory + "one_game.keys";
let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

// The games play side by side: each mostly waits, in real time.
describe("whole games", { concurrency: 3 }, () => {
  test("a whole game in the browser shows what the headless host shows", { timeout: 240_000 }, async () => {
    const expected = headlessHolds(scriptFile);
    const page = await browser.newPage();
    await typeScript(page, readFileSync(scriptFile, "utf8"));
    await page.waitForFunction(() => quillabee.record.exitCode !== null, null, { timeout: 200_000, polling: 500 });
    assert.deepEqual(page.errors, []);
    assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);

    const shown = await pageHolds(page);

    assert.deepEqual(holdMismatches(shown, expected.holds), []);

    // The pictures that matter most were among them: each answer's feedback, the
    // result (Mode640, before the review) and the closing picture.
    const kinds = expected.holds.map(hold => `${hold.fields.mode} ${hold.fields.hold}`);
    assert.equal(kinds.filter(kind => /Mode320 waitSeconds\((2\.9|3)\)/.test(kind)).length, 10, "ten feedback pictures");
    assert.ok(kinds.includes("Mode640 waitSeconds(3)"), "the closing picture");
    assert.ok(kinds.filter(kind => kind.startsWith("Mode640 waitSeconds")).length >= 3, "credits, result, closing");

    // The same notes, in the same order and of the same lengths, as the headless host queued.
    assert.deepEqual(noteMismatches(await page.evaluate(() => quillabee.record.notes), expected.sounds), []);

    // The end: the final picture stays, a line says the game is over, and a button plays again.
    assert.equal(await page.isVisible("#over"), true);
    assert.match(await page.textContent("#over"), /The game is over\./);
    await page.click("#again");
    await page.waitForFunction(() => quillabee.record.holds.length > 0 && quillabee.record.exitCode === null);
    await page.close();
  });

  // A game against its committed reference dumps: the result for too few right, the review
  // scrolled by long words and answers, and Ctrl+C at the end menu.
  test("a whole game in the browser shows the reference dumps", { timeout: 240_000 }, async () => {
    const expected = readDumps(new URL("../data/reference/long-words/", import.meta.url).pathname);
    const page = await browser.newPage();
    await typeScript(page, readFileSync(new URL("../data/reference/long-words.keys", import.meta.url), "utf8"));
    await page.waitForFunction(() => quillabee.record.exitCode !== null, null, { timeout: 200_000, polling: 500 });
    assert.deepEqual(page.errors, []);
    assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);
    assert.deepEqual(holdMismatches(await pageHolds(page), expected), []);
    await page.close();
  });

  // #look-cover-write: each missed word compared letter by letter and written again, in a
  // practice and a final test, and the review marked; the same holds as the reference dumps.
  test("look, cover, write in the browser shows the reference dumps", { timeout: 280_000 }, async () => {
    const expected = readDumps(new URL("../data/reference/look-cover-write/", import.meta.url).pathname);
    const page = await browser.newPage("?test#look-cover-write");
    await typeScript(page, readFileSync(new URL("../data/reference/look-cover-write.keys", import.meta.url), "utf8"));
    await page.waitForFunction(() => quillabee.record.exitCode !== null, null, { timeout: 250_000, polling: 500 });
    assert.deepEqual(page.errors, []);
    assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);
    assert.deepEqual(holdMismatches(await pageHolds(page), expected), []);
    await page.close();
  });
});
