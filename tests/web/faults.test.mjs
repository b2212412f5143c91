// Faults of the page found by using it: a picture shown smaller than its own size, a stray
// Enter at the end, the full-screen button over the picture, characters from dead keys, and a
// fault after the start, which the page used to show in a developer's words.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { openBrowser } from "./support.mjs";

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

async function pageOf(width, height) {
  const page = await browser.browser.newPage({ viewport: { width, height }, deviceScaleFactor: 1 });
  await page.goto(browser.address + "?test");
  return page;
}

const rendering = page => page.$eval("#screen", canvas => getComputedStyle(canvas).imageRendering);

describe("the page", { concurrency: true }, () => {
  test("a picture shown smaller than its own size is scaled smoothly, from its own size up it is sharp", async () => {
    const sizes = [[400, 800, "auto", "pixelated"], [600, 450, "auto", "pixelated"],
                   [640, 480, "pixelated", "pixelated"], [800, 600, "pixelated", "pixelated"]];
    for (const [width, height, credits, namePrompt] of sizes) {
      const page = await pageOf(width, height);
      await page.waitForFunction(() => quillabee.record.holds.length === 1); // the credits, 640x350
      assert.equal(await rendering(page), credits, `${width}x${height}, 640x350`);
      await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null, { timeout: 30_000 });
      assert.equal(await rendering(page), namePrompt, `${width}x${height}, 320x200`);
      await page.close();
    }
  });

  test("only a deliberate key plays again: not a held Enter, nor one typed just after the end", async () => {
    const page = await pageOf(800, 600);
    await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null, { timeout: 30_000 });
    await page.keyboard.press("Control+Pause");
    await page.waitForFunction(() => quillabee.record.holds.at(-1).what === "waitAnyKey");
    await page.evaluate(() => { window.samePage = true; });
    const session = await page.context().newCDPSession(page);
    const enter = { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" };
    await session.send("Input.dispatchKeyEvent", { type: "keyDown", ...enter }); // ends the game
    await page.waitForFunction(() => quillabee.record.exitCode !== null);
    assert.equal(await page.evaluate(() => document.activeElement.id), "again");
    for (let i = 0; i < 5; ++i) await session.send("Input.dispatchKeyEvent", { type: "keyDown", autoRepeat: true, ...enter });
    await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...enter });
    await page.keyboard.press("Enter"); // typed straight after the end
    await page.keyboard.press(" ");
    assert.equal(await page.evaluate(() => window.samePage), true, "still the same page");
    assert.equal(await page.isVisible("#over"), true);

    await page.waitForFunction(() => performance.now() - quillabee.record.endedMs >= 1000);
    await Promise.all([page.waitForEvent("load"), page.keyboard.press("Enter")]);
    assert.equal(await page.evaluate(() => window.samePage), undefined, "played again");
    await page.close();
  });

  test("the corner's controls show only while the mouse moves; with room under the picture, the link for teachers is there", async () => {
    const page = await pageOf(800, 600); // a 4:3 window: the picture fills it
    await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null, { timeout: 30_000 });
    const shown = () => page.$eval("#corner", corner => corner.classList.contains("shown"));
    assert.equal(await page.$eval("#corner", corner => getComputedStyle(corner).opacity), "0");
    assert.equal(await shown(), false);
    await page.mouse.move(400, 300);
    assert.equal(await shown(), true);
    await page.keyboard.press("a");
    assert.equal(await shown(), false);
    assert.equal(await page.$eval("#for-teachers", link => link.parentElement.id), "corner");
    await page.close();

    // A window with room under the picture has the link for teachers there, in view.
    const tall = await pageOf(400, 800);
    await tall.waitForFunction(() => quillabee.record.holds.length > 0);
    const picture = await tall.locator("#screen").boundingBox();
    const link = await tall.locator("#for-teachers").boundingBox();
    assert.ok(link.y >= picture.y + picture.height && link.y + link.height <= 800, JSON.stringify([picture, link]));
    assert.equal(await tall.$eval("#for-teachers", link => getComputedStyle(link.parentElement).opacity), "1");
    await tall.close();
  });

  test("a character made with a dead key on a physical keyboard reaches the game", async () => {
    const page = await pageOf(800, 600);
    await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null, { timeout: 30_000 });
    const session = await page.context().newCDPSession(page);
    await page.keyboard.type("Ren");
    const dead = { key: "Dead", code: "BracketLeft", windowsVirtualKeyCode: 219 };
    await session.send("Input.dispatchKeyEvent", { type: "keyDown", ...dead });
    await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...dead });
    await session.send("Input.imeSetComposition", { text: "´", selectionStart: 1, selectionEnd: 1 });
    await session.send("Input.insertText", { text: "é" }); // the next key, composed with it
    await page.keyboard.type("e\n2\n");
    await page.waitForFunction(() => quillabee.record.holds.at(-1).what === "waitAnyKey");
    assert.equal(await page.evaluate(() => quillabee.record.holds.at(-1).text.split("\n")[4].trim()), "Renée");
    await page.close();
  });

  test("a fault once the game runs is told in a user's words, the developer's behind Details", async () => {
    const page = await pageOf(800, 600);
    await page.waitForFunction(() => quillabee.record.holds.length > 0);
    const technical = "RuntimeError: Aborted(unreachable). Build with -s ASSERTIONS=1 for more info.";
    await page.evaluate(message => window.dispatchEvent(new ErrorEvent("error", { message })), technical);
    assert.equal(await page.textContent("#status-text"), "Quillabee stopped because of a fault. Reload the page to play again.");
    assert.equal(await page.isVisible("#status-detail-text"), false);
    await page.click("#status-details summary");
    assert.equal(await page.textContent("#status-detail-text"), technical);
    await page.close();
  });
});
