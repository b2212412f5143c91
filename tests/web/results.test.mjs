// Results kept in the page (#results), opened from disk as a pupil opens it: the stored results,
// the saved CSV and the report against the desktop's for the same game, and a list of more than
// ten words choosing as the desktop chooses on the same records and date.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { dataDirectory, headlessProgram, oneFile, openBrowser, typeScript, temporaryFolder } from "./support.mjs";

const reportProgram = process.env.QUILLABEE_REPORT ?? join(dirname(headlessProgram), "quillabee-report");
const folder = temporaryFolder("quillabee-results-");
const words = ["cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "Bär", "café"];
const bank = [...words, "moon", "star"];
const address = list => `${pathToFileURL(oneFile).href}?test#results&words=${encodeURIComponent(list.join("\n"))}`;

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

// A page in a context of its own (its storage and its clock), the day fixed at ten in the morning.
async function openGame(context, url, day) {
  await context.clock.setFixedTime(new Date(`${day}T10:00:00`));
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  await page.goto(url);
  return page;
}

async function play(page, keys) {
  await typeScript(page, keys);
  await page.waitForFunction(() => quillabee.record.exitCode !== null, null, { timeout: 200_000, polling: 500 });
  assert.deepEqual(page.errors, []);
  assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);
}

// The headless game on the same list (in a file of the page's name, so that the rows name the
// same list), adding to `results` on `day`.
function headlessGame(keysFile, list, results, day) {
  const listFile = join(folder, "quillabee.html");
  writeFileSync(listFile, list.join("\n") + "\n");
  execFileSync(headlessProgram, ["--headless", "--keys", keysFile, "--words", listFile, "--results", results,
                                 "--date", day], { stdio: ["ignore", "ignore", "inherit"] });
  return readFileSync(results, "utf8");
}

// Each line with its first field, the time the test ended, taken off; the times apart.
function splitTimes(csv) {
  const lines = csv.split("\r\n");
  return { times: lines.slice(1, -1).map(line => line.slice(0, line.indexOf(","))),
           rest: lines.map((line, i) => (i === 0 ? line : line.slice(line.indexOf(",") + 1))) };
}

// The rows a test added after `before` (the header aside): "word,typed,result", in order.
const addedRows = (csv, before) => csv.slice(before.length).split("\r\n")
  .filter(line => line !== "" && !line.startsWith("ended,"))
  .map(line => line.split(",").slice(5, 8).join(","));

describe("results kept in the page", { concurrency: true }, () => {
  test("a game with #results keeps the desktop's rows, saves its CSV and shows its report", { timeout: 300_000 }, async () => {
    const keysFile = dataDirectory + "results_game.keys";
    const expected = headlessGame(keysFile, words, join(folder, "desktop.csv"), "2026-12-24");
    const context = await browser.browser.newContext({ viewport: { width: 800, height: 600 }, acceptDownloads: true });
    const page = await openGame(context, address(words), "2026-12-24");
    await play(page, readFileSync(keysFile, "utf8"));

    // Stored for this page under its own key; the same text as the desktop's file but for the
    // times, which are the page's clock with its offset, one for each test.
    const stored = await page.evaluate(() => localStorage.getItem("quillabee-results:" + location.pathname));
    const shown = splitTimes(stored);
    const wanted = splitTimes(expected);
    assert.deepEqual(shown.rest, wanted.rest);
    assert.equal(shown.times.length, 20);
    for (const time of shown.times) assert.match(time, /^2026-12-24T10:00:00[+-]\d\d:\d\d$/);

    // "Save the results": the stored text, byte for byte.
    assert.equal(await page.isVisible("#save-results"), true);
    assert.match(await page.textContent("#results-note"), /kept in this browser/);
    const [saved] = await Promise.all([page.waitForEvent("download"), page.click("#save-results")]);
    assert.match(saved.suggestedFilename(), /^quillabee-results-ann-b-co\.csv$/);
    const savedFile = join(folder, "page.csv");
    await saved.saveAs(savedFile);
    assert.equal(readFileSync(savedFile, "utf8"), stored);

    // "See the results": the report quillabee-report makes of the saved file for the same day.
    await page.click("#see-results");
    const report = await page.evaluate(() => document.getElementById("report-frame").srcdoc);
    const reportFile = join(folder, "desktop-report.html");
    execFileSync(reportProgram, [savedFile, "--out", reportFile, "--date", "2026-12-24"], { stdio: "ignore" });
    assert.equal(report, readFileSync(reportFile, "utf8"));
    assert.equal(await page.isVisible("#report-frame"), true);
    await page.click("#report-close");
    assert.equal(await page.isVisible("#report-view"), false);
    await context.close();
  });

  test("a list of more than ten with #results chooses the ten due as the desktop does, day after day", { timeout: 300_000 }, async () => {
    // A final test each day whose answers are fixed by place: whatever is asked, the first
    // five are typed as five of the bank's words and the rest as "x", so some are missed.
    const keys = `Ann\n1\n\n${["cat", "moon", "sun", "star", "fish", "x", "x", "x", "x", "x"].join("\n")}\n\n0\n`;
    const keysFile = join(folder, "bank.keys");
    writeFileSync(keysFile, keys);
    const context = await browser.browser.newContext({ viewport: { width: 800, height: 600 } });
    let before = "";
    const asked = [];
    for (const day of ["2026-12-24", "2026-12-25", "2026-12-28"]) {
      const desktopFile = join(folder, `bank-${day}.csv`);
      writeFileSync(desktopFile, before);
      const desktop = headlessGame(keysFile, bank, desktopFile, day);

      const page = await openGame(context, address(bank), day);
      await play(page, keys);
      const stored = await page.evaluate(() => quillabee.record.results());
      const rows = addedRows(stored, before);
      assert.deepEqual(rows, addedRows(desktop, before), day);
      assert.deepEqual(await page.evaluate(() => quillabee.record.words), rows.map(row => row.split(",")[0]));
      asked.push(rows);
      before = stored;
      await page.close();
    }
    // The rule, seen from outside: every word missed on the first day comes back the next.
    const missed = asked[0].filter(row => row.endsWith(",wrong")).map(row => row.split(",")[0]);
    const nextDay = asked[1].map(row => row.split(",")[0]);
    assert.ok(missed.length > 0 && missed.every(word => nextDay.includes(word)), `${missed} in ${nextDay}`);
    await context.close();
  });

  test("the teacher's page keeps results, takes more than ten words with them, and reports results files", { timeout: 120_000 }, async () => {
    const page = await browser.browser.newPage({ viewport: { width: 900, height: 800 } });
    page.errors = [];
    page.on("pageerror", error => page.errors.push(error.message));
    await page.goto(pathToFileURL(oneFile).href + "#teacher");
    await page.waitForSelector("#teacher:not([hidden])");
    for (const [i, word] of words.entries()) await page.fill(`#word-${i + 1}`, word);
    assert.equal(await page.isVisible("#add-word"), false);
    await page.check("#keep-results");
    assert.match(await page.textContent("#link"), /[#&]results&words=cat%0A/);
    assert.match(await page.textContent("#results-explained"), /kept in the pupil's browser/);
    for (const [i, word] of ["moon", "star"].entries()) {
      await page.click("#add-word");
      await page.fill(`#word-${11 + i}`, word);
    }
    assert.equal(await page.textContent("#link"), `${pathToFileURL(oneFile).href}#speak&results&words=${encodeURIComponent(bank.join("\n"))}`);
    assert.match(await page.textContent("#results-explained"), /From these 12 words the game takes ten each time/);
    // Without results, the eleventh word is refused beside its field.
    await page.uncheck("#keep-results");
    await page.click("#download");
    assert.match(await page.textContent("#word-11-problem"), /only with .Keep results on this device. ticked/);
    assert.match(await page.textContent("#link"), /once the ten words are right/);

    // "Look at results": two pupils' files, read in the page, give quillabee-report's class report.
    const ann = headlessGame(dataDirectory + "results_game.keys", words, join(folder, "ann.csv"), "2026-12-24");
    const benKeys = join(folder, "ben.keys");
    writeFileSync(benKeys, "Ben\n1\n\ncat\ndog\nsun\ntree\nfish\nmilk\nbird\nrain\nBar\ncafe\n\n0\n");
    const ben = headlessGame(benKeys, words, join(folder, "ben.csv"), "2026-12-24");
    const today = await page.evaluate(() => quillabeeResults.clock().date);
    const reportFile = join(folder, "class-report.html");
    execFileSync(reportProgram, [join(folder, "ann.csv"), join(folder, "ben.csv"), "--out", reportFile, "--date", today],
                 { stdio: "ignore" });
    await page.setInputFiles("#results-files", [
      { name: "ann.csv", mimeType: "text/csv", buffer: Buffer.from(ann) },
      { name: "ben.csv", mimeType: "text/csv", buffer: Buffer.from(ben) },
    ]);
    await page.waitForSelector("#report-view:not([hidden])");
    assert.equal(await page.evaluate(() => document.getElementById("report-frame").srcdoc), readFileSync(reportFile, "utf8"));
    await page.click("#report-close");

    // A file that is not a results file is named with its line, and no report is shown.
    await page.setInputFiles("#results-files", [
      { name: "ann.csv", mimeType: "text/csv", buffer: Buffer.from(ann) },
      { name: "marks.csv", mimeType: "text/csv", buffer: Buffer.from("pupil,score\r\nAnn,9\r\n") },
    ]);
    await page.waitForFunction(() => document.getElementById("results-problem").textContent !== "");
    assert.match(await page.textContent("#results-problem"), /^marks\.csv:1: not a results file/);
    assert.equal(await page.isVisible("#report-view"), false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a list of more than ten without #results is refused with a notice", async () => {
    const page = await browser.browser.newPage();
    await page.goto(address(bank).replace("#results&", "#"));
    await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null, { timeout: 60_000 });
    const notices = await page.evaluate(() => quillabee.record.notices);
    assert.equal(notices.length, 1);
    assert.match(notices[0], /not used: it holds 12 words; a list holds ten, or more with #results/);
    assert.equal(await page.evaluate(() => quillabee.record.words), undefined);
    await page.close();
  });
});
