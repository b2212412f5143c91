// What a pupil meets: no way to the teacher's page (and its words) in a pupil's copy or while a
// test runs, a question before a running test is thrown away, notices beside the picture and
// not over it, a short landscape window given to the picture, and any key to play again.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { openBrowser, typeScript } from "./support.mjs";

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

const words = ["cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "sky", "cup"];

async function pageOf(fragment = "", viewport = { width: 800, height: 600 }) {
  const page = await browser.browser.newPage({ viewport, deviceScaleFactor: 1 });
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  await page.goto(browser.address + "?test" + (fragment ? "#" + fragment : ""));
  return page;
}

// Waits until the game's last hold is `what` and its text matches `text`.
async function waitForHold(page, what, text = /./) {
  await page.waitForFunction(([what, source]) => {
    const last = quillabee.record.holds.at(-1);
    return last?.what === what && new RegExp(source).test(last.text);
  }, [what, text.source], { timeout: 60_000, polling: 100 });
}

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

describe("the pupil's page", { concurrency: true }, () => {
  test("while a test runs there is no link to the teacher's page, and leaving asks first", { timeout: 240_000 }, async () => {
    const page = await pageOf();
    await waitForHold(page, "readLine", /Name/);
    assert.equal(await page.isHidden("#for-teachers"), false, "before the test the link is there");
    await typeScript(page, "Ann\n1\n ");
    for (const word of words) {
      await waitForHold(page, "readLine");
      await typeScript(page, `${word}\ny\n`);
    }
    await waitForHold(page, "waitAnyKey");
    await typeScript(page, " ");
    await waitForHold(page, "readLine", /Spell word 1 /);
    assert.equal(await page.isHidden("#for-teachers"), true, "no link during the test");

    // A reload asks; the pupil stays, and the game with them.
    const dialogs = [];
    page.on("dialog", dialog => {
      dialogs.push(dialog.type());
      dialog.dismiss();
    });
    await page.evaluate(() => { window.samePage = true; });
    await page.evaluate(() => location.reload());
    await page.waitForFunction(() => true); // the dialog has been answered once the page runs again
    assert.deepEqual(dialogs, ["beforeunload"]);
    assert.equal(await page.evaluate(() => window.samePage), true, "still the same game");

    for (const word of words) {
      await waitForHold(page, "readLine", /Spell word/);
      await typeScript(page, `${word}\n`);
    }
    // The result and the review, up to the end menu: the test is over.
    for (let step = 0; step < 200; ++step) {
      const last = await page.evaluate(() => quillabee.record.holds.at(-1));
      if (last.what === "readInteger") break;
      if (last.what === "waitAnyKey") await typeScript(page, " ");
      await page.waitForFunction(count => quillabee.record.holds.length > count, await page.evaluate(() => quillabee.record.holds.length),
                                 { timeout: 60_000 });
    }
    await waitForHold(page, "readInteger");
    assert.equal(await page.isHidden("#for-teachers"), false, "the link is back after the test");
    await Promise.all([page.waitForEvent("load"), page.evaluate(() => location.reload())]);
    assert.deepEqual(dialogs, ["beforeunload"], "no question once the test is over");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a page given its words has no link to the teacher's page, though #teacher still opens it", async () => {
    const given = "words=" + encodeURIComponent(words.join("\n"));
    const page = await pageOf(given);
    await waitForHold(page, "readLine", /Name/);
    await page.mouse.move(400, 300);
    assert.equal(await page.isHidden("#for-teachers"), true);
    await page.goto(browser.address + "#teacher&" + given);
    await page.waitForSelector("#teacher:not([hidden])");
    assert.equal(await page.inputValue("#word-1"), "cat");
    await page.close();
  });

  test("a notice stands under the picture, not over it, at the break message", async () => {
    const page = await pageOf("words=" + encodeURIComponent(words.slice(0, 9).join("\n")));
    await waitForHold(page, "readLine", /Name/);
    await page.keyboard.press("Control+Pause");
    await waitForHold(page, "waitAnyKey", /Hit any key to return to system/);
    const picture = await page.locator("#screen").boundingBox();
    const notice = await page.locator("#notices").boundingBox();
    assert.match(await page.textContent("#notices"), /holds 9 words/);
    assert.ok(!overlaps(picture, notice), JSON.stringify({ picture, notice }));
    assert.ok(notice.y >= picture.y + picture.height && notice.y + notice.height <= 600, JSON.stringify({ picture, notice }));
    assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("in a short landscape window the touch buttons stand beside the picture, which takes the height", async () => {
    // A phone held sideways with its on-screen keyboard up.
    const context = await browser.browser.newContext({ viewport: { width: 740, height: 200 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(browser.address + "?test");
    await page.waitForFunction(() => quillabee.record.holds.some(hold => hold.what === "readLine"), null, { timeout: 30_000 });
    const picture = await page.locator("#screen").boundingBox();
    assert.equal(picture.height, 200);
    assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01);
    for (const name of ["Keyboard", "Esc", "←", "→", "Full screen", "For teachers"]) {
      const button = await page.getByRole(name === "For teachers" ? "link" : "button", { name, exact: true }).boundingBox();
      assert.ok(button.x >= picture.x + picture.width && button.x + button.width <= 740 &&
                button.y >= 0 && button.y + button.height <= 200, `${name} beside the picture: ${JSON.stringify(button)}`);
    }
    await context.close();
  });

  test("at the end any key pressed a second later plays again, but not Tab or Shift", async () => {
    const page = await pageOf();
    await waitForHold(page, "readLine", /Name/);
    await page.keyboard.press("Control+Pause");
    await waitForHold(page, "waitAnyKey");
    await page.keyboard.press("Space");
    await page.waitForFunction(() => quillabee.record.exitCode !== null);
    await page.evaluate(() => { window.samePage = true; });
    await page.waitForFunction(() => performance.now() - quillabee.record.endedMs >= 1000);
    await page.keyboard.press("Tab");
    await page.keyboard.press("Shift");
    assert.equal(await page.evaluate(() => window.samePage), true);
    await Promise.all([page.waitForEvent("load"), page.keyboard.press("q")]);
    assert.equal(await page.evaluate(() => window.samePage), undefined, "played again");
    await page.close();
  });
});
