// The page's options in bulk: an address with tens of thousands of unknown options still
// reaches the name prompt, with a few notices under the picture and the rest only counted; the
// teacher's form drops blanks at a word's ends as a word list file does.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { openBrowser } from "./support.mjs";

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

async function newPage() {
  const page = await browser.browser.newPage({ viewport: { width: 800, height: 600 } });
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  return page;
}

describe("the page's options", { concurrency: true }, () => {
  test("60,000 unknown options reach the name prompt with three notices and a count", async () => {
    const page = await newPage();
    const options = Array.from({ length: 60_000 }, (_, i) => `o${i}`);
    // One long and hostile part among them, and one that is not percent-encoding.
    options.push("x".repeat(5000) + "%1B%5B31m", "bad=%E0%A4%A");
    await page.goto(browser.address + "?test#" + options.join("&"));
    await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null,
                               { timeout: 60_000 });
    const lines = await page.locator(".message > div").allTextContents();
    assert.equal(lines.length, 4, lines.slice(0, 6).join("\n"));
    assert.deepEqual(lines.slice(0, 3), ["o0", "o1", "o2"].map(
      name => `The address has an option this page does not know: "${name}".`));
    assert.equal(lines[3], "… and 59999 more.");
    assert.deepEqual(page.errors, []);
  });

  test("a notice repeats at most 40 characters of a piece of the address, controls escaped", async () => {
    const page = await newPage();
    await page.goto(browser.address + "?test#" + "y".repeat(5000) + "&bad%1B%5B31m=%E0%A4%A");
    await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null,
                               { timeout: 60_000 });
    const lines = await page.locator(".message > div").allTextContents();
    assert.deepEqual(lines, [
      `The address has an option this page does not know: "${"y".repeat(40)}...".`,
      'The option "bad%1B%5B31m" in the address is not percent-encoded text; it was not used.',
    ]);
  });

  test("the teacher's form drops spaces, tabs and no-break spaces at a word's ends", async () => {
    const page = await newPage();
    const given = ["\u00a0cat\t", " dog\u00a0", "sun", "tree", "fish", "milk", "bird", "rain", "B\u00e4r", "caf\u00e9"];
    await page.goto(browser.address + "#teacher&words=" + encodeURIComponent(given.join("\r")));
    await page.waitForSelector("#teacher:not([hidden])");
    const words = ["cat", "dog", ...given.slice(2)];
    assert.equal(await page.textContent("#link"), `${browser.address}#words=${encodeURIComponent(words.join("\n"))}`);
    assert.deepEqual(page.errors, []);
  });
});
