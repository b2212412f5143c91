// The page for teachers: ten words checked as the game would take them, a link with the
// options in its fragment, and a copy of the one-file game with the options written inside,
// which plays when opened from disk. Options in a file and in the address are read alike, the
// address's winning.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { oneFile, openBrowser, temporaryFolder } from "./support.mjs";

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

const words = ["cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "Bär", "café"];
const fragment = (speak, list) => `${speak}words=${encodeURIComponent(list.join("\n"))}`;
const folder = temporaryFolder("quillabee-teacher-");

async function teacherPage(address) {
  const page = await browser.browser.newPage({ viewport: { width: 900, height: 800 }, acceptDownloads: true });
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  await page.goto(address);
  await page.waitForSelector("#teacher:not([hidden])");
  return page;
}

async function download(page) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
  const path = join(folder, file.suggestedFilename());
  await file.saveAs(path);
  return { name: file.suggestedFilename(), path, html: readFileSync(path, "utf8") };
}

// Opens a downloaded file from disk and waits for the name prompt.
async function openDownloaded(path, fragmentText = "", init = null) {
  const page = await browser.browser.newPage({ viewport: { width: 800, height: 600 } });
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  if (init) await page.addInitScript(init);
  await page.goto(pathToFileURL(path).href + "?test" + (fragmentText ? "#" + fragmentText : ""));
  await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null, { timeout: 60_000 });
  return page;
}

describe("the page for teachers", { concurrency: true }, () => {
  test("refuses bad words next to their field, then gives the link and a file that plays from disk", async () => {
    const address = pathToFileURL(oneFile).href;
    const page = await teacherPage(address + "#teacher");
    assert.equal(await page.locator("#word-list input[id^=word-]").count(), 10);
    assert.equal(await page.evaluate(() => quillabee.record.holds.length), 0, "the game does not run under the form");
    for (const [i, word] of words.entries()) await page.fill(`#word-${i + 1}`, word);

    // Each refused as the game would refuse it, the message beside the field, no file made.
    const refused = [
      ["", /Type a word/],
      ["x".repeat(256), /Too long: the game takes at most 255 characters/],
      ["日本", /cannot type “日”/],
      ['"tree', /double quote/],
      ["#tree", /begin with #/],
    ];
    let downloads = 0;
    page.on("download", () => ++downloads);
    for (const [word, message] of refused) {
      await page.fill("#word-4", word);
      await page.click("#download");
      assert.match(await page.textContent("#word-4-problem"), message, JSON.stringify(word));
      assert.equal(await page.getAttribute("#word-4", "aria-invalid"), "true");
      assert.match(await page.textContent("#download-problem"), /Put the words right first/);
      assert.match(await page.textContent("#link"), /once the ten words are right/);
    }
    assert.equal(downloads, 0);
    // Blanks around a word are dropped, as the game drops them from a typed line.
    await page.fill("#word-4", "  tree ");
    assert.equal(await page.textContent("#word-4-problem"), "");

    await page.check("#speak");
    await page.selectOption("#speak-language", "fr");
    await page.fill("#file-name", "Week 12");
    const options = fragment("speak=fr&", words);
    assert.equal(await page.textContent("#link"), `${address}#${options}`);
    assert.match(await page.textContent("#pupil-instructions"), /quillabee-week-12\.html/);

    const file = await download(page);
    assert.equal(file.name, "quillabee-week-12.html");
    assert.ok(file.html.includes(`<script type="text/plain" id="quillabee-options">${options}</script>`));
    assert.doesNotMatch(file.html, /<script[^>]*\ssrc=/, "nothing to load from elsewhere");
    assert.deepEqual(page.errors, []);
    await page.close();

    // The pupil's copy plays from disk, with the options of the file, which the address's override.
    const pupil = await openDownloaded(file.path);
    assert.equal(await pupil.evaluate(() => pageOptionText()), options);
    assert.equal(await pupil.isHidden("#for-teachers"), true, "a pupil's copy has no way to the words");
    await pupil.keyboard.type("Ann\n");
    await pupil.waitForFunction(() => quillabee.record.holds.at(-1).what === "readInteger");
    assert.match(await pupil.evaluate(() => quillabee.record.holds.at(-1).text), /PRACTICE TEST/);
    assert.deepEqual(pupil.errors, []);
    await pupil.close();
    const overridden = await openDownloaded(file.path, "speak=de");
    assert.equal(await overridden.evaluate(() => pageOptionText()), `speak=de&${fragment("", words)}`);
    await overridden.close();
  });

  test("from the served folder: the form filled from the address, and the download made from the folder's files", async () => {
    const given = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"];
    const page = await teacherPage(`${browser.address}#teacher&speak&${fragment("", given)}`);
    assert.deepEqual(await page.$$eval("#word-list input[id^=word-]", inputs => inputs.map(input => input.value)), given);
    assert.equal(await page.isChecked("#speak"), true);
    assert.equal(await page.inputValue("#speak-language"), "");
    assert.equal(await page.textContent("#link"), `${browser.address}#speak&${fragment("", given)}`);
    const file = await download(page);
    assert.equal(file.name, "quillabee-words.html", "a name that shows no word");
    await page.close();

    const pupil = await openDownloaded(file.path);
    assert.equal(await pupil.evaluate(() => pageOptionText()), `speak&${fragment("", given)}`);
    assert.deepEqual(pupil.errors, []);
    await pupil.close();
  });

  test("on first use: problems once a field is left, pasted lines, Copied, the file:// note, Clear and the kept form", async () => {
    const address = pathToFileURL(oneFile).href;
    const page = await teacherPage(address + "#teacher");
    const problem = i => page.textContent(`#word-${i}-problem`);
    assert.equal(await page.isChecked("#speak"), true, "spoken by default");
    assert.match(await page.textContent("#speak-why"), /take it alone/);
    // Passing through a field, or the window losing the focus, says nothing yet.
    await page.click("#speak-language");
    await page.evaluate(() => window.dispatchEvent(new Event("blur")));
    assert.equal(await problem(1), "");
    await page.fill("#word-2", "x");
    await page.fill("#word-2", "");
    await page.click("#file-name");
    assert.match(await problem(2), /Type a word/, "once typed in and left");
    assert.equal(await problem(3), "");
    const copy = page.locator("#copy-link");
    assert.equal(await copy.isDisabled(), true);
    const looks = selector => page.$eval(selector, button => getComputedStyle(button).backgroundColor);
    assert.notEqual(await looks("#copy-link"), await looks("#download"), "a disabled button looks it");

    // Ten lines pasted into Word 1 fill all ten fields.
    await page.$eval("#word-1", (input, text) => {
      const data = new DataTransfer();
      data.setData("text/plain", text);
      input.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }, words.join("\r\n") + "\r\n");
    assert.deepEqual(await page.$$eval("#word-list input[id^=word-]", inputs => inputs.map(input => input.value)), words);
    assert.equal(await problem(2), "");
    assert.equal(await copy.isDisabled(), false);
    assert.equal(await page.isVisible("#link-note"), true, "a file:// link is said to open only here");
    assert.match(await page.textContent("#link-note"), /Download for a pupil/);
    await copy.click();
    await page.waitForFunction(() => document.getElementById("copy-link").textContent === "Copied");
    assert.equal(await page.textContent("#file-name-shown"), "quillabee-words.html");

    // A reload keeps what was typed; "Play the game" plays it.
    await page.selectOption("#speak-language", "de");
    await page.reload();
    await page.waitForSelector("#teacher:not([hidden])");
    assert.deepEqual(await page.$$eval("#word-list input[id^=word-]", inputs => inputs.map(input => input.value)), words);
    assert.equal(await page.inputValue("#speak-language"), "de");
    assert.equal(await page.getAttribute("#play", "href"), `#${fragment("speak=de&", words)}`);
    await page.click("#play");
    await page.waitForFunction(() => quillabee.record?.words !== undefined, null, { timeout: 60_000 });
    assert.deepEqual(await page.evaluate(() => quillabee.record.words), words);

    // Clear empties the form, and nothing is kept.
    await page.goto(address + "#teacher");
    await page.waitForSelector("#teacher:not([hidden])");
    await page.click("#clear");
    assert.equal(await page.inputValue("#word-1"), "");
    await page.reload();
    await page.waitForSelector("#teacher:not([hidden])");
    assert.deepEqual(new Set(await page.$$eval("#word-list input[id^=word-]", inputs => inputs.map(input => input.value))), new Set([""]));
    assert.equal(await page.isChecked("#speak"), true);
    assert.deepEqual(page.errors, []);
    await page.close();

    // Served, the link works elsewhere and needs no note.
    const served = await teacherPage(`${browser.address}#teacher&${fragment("", words)}`);
    assert.equal(await served.isHidden("#link-note"), true);
    await served.close();
  });

  test("a sentence beside each word and the speed go into the link, and come back from it", async () => {
    const lines = ["there | Put the box over there.", ...words.slice(1)];
    const page = await teacherPage(`${browser.address}#teacher&speak=en&rate=70&${fragment("", lines)}`);
    assert.equal(await page.inputValue("#word-1"), "there");
    assert.equal(await page.inputValue("#sentence-1"), "Put the box over there.");
    assert.equal(await page.inputValue("#sentence-2"), "");
    assert.equal(await page.inputValue("#speak-rate"), "70");
    assert.equal(await page.textContent("#link"), `${browser.address}#speak=en&rate=70&${fragment("", lines)}`);

    await page.fill("#word-2", "dog|cat");
    await page.click("#download");
    assert.match(await page.textContent("#word-2-problem"), /cannot hold \|/);
    await page.fill("#word-2", "dog");
    await page.fill("#sentence-2", "  A dog 日本.");
    assert.match(await page.textContent("#word-2-problem"), /“日”, which the game cannot take/);
    await page.fill("#sentence-2", "  The dog barks. ");
    await page.selectOption("#speak-rate", "100");
    const expected = ["there | Put the box over there.", "dog | The dog barks.", ...words.slice(2)];
    assert.equal(await page.textContent("#link"), `${browser.address}#speak=en&${fragment("", expected)}`,
                 "the usual speed is not written; a sentence loses its blanks as a word does");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("look, cover, write and capitals free go into the link, the page says how capitals are judged", async () => {
    const page = await teacherPage(`${browser.address}#teacher&${fragment("", words)}`);
    assert.equal(await page.isChecked("#look-cover-write"), false);
    assert.equal(await page.isChecked("#capitals-free"), false);
    assert.match(await page.textContent("#capitals-explained"), /capitals included: “Cat” for “cat” is wrong/);
    await page.check("#look-cover-write");
    await page.check("#capitals-free");
    assert.match(await page.textContent("#capitals-explained"), /Capitals do not count: “Cat” for “cat” is right/);
    assert.equal(await page.textContent("#link"),
                 `${browser.address}#look-cover-write&capitals=free&${fragment("", words)}`);
    // The link's options come back into the form.
    const again = await teacherPage(`${browser.address}#teacher&look-cover-write&capitals=free&${fragment("", words)}`);
    assert.equal(await again.isChecked("#look-cover-write"), true);
    assert.equal(await again.isChecked("#capitals-free"), true);
    assert.deepEqual([...page.errors, ...again.errors], []);
    await page.close();
    await again.close();
  });

  // The sheets print from the page's own print styles: the pupil's, numbered lines and no word;
  // the teacher's, the words and sentences in order; one page each at A4 and at Letter.
  test("the test sheets print on A4 and Letter: a numbered line a word, and the words to read aloud", async () => {
    const lines = ["there | Put the box over there.", ...words.slice(1)];
    const page = await teacherPage(`${browser.address}#teacher&${fragment("", lines)}`);
    assert.equal(await page.isVisible("#test-sheets"), false, "not shown on the screen");
    assert.equal(await page.isVisible("#print-sheet"), true);
    await page.emulateMedia({ media: "print" });
    assert.equal(await page.isVisible("#test-sheets"), true);
    assert.equal(await page.isVisible("#teacher-form"), false, "the form does not print");
    assert.equal(await page.locator("#pupil-lines li").count(), 10);
    const pupil = await page.innerText("#pupil-sheet");
    for (const word of ["there", ...words.slice(1)]) {
      assert.ok(!new RegExp(`(^|\\P{L})${word}(\\P{L}|$)`, "u").test(pupil), `the pupil's sheet does not give "${word}" away`);
    }
    const reading = await page.locator("#reading-list li").allInnerTexts();
    assert.deepEqual(reading, ["there — Put the box over there.", ...words.slice(1)]);
    // Each sheet starts a page of its own; the two fit on one page each at either size.
    const top = await page.evaluate(() => getComputedStyle(document.querySelector("#reading-sheet")).breakBefore);
    assert.equal(top, "page");
    for (const format of ["A4", "Letter"]) {
      const pdf = (await page.pdf({ format, printBackground: false })).toString("latin1");
      const pages = pdf.match(/\/Type\s*\/Page[^s]/g) ?? [];
      assert.equal(pages.length, 2, `${format}: two pages`);
      const [width, height] = /\/MediaBox\s*\[\s*0 0 ([0-9.]+) ([0-9.]+)/.exec(pdf).slice(1).map(Number);
      // A4 is 210 x 297 mm, 595 x 842 points (Chromium rounds it to whole hundredths of an inch).
      const [wanted, wantedHeight] = format === "A4" ? [595, 842] : [612, 792];
      assert.ok(Math.abs(width - wanted) < 2 && Math.abs(height - wantedHeight) < 2, `${format}: ${width} x ${height}`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("pasted list lines with sentences, more than ten with results kept, come back after a reload", async () => {
    const page = await browser.browser.newPage({ viewport: { width: 900, height: 800 } });
    page.errors = [];
    page.on("pageerror", error => page.errors.push(error.message));
    await page.goto(`${browser.address}#teacher`);
    await page.waitForSelector("#teacher:not([hidden])");
    await page.check("#keep-results");
    const lines = [...words, "hat | A hat on a head.", "lamp", "frog | The frog jumps."];
    await page.$eval("#word-1", (input, text) => {
      const data = new DataTransfer();
      data.setData("text/plain", text);
      input.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }, ["there | Put the box over there.", ...lines.slice(1)].join("\n"));
    const expected = ["there | Put the box over there.", ...lines.slice(1)];
    const link = `${browser.address}#speak&results&${fragment("", expected)}`;
    const values = selector => page.$$eval(selector, inputs => inputs.map(input => input.value));
    for (const when of ["pasted", "after a reload"]) {
      assert.deepEqual(await values("#word-list input[id^=word-]"), expected.map(line => line.split(" | ")[0]), when);
      assert.deepEqual(await values("#word-list input.sentence"), expected.map(line => line.split(" | ")[1] ?? ""), when);
      assert.equal(await page.textContent("#link"), link, when);
      await page.reload();
      await page.waitForSelector("#teacher:not([hidden])");
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // This needs the game to take its words and speech from the options: the page then reports
  // the words it uses in quillabee.record.words, skips the word screens, and speaks each word.
  test("a pupil's copy plays the teacher's words without the word screens, and speaks them", { timeout: 240_000 }, async () => {
    const address = pathToFileURL(oneFile).href;
    const form = await teacherPage(address + "#teacher");
    for (const [i, word] of words.entries()) await form.fill(`#word-${i + 1}`, word);
    await form.check("#speak");
    await form.selectOption("#speak-language", "en");
    const file = await download(form);
    await form.close();

    const page = await openDownloaded(file.path, "", () => {
      window.spoken = [];
      if (window.speechSynthesis) {
        // Each word is heard at once and ends a moment later, as a browser with a voice does.
        window.speechSynthesis.speak = utterance => {
          window.spoken.push(utterance.text);
          setTimeout(() => utterance.onend?.(new Event("end")), 30);
        };
      }
    });
    assert.deepEqual(await page.evaluate(() => quillabee.record.words), words);
    // Name, a practice test, then whatever the game asks: each word when it asks for it.
    await page.keyboard.type("Ann\n2\n");
    for (let step = 0; step < 200; ++step) {
      const last = await page.evaluate(() => ({ count: quillabee.record.holds.length, ...quillabee.record.holds.at(-1),
                                               ended: quillabee.record.exitCode !== null }));
      if (last.ended) break;
      const spell = /Spell word (\d+)/.exec(last.text);
      if (last.what === "waitAnyKey") await page.keyboard.press("Space");
      else if (last.what === "readLine" && spell) await page.keyboard.type(words[Number(spell[1]) - 1] + "\n");
      else if (last.what === "readInteger" && /\(0\)\. Quit/.test(last.text)) await page.keyboard.type("0\n");
      await page.waitForFunction(count => quillabee.record.holds.length > count || quillabee.record.exitCode !== null,
                                 last.count, { timeout: 60_000, polling: 100 });
    }
    assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);
    const texts = await page.evaluate(() => quillabee.record.holds.map(hold => hold.text));
    assert.ok(texts.every(text => !/word\? :/.test(text)), "no word screens");
    const spoken = await page.evaluate(() => window.spoken);
    for (const word of words) assert.ok(spoken.includes(word), `"${word}" spoken (${spoken.join(", ")})`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
