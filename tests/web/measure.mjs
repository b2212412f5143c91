// Figures for the browser version, run by hand (not a test):
//   QUILLABEE_SITE=build-web/site node tests/web/measure.mjs
// The size of each served file and of the whole folder, the time from opening the page to the
// credits on the screen, and how busy the page is while the game waits at the name prompt.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { openBrowser, site } from "./support.mjs";

const files = readdirSync(site).sort();
let bytes = 0;
let gzipped = 0;
for (const name of files) {
  const content = readFileSync(join(site, name));
  const packed = gzipSync(content).length;
  console.log(`${name}: ${statSync(join(site, name)).size} bytes (${packed} gzipped)`);
  bytes += content.length;
  gzipped += packed;
}
console.log(`the whole folder, ${files.length} files: ${bytes} bytes (${gzipped} gzipped)`);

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
// The launched browser's own processes (its renderers, GPU and utility processes ...): the
// tree below this node process, which starts Chromium and nothing else, so that another browser
// on the machine is not counted. CPU in clock ticks of 1/100 s.
function browserProcesses() {
  const children = new Map();
  const ticks = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^[0-9]+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch {} // ended while being read
  }
  const tree = [];
  for (const waiting = [...(children.get(process.pid) ?? [])]; waiting.length > 0;) {
    const pid = waiting.pop();
    tree.push(pid);
    waiting.push(...(children.get(pid) ?? []));
  }
  return new Map(tree.map(pid => [pid, ticks.get(pid)]));
}
const start = await busy();
const before = browserProcesses();
await page.waitForTimeout(10_000);
const after = browserProcesses();
let ticks = 0;
for (const [pid, now] of after) ticks += now - (before.get(pid) ?? 0);
console.log(`at the name prompt, over 10 s: the page's main thread busy ${(((await busy()) - start) / 10 * 100).toFixed(3)}%; ` +
            `the ${after.size} processes of the launched Chromium ${ticks} ticks of 1000 (${(ticks / 10).toFixed(1)}% of a core)`);
await browser.close();
