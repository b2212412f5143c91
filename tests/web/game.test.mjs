// Whole games played in Chromium by key presses, checked hold by hold: one against the headless
// host's dumps of the same key script (the hold kinds and text rows at every hold, the canvas
// colours at every hold, the feedback, result and closing pictures among them, and the notes
// queued for Web Audio), and one against the committed reference dumps of tests/data/reference/.
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import { cursorPixels, dataDirectory, differingPixels, headlessHolds, openBrowser, pageHolds, parseText,
         typeScript } from "./support.mjs";
import { PNG } from "pngjs";

const scriptFile = dataDirectory + "one_game.keys";
let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

// The headless dumps leave the cursor out of the picture; the canvas shows it while a line
// is typed, and nowhere else.
const typing = new Set(["readLine", "readInteger"]);

// Every hold the page recorded against the expected ones: header (but the clock), text rows,
// size, and the canvas colour of every pixel but the cursor's underline, which is one colour.
function compareHolds(shown, expected) {
  assert.equal(shown.length, expected.length, "as many holds as expected");
  const mismatches = [];
  expected.forEach((want, i) => {
    const got = parseText(shown[i].text);
    const { clock: _wantClock, ...wantFields } = want.fields;
    const { clock: _gotClock, ...gotFields } = got.fields;
    assert.deepEqual(gotFields, wantFields, `hold ${i + 1}: header`);
    assert.deepEqual(got.rows, want.rows, `hold ${i + 1} (${want.fields.hold}): text rows`);
    assert.deepEqual([shown[i].width, shown[i].height], [want.width, want.height], `hold ${i + 1}: size`);
    const cursor = typing.has(want.fields.hold) ? cursorPixels(want) : [];
    const differing = differingPixels(shown[i].pixels, want).filter(pixel => !cursor.includes(pixel));
    if (differing.length > 0) mismatches.push(`hold ${i + 1} (${want.fields.hold}): ${differing.length} pixels differ`);
    const canvas = Buffer.from(shown[i].pixels, "base64");
    const underline = new Set(cursor.map(pixel => canvas.readUInt32LE(pixel * 4)));
    if (underline.size > 1) mismatches.push(`hold ${i + 1}: the cursor is not one colour`);
  });
  assert.deepEqual(mismatches, []);
}

// The committed reference dumps of a whole game, read as headlessHolds reads fresh ones.
function referenceHolds(name) {
  const folder = new URL(`../data/reference/${name}/`, import.meta.url).pathname;
  const names = readdirSync(folder).filter(file => /^[0-9]+\.txt$/.test(file)).sort();
  return names.map(file => {
    const png = PNG.sync.read(readFileSync(folder + file.replace(".txt", ".png")));
    return { ...parseText(readFileSync(folder + file, "utf8")), width: png.width, height: png.height, rgba: png.data };
  });
}

// The two games play side by side: each mostly waits, in real time.
describe("whole games", { concurrency: 2 }, () => {
  test("a whole game in the browser shows what the headless host shows", { timeout: 240_000 }, async () => {
    const expected = headlessHolds(scriptFile);
    const page = await browser.newPage();
    await typeScript(page, readFileSync(scriptFile, "utf8"));
    await page.waitForFunction(() => quillabee.record.exitCode !== null, null, { timeout: 200_000, polling: 500 });
    assert.deepEqual(page.errors, []);
    assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);

    const shown = await pageHolds(page);

    compareHolds(shown, expected.holds);

    // The pictures that matter most were among them: each answer's feedback, the
    // result (Mode640, before the review) and the closing picture.
    const kinds = expected.holds.map(hold => `${hold.fields.mode} ${hold.fields.hold}`);
    assert.equal(kinds.filter(kind => /Mode320 waitSeconds\((2\.9|3)\)/.test(kind)).length, 10, "ten feedback pictures");
    assert.ok(kinds.includes("Mode640 waitSeconds(3)"), "the closing picture");
    assert.ok(kinds.filter(kind => kind.startsWith("Mode640 waitSeconds")).length >= 3, "credits, result, closing");

    // The same notes, in the same order and of the same lengths, as the headless host queued.
    const notes = await page.evaluate(() => quillabee.record.notes);
    const kindNames = ["tone", "pause", "bell"];
    assert.deepEqual(notes.map(note => kindNames[note.kind]), expected.sounds.map(sound => sound.kind));
    expected.sounds.forEach((sound, i) => {
      if (sound.kind === "tone") {
        const [hz, sounding, length] = sound.numbers;
        assert.ok(Math.abs(notes[i].hz - hz) < 0.01 && Math.abs(notes[i].sounding - sounding) < 1e-4 &&
                  Math.abs(notes[i].length - length) < 1e-4, `note ${i + 1}`);
      }
      // Notes that follow on without a gap in the headless queue follow on in Web Audio too.
      if (i > 0 && Math.abs(sound.start - (expected.sounds[i - 1].start + (expected.sounds[i - 1].numbers.at(-1) ?? 0))) < 0.006) {
        const before = notes[i - 1];
        if (expected.sounds[i - 1].kind !== "bell") {
          assert.ok(Math.abs(notes[i].start - (before.start + before.length)) < 1e-6, `note ${i + 1} follows on`);
        }
      }
    });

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
    const expected = referenceHolds("long-words");
    const page = await browser.newPage();
    await typeScript(page, readFileSync(new URL("../data/reference/long-words.keys", import.meta.url), "utf8"));
    await page.waitForFunction(() => quillabee.record.exitCode !== null, null, { timeout: 200_000, polling: 500 });
    assert.deepEqual(page.errors, []);
    assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);
    compareHolds(await pageHolds(page), expected);
    await page.close();
  });
});
