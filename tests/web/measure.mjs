// Figures for the browser version, run by hand (not a test):
//   QUILLABEE_SITE=build-web/site node tests/web/measure.mjs
// The served folder's size and the one file's, the time from opening the page (served, and the
// one file from disk) to the credits on the screen, and how busy the page is while the game
// waits at the name prompt; the page's report of a 1 MB results file beside quillabee-report's.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { pathToFileURL } from "node:url";
import { measureSizes } from "../../scripts/lib/readme_figures.mjs";
import { headlessProgram, oneFile, openBrowser, site } from "./support.mjs";

const sizes = measureSizes(site, oneFile);
for (const file of sizes.files) console.log(`${file.name}: ${file.bytes} bytes (${file.gzipped} gzipped)`);
console.log(`folder: ${sizes.files.map(file => file.name).join(", ")}: ${sizes.folder.bytes} bytes ` +
            `(${sizes.folder.gzipped} gzipped)`);
console.log(`one file: quillabee.html: ${sizes.oneFile.bytes} bytes (${sizes.oneFile.gzipped} gzipped)`);

const browser = await openBrowser();
// From opening the page to the credits on the screen, over 7 loads each with a cold cache.
async function timeToCredits(address) {
  const loads = [];
  for (let i = 0; i < 7; ++i) {
    const context = await browser.browser.newContext();
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForFunction(() => quillabee.record.firstHoldMs !== null);
    loads.push(await page.evaluate(() => quillabee.record.firstHoldMs));
    await context.close();
  }
  loads.sort((a, b) => a - b);
  return `median ${loads[3].toFixed(0)} ms (${loads[0].toFixed(0)} to ${loads.at(-1).toFixed(0)} ms, 7 cold loads)`;
}
console.log(`opening the served page to the credits shown: ${await timeToCredits(browser.address)}`);
console.log(`opening quillabee.html from disk to the credits shown: ${await timeToCredits(pathToFileURL(oneFile).href)}`);

const page = await browser.newPage("");
await page.waitForFunction(() => quillabee.record.firstHoldMs !== null);
await page.waitForTimeout(9000); // the credits and the title, to the name prompt
const session = await page.context().newCDPSession(page);
await session.send("Performance.enable");
const busy = async () => (await session.send("Performance.getMetrics")).metrics.find(m => m.name === "TaskDuration").value;
// Every process of this browser (its own, the renderer's, the compositor's ...: the processes
// descended from this one, so that other browsers on the machine do not count), in clock
// ticks of 1/100 s.
function browserProcesses() {
  const stats = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      stats.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {}
  }
  const ours = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, stat] of stats) {
      if (!ours.has(pid) && ours.has(stat.parent)) {
        ours.add(pid);
        grew = true;
      }
    }
  }
  ours.delete(process.pid);
  let ticks = 0;
  for (const pid of ours) ticks += stats.get(pid).ticks;
  return { count: ours.size, ticks };
}
const start = await busy();
const before = browserProcesses();
await page.waitForTimeout(10_000);
const after = browserProcesses();
const ticks = after.ticks - before.ticks;
console.log(`at the name prompt, over 10 s: the page's main thread busy ${(((await busy()) - start) / 10 * 100).toFixed(3)}%; ` +
            `all ${after.count} of Chromium's processes ${ticks} ticks of 1000 (${(ticks / 10).toFixed(1)}% of a core)`);

// The report of a 1 MB results file (30 pupils, a year, a list a week), the median of 5: in the
// page, through the calls its "Look at results" makes, and by quillabee-report on the desktop.
const scratch = mkdtempSync(join(tmpdir(), "quillabee-measure-"));
try {
  const results = join(scratch, "week.csv");
  execFileSync("python3", [new URL("../../scripts/lib/results_files.py", import.meta.url).pathname, "weekly", "1", results]);
  const text = readFileSync(results, "latin1");
  const median = times => times.sort((a, b) => a - b)[2].toFixed(0);
  const inPage = await page.evaluate(text => {
    const bytes = new TextEncoder().encode(text);
    const times = [];
    for (let i = 0; i < 5; ++i) {
      const start = performance.now();
      Module.ccall("quillabee_report_clear", null, [], []);
      const at = Module._malloc(bytes.length);
      Module.HEAPU8.set(bytes, at);
      Module.ccall("quillabee_report_add", "string", ["string", "number", "number"], ["week.csv", at, bytes.length]);
      Module._free(at);
      Module.ccall("quillabee_report_html", "string", ["string"], ["2026-12-31"]);
      times.push(performance.now() - start);
    }
    return times;
  }, text);
  const reportProgram = process.env.QUILLABEE_REPORT ??
    (headlessProgram ? join(dirname(headlessProgram), "quillabee-report") : "build/quillabee-report");
  const onDesktop = [];
  for (let i = 0; i < 5; ++i) {
    const start = performance.now();
    execFileSync(reportProgram, [results, "--date", "2026-12-31", "--out", join(scratch, "report.html")], { stdio: "ignore" });
    onDesktop.push(performance.now() - start);
  }
  console.log(`the report of a 1 MB results file (${text.length} bytes): in the page ${median(inPage)} ms, ` +
              `quillabee-report ${median(onDesktop)} ms (medians of 5)`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
await browser.close();
