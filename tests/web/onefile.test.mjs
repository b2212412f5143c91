// The one-file game, quillabee.html, opened straight from disk: it holds everything it needs,
// fetches nothing, and plays a whole game as the headless host does.
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";
import { dataDirectory, headlessHolds, holdMismatches, oneFile, openBrowser, pageHolds, typeScript } from "./support.mjs";

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

test("quillabee.html holds the page, the script and the WebAssembly, in under 800 KB", () => {
  assert.ok(statSync(oneFile).size < 800 * 1024, `${statSync(oneFile).size} bytes`);
  const html = readFileSync(oneFile, "utf8");
  assert.doesNotMatch(html, /<script[^>]*\ssrc=/, "no script loaded from elsewhere");
  assert.match(html, /<script id="program" class="program">/);
});

test("quillabee.html opened from a file plays a whole game as the headless host does", { timeout: 240_000 }, async () => {
  const scriptFile = dataDirectory + "one_game.keys";
  const expected = headlessHolds(scriptFile);
  const page = await browser.browser.newPage({ viewport: { width: 800, height: 600 } });
  const errors = [];
  const requests = [];
  page.on("pageerror", error => errors.push(error.message));
  page.on("request", request => requests.push(request.url()));
  const address = pathToFileURL(oneFile).href + "?test";
  await page.goto(address);
  await typeScript(page, readFileSync(scriptFile, "utf8"));
  await page.waitForFunction(() => quillabee.record.exitCode !== null, null, { timeout: 200_000, polling: 500 });
  assert.deepEqual(errors, []);
  assert.deepEqual(requests, [address], "nothing fetched but the file itself");
  assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);
  assert.equal(await page.isVisible("#status"), false, "no message over the picture");
  assert.deepEqual(holdMismatches(await pageHolds(page), expected.holds), []);
  await page.close();
});
