// The page beside what it is measured against, in one run, run by hand (not a test; figures,
// not pass or fail), through scripts/measure-page:
//   QUILLABEE_SITE=build-web/site QUILLABEE_PROGRAM=build/quillabee node tests/web/measure_page.mjs [RUNS]
// Each RUNS times (11), taking turns, and given as median (least to most):
//   the first picture: quillabee.html opened from disk (file://) in a fresh browser context, to
//     the canvas first showing the picture of the first hold (the credits, drawn whole; the
//     first hold is checked once against the headless host's), against a bare page from disk
//     that puts a picture on its canvas in an inline script; timed from the page's own start
//     (its navigation), and again from the moment it is asked for;
//   the report of a 1 MB results file (30 pupils, ten words a test, a list a week): the one
//     file's "Look at results", from the files chosen to the report handed to its frame,
//     against quillabee-report on the same file, from its start to its end (the file written);
//   a whole headless game (tests/data/web/one_game.keys) with --dump into a fresh folder,
//     against the same game without.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { pathToFileURL } from "node:url";
import { dataDirectory, headlessHolds, headlessProgram, holdMismatches, oneFile, openBrowser, pageHolds } from "./support.mjs";

const runs = Number(process.argv[2] ?? 11);
const reportProgram = process.env.QUILLABEE_REPORT ?? join(dirname(headlessProgram), "quillabee-report");
const gameKeys = join(dataDirectory, "one_game.keys");
const scratch = mkdtempSync(join(tmpdir(), "quillabee-measure-page-"));
const browser = await openBrowser();

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], least: sorted[0], most: sorted.at(-1) };
}
const shown = ({ median, least, most }) => `${median.toFixed(1)} ms (${least.toFixed(1)} to ${most.toFixed(1)})`;
function line(what, mine, theirs, against) {
  const a = summary(mine);
  const b = summary(theirs);
  console.log(`${what}: ${shown(a)}; ${against}: ${shown(b)}; ${(a.median / b.median).toFixed(2)}x`);
}
// Runs `first` and `second` in turn, `runs` times each; their times in ms.
async function inTurns(first, second) {
  const times = [[], []];
  for (let i = 0; i < runs; ++i) {
    times[0].push(await first());
    times[1].push(await second());
  }
  return times;
}

try {
  // The first picture.
  const bare = join(scratch, "bare.html");
  writeFileSync(bare, `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>A bare canvas</title></head>
<body style="margin:0;background:#000"><canvas id="screen" width="320" height="200"></canvas>
<script>
window.bare = true;
const context = document.getElementById("screen").getContext("2d", { alpha: false });
const image = context.createImageData(320, 200);
new Uint32Array(image.data.buffer).fill(0xffaa0000);
context.putImageData(image, 0, 0);
</script></body></html>
`);
  // Every picture put on a canvas, with when: the first picture is the first one equal to the
  // picture of the first hold (the one shown last before it), or the bare page's only one.
  const recordPictures = () => {
    window.pictures = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (image, ...where) {
      put.call(this, image, ...where);
      window.pictures.push({ ms: performance.now(), pixels: image.data.slice() });
    };
  };
  const firstPicture = () => {
    if (window.bare) return window.pictures.length > 0 ? window.pictures[0].ms : null;
    const held = typeof quillabee === "undefined" ? null : quillabee.record.firstHoldMs;
    if (held === null) return null;
    const shown = window.pictures.filter(picture => picture.ms <= held).at(-1).pixels;
    const same = picture => picture.pixels.length === shown.length && picture.pixels.every((byte, i) => byte === shown[i]);
    return window.pictures.find(same).ms;
  };
  const coldStart = async address => {
    const context = await browser.browser.newContext({ viewport: { width: 800, height: 600 } });
    await context.addInitScript(recordPictures);
    const page = await context.newPage();
    // The moment the page is asked for, on the wall clock the page's own clock starts from.
    const asked = performance.timeOrigin + performance.now();
    await page.goto(address);
    await page.waitForFunction(firstPicture, null, { timeout: 60_000 });
    const ms = await page.evaluate(firstPicture);
    firstFrames.push(await page.evaluate(() => window.pictures[0].ms));
    fromAsked.push(await page.evaluate(() => performance.timeOrigin) + ms - asked);
    await context.close();
    return ms;
  };
  const fromAsked = [];
  const firstFrames = [];
  const oneFileAddress = pathToFileURL(oneFile).href;
  {
    const page = await browser.browser.newPage({ viewport: { width: 800, height: 600 } });
    await page.goto(oneFileAddress + "?test");
    await page.waitForFunction(() => quillabee.record.holds.length > 0);
    const [first] = await pageHolds(page);
    const mismatches = holdMismatches([first], headlessHolds(gameKeys).holds.slice(0, 1));
    if (mismatches.length > 0) throw new Error(`the one file's first picture is not the headless host's: ${mismatches}`);
    await page.close();
  }
  const [pictures, barePictures] = await inTurns(
    () => coldStart(oneFileAddress), () => coldStart(pathToFileURL(bare).href));
  line("first picture, quillabee.html from file://", pictures, barePictures, "a bare canvas page");
  // The one file's first frames, whatever they show (the even turns are the bare page's).
  line("its first frame", firstFrames.filter((_, i) => i % 2 === 0), barePictures, "a bare canvas page");
  // The same from the moment the page is asked for, as a person opening the file waits for it:
  // the browser's own part in opening a page counts for both.
  line("first picture from the page asked for", fromAsked.filter((_, i) => i % 2 === 0),
       fromAsked.filter((_, i) => i % 2 === 1), "a bare canvas page");

  // The report of a 1 MB results file.
  const results = join(scratch, "week.csv");
  execFileSync("python3", [new URL("../../scripts/lib/results_files.py", import.meta.url).pathname, "weekly", "1", results]);
  const reportInPage = async () => {
    const context = await browser.browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    await page.goto(oneFileAddress + "#teacher");
    await page.waitForFunction(() => programRules.ready());
    // From the files chosen (this listener runs before the page's own) to the report set.
    await page.evaluate(() => {
      window.reportTimes = {};
      document.addEventListener("change", () => { window.reportTimes.chosen = performance.now(); }, true);
      let report = null;
      Object.defineProperty(quillabee.record, "report", {
        get: () => report,
        set: html => {
          report = html;
          window.reportTimes.made = performance.now();
        },
      });
    });
    await page.setInputFiles("#results-files", results);
    await page.waitForFunction(() => window.reportTimes.made !== undefined, null, { timeout: 60_000 });
    const { chosen, made } = await page.evaluate(() => window.reportTimes);
    await context.close();
    return made - chosen;
  };
  const reportOnDesktop = async () => {
    const start = performance.now();
    execFileSync(reportProgram, [results, "--date", "2026-12-31", "--out", join(scratch, "report.html")], { stdio: "ignore" });
    return performance.now() - start;
  };
  const [inPage, onDesktop] = await inTurns(reportInPage, reportOnDesktop);
  line(`report of a 1 MB results file (${readFileSync(results).length} bytes) in the page`, inPage, onDesktop,
       "quillabee-report");

  // A headless game with and without --dump.
  const game = (...options) => async () => {
    const dumps = mkdtempSync(join(scratch, "dumps-"));
    const start = performance.now();
    execFileSync(headlessProgram, ["--headless", "--keys", gameKeys, ...options.map(o => o.replace("DUMPS", dumps))],
                 { stdio: "ignore" });
    const ms = performance.now() - start;
    rmSync(dumps, { recursive: true, force: true });
    return ms;
  };
  const [dumped, plain] = await inTurns(game("--dump", "DUMPS"), game());
  line("a headless game with --dump", dumped, plain, "without");
} finally {
  await browser.close();
  rmSync(scratch, { recursive: true, force: true });
}
