// Figures for the browser version, run by hand (not a test):
//   QUILLABEE_SITE=build-web/site node tests/web/measure.mjs
// The served folder's size, the time from opening the page to the credits on the screen, and
// how busy the page is while the game waits at the name prompt.
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { openBrowser, site } from "./support.mjs";

const files = readdirSync(site);
const bytes = files.map(name => statSync(join(site, name)).size).reduce((a, b) => a + b, 0);
const gzipped = files.map(name => gzipSync(readFileSync(join(site, name))).length).reduce((a, b) => a + b, 0);
console.log(`folder: ${files.join(", ")}: ${bytes} bytes (${gzipped} gzipped)`);

const browser = await openBrowser();
const loads = [];
for (let i = 0; i < 7; ++i) {
  const context = await browser.browser.newContext(); // a cold cache each time
  const page = await context.newPage();
  await page.goto(browser.address);
  await page.waitForFunction(() => quillabee.record.firstHoldMs !== null);
  loads.push(await page.evaluate(() => quillabee.record.firstHoldMs));
  await context.close();
}
loads.sort((a, b) => a - b);
console.log(`opening the page to the credits shown: median ${loads[3].toFixed(0)} ms ` +
            `(${loads[0].toFixed(0)} to ${loads.at(-1).toFixed(0)} ms, 7 cold loads)`);

const page = await browser.newPage("");
await page.waitForFunction(() => quillabee.record.firstHoldMs !== null);
await page.waitForTimeout(9000); // the credits and the title, to the name prompt
const session = await page.context().newCDPSession(page);
await session.send("Performance.enable");
const busy = async () => (await session.send("Performance.getMetrics")).metrics.find(m => m.name === "TaskDuration").value;
// Every process of the browser: its own, the renderer's, the compositor's ... in clock ticks
// of 1/100 s.
function browserProcesses() {
  const pids = execFileSync("pgrep", ["-f", "chromium"], { encoding: "utf8" }).trim().split("\n");
  let ticks = 0;
  for (const pid of pids) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {}
  }
  return { count: pids.length, ticks };
}
const start = await busy();
const before = browserProcesses();
await page.waitForTimeout(10_000);
const after = browserProcesses();
const ticks = after.ticks - before.ticks;
console.log(`at the name prompt, over 10 s: the page's main thread busy ${(((await busy()) - start) / 10 * 100).toFixed(3)}%; ` +
            `all ${after.count} of Chromium's processes ${ticks} ticks of 1000 (${(ticks / 10).toFixed(1)}% of a core)`);
await browser.close();
