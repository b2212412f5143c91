// Spoken words and word lists in the page: the address's #speak, #speak=LANG and #words=.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { headlessProgram, openBrowser, temporaryFolder } from "./support.mjs";

let browser;
before(async () => { browser = await openBrowser(); });
after(async () => { await browser?.close(); });

const words = ["cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "Bär", "café"];
const wordsOption = "words=" + encodeURIComponent(words.join("\n"));

// A spy on speechSynthesis.speak that ends each utterance a moment later, as a browser does.
function spyOnSpeech() {
  window.heard = [];
  const synthesis = window.speechSynthesis;
  synthesis.speak = utterance => {
    heard.push({ text: utterance.text, lang: utterance.lang });
    setTimeout(() => utterance.onend?.(new Event("end")), 30);
  };
  synthesis.cancel = () => {};
}

// A browser with the speech interface but no voice: every word fails, as Chromium's do then.
function failingSpeech() {
  window.heard = [];
  const synthesis = window.speechSynthesis;
  synthesis.getVoices = () => [];
  synthesis.speak = utterance => {
    heard.push({ text: utterance.text, lang: utterance.lang });
    setTimeout(() => utterance.onerror?.(Object.assign(new Event("error"), { error: "synthesis-failed" })), 10);
  };
  synthesis.cancel = () => {};
}

// The texts of the headless host's `speak` lines for a key script, with the same options.
function headlessSpeech(keys, list, options) {
  const folder = temporaryFolder("quillabee-said-");
  writeFileSync(join(folder, "keys"), keys);
  writeFileSync(join(folder, "words"), list.join("\n") + "\n");
  const log = join(folder, "sound.log");
  // The script ends at a prompt: the host ends with 3, out of keys, its log whole.
  const run = spawnSync(headlessProgram, ["--headless", "--keys", join(folder, "keys"), "--words",
                                          join(folder, "words"), "--sound-log", log, ...options], { timeout: 60_000 });
  assert.equal(run.status, 3, String(run.stderr));
  return readFileSync(log, "utf8").split("\n").filter(line => / speak /.test(line))
    .map(line => JSON.parse(line.slice(line.indexOf('"'))));
}

async function openPage(fragment, { spy = true, noSpeech = false, init = null, viewport = { width: 800, height: 600 },
                                    context = null } = {}) {
  const page = await (context ?? browser.browser).newPage(context ? {} : { viewport });
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  if (spy) await page.addInitScript(spyOnSpeech);
  if (init) await page.addInitScript(init);
  if (noSpeech) {
    await page.addInitScript(() => {
      Object.defineProperty(window, "speechSynthesis", { value: undefined, configurable: true });
      delete window.SpeechSynthesisUtterance;
    });
  }
  await page.goto(browser.address + "?test#" + fragment);
  return page;
}

async function waitForHolds(page, what, count) {
  await page.waitForFunction(([what, count]) =>
    quillabee.record.holds.filter(hold => hold.what === what).length >= count, [what, count], { timeout: 60_000 });
}

async function lastHold(page) {
  return page.evaluate(() => quillabee.record.holds.at(-1));
}

async function heard(page, count) {
  await page.waitForFunction(count => window.heard.length >= count, count, { timeout: 30_000 });
  return page.evaluate(() => window.heard);
}

// To the first answer prompt: the name, the first menu, the ready screen.
async function toFirstPrompt(page, menu) {
  await waitForHolds(page, "readLine", 1);
  await page.keyboard.type("Ann");
  await page.keyboard.press("Enter");
  await waitForHolds(page, "readInteger", 1);
  await page.keyboard.press(menu);
  await page.keyboard.press("Enter");
  await waitForHolds(page, "waitAnyKey", 1);
  const ready = await lastHold(page);
  await page.keyboard.press("Space");
  return ready;
}

describe("spoken words in the page", { concurrency: true }, () => {
  test("#speak=LANG says each word with its language at its prompt, after a wrong answer and on F5", async () => {
    const page = await openPage("speak=de&" + wordsOption);
    const ready = await toFirstPrompt(page, "1");
    assert.match(ready.text, /Lets Do Your Spelling Words/, "the ready screen right after the menu");
    await waitForHolds(page, "readLine", 2);
    assert.deepEqual(await heard(page, 1), [{ text: "cat", lang: "de" }]);

    // F5 is kept from the browser (no reload) and says the word again.
    await page.evaluate(() => {
      window.keptF5 = [];
      window.addEventListener("keydown", event => { if (event.key === "F5") keptF5.push(event.defaultPrevented); });
    });
    await page.keyboard.press("F5");
    assert.deepEqual((await heard(page, 2)).at(-1), { text: "cat", lang: "de" });
    assert.deepEqual(await page.evaluate(() => keptF5), [true]);

    // Right, then wrong: the second word at its prompt, then again after the wrong-answer tune.
    await page.keyboard.type("cat");
    await page.keyboard.press("Enter");
    await waitForHolds(page, "readLine", 3);
    await page.keyboard.type("dgo");
    await page.keyboard.press("Enter");
    const spoken = await heard(page, 4);
    assert.deepEqual(spoken.map(s => s.text), ["cat", "cat", "dog", "dog"]);
    assert.ok(spoken.every(s => s.lang === "de"));
    const [record, notes] = await page.evaluate(() => [quillabee.record.spoken, quillabee.record.notes]);
    const tuneEnd = Math.max(...notes.map(note => note.start + note.length));
    assert.ok(record.at(-1).audioTime >= tuneEnd - 0.02,
              `the word starts once the tune is over (${record.at(-1).audioTime} < ${tuneEnd})`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a practice test says the word as it is shown; without #speak nothing is said and F5 is the browser's", async () => {
    const page = await openPage("speak=en-GB&" + wordsOption);
    await toFirstPrompt(page, "2");
    await waitForHolds(page, "waitSeconds(2)", 1);
    const shown = await lastHold(page);
    assert.match(shown.text.split("\n")[13], /^ {16}cat/);
    assert.deepEqual(await heard(page, 1), [{ text: "cat", lang: "en-GB" }]);
    await page.close();

    const quiet = await openPage(wordsOption);
    await toFirstPrompt(quiet, "1");
    await waitForHolds(quiet, "readLine", 2);
    await quiet.keyboard.type("cat");
    await quiet.keyboard.press("Enter");
    await waitForHolds(quiet, "readLine", 3);
    const f5 = await quiet.evaluate(() => {
      const event = new KeyboardEvent("keydown", { key: "F5", cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    });
    assert.equal(f5, false, "without speech F5 is left to the browser");
    assert.deepEqual(await quiet.evaluate(() => window.heard), []);
    await quiet.close();
  });

  test("a bad word list is told under the picture and the words are asked for", async () => {
    const page = await openPage("words=" + encodeURIComponent(words.slice(0, 9).join("\n")));
    await waitForHolds(page, "readLine", 1);
    await page.keyboard.type("Ann");
    await page.keyboard.press("Enter");
    await waitForHolds(page, "readInteger", 1);
    await page.keyboard.press("1");
    await page.keyboard.press("Enter");
    await waitForHolds(page, "waitAnyKey", 1);
    await page.keyboard.press("Space");
    await waitForHolds(page, "readLine", 2);
    assert.match((await lastHold(page)).text, /The First word\? :/);
    const notices = await page.evaluate(() => quillabee.record.notices);
    assert.deepEqual(notices, ["The word list in the address was not used: holds 9 words; a list holds exactly ten."]);
    assert.ok(await page.locator("text=holds 9 words").isVisible());
    await page.close();
  });

  test("a browser without speech, or whose speech fails, says so once, and the game goes on", async () => {
    const cannot = "This browser cannot speak the words: the test goes on without them.";
    const cases = [
      { name: "no speechSynthesis", fragment: "speak&", options: { spy: false, noSpeech: true }, notices: [cannot] },
      { name: "no voice, every word failing", fragment: "speak&rate=300&", options: { spy: false, init: failingSpeech },
        notices: ['The speed in the address, "rate=300", is not a whole percent from 50 to 200: ' +
                  "the words are said at the usual speed.", cannot] },
    ];
    for (const { name, fragment, options, notices } of cases) {
      const page = await openPage(fragment + wordsOption, options);
      await toFirstPrompt(page, "1");
      await waitForHolds(page, "readLine", 2);
      await page.keyboard.type("cat");
      await page.keyboard.press("Enter");
      await waitForHolds(page, "readLine", 3);
      await page.keyboard.type("dgo");
      await page.keyboard.press("Enter");
      await waitForHolds(page, "readLine", 4);
      assert.deepEqual(await page.evaluate(() => quillabee.record.notices), notices, name);
      const tried = await page.evaluate(() => quillabee.record.spoken.length);
      assert.ok(options.noSpeech ? tried === 0 : tried >= 3, `${name}: ${tried} words tried`);
      assert.deepEqual(page.errors, [], name);
      await page.close();
    }
  });

  test("sentences and the rate: the page says what the headless host says, and quick F5s add one repeat", async () => {
    const list = ["there | Put the box over there.", "dog|The dog barks.", ...words.slice(2)];
    const fragment = "speak=en&rate=70&words=" + encodeURIComponent(list.join("\n"));
    const page = await openPage(fragment);
    await toFirstPrompt(page, "1");
    await waitForHolds(page, "readLine", 2);
    const button = page.getByRole("button", { name: "Say it again" });
    assert.ok(await button.isVisible(), "the button stands under the picture on a desktop");
    assert.equal(await page.evaluate(() => document.getElementById("say-again").parentElement.id), "below");
    // Two presses at once: a busy machine cannot then part them by more than a word takes.
    await page.evaluate(() => {
      for (let i = 0; i < 2; ++i) window.dispatchEvent(new KeyboardEvent("keydown", { key: "F5", code: "F5", cancelable: true }));
    });
    await page.keyboard.type("there");
    await page.keyboard.press("Enter");
    await waitForHolds(page, "readLine", 3);
    await page.keyboard.type("log");
    await page.keyboard.press("Enter");
    await waitForHolds(page, "readLine", 4);

    const expected = headlessSpeech("Ann\n1\n {F5}{F5}there\nlog\n", list, ["--speak=en", "--speak-rate=70"]);
    assert.deepEqual(expected.slice(0, 6), ["there", "Put the box over there.", "there",
                                            "there", "Put the box over there.", "there"], "the headless host's own");
    const said = await heard(page, expected.length);
    assert.deepEqual(said.map(s => s.text), expected);
    assert.ok((await page.evaluate(() => quillabee.record.spoken)).every(s => Math.abs(s.rate - 0.7) < 1e-6), "the rate applied");
    // The screens show the words alone: a sentence is only said.
    assert.doesNotMatch((await page.evaluate(() => quillabee.record.holds.map(hold => hold.text).join("\n"))), /Put the box/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("on a phone, \"Say it again\" is a touch button that works at a spelling prompt only", async () => {
    const context = await browser.browser.newContext({ viewport: { width: 412, height: 839 }, hasTouch: true, isMobile: true });
    const page = await openPage("speak=en&" + wordsOption, { context });
    await waitForHolds(page, "readLine", 1);
    await page.keyboard.insertText("Ann");
    await page.keyboard.press("Enter");
    await waitForHolds(page, "readInteger", 1);
    await page.keyboard.insertText("1");
    await page.keyboard.press("Enter");
    await waitForHolds(page, "waitAnyKey", 1);
    const button = page.getByRole("button", { name: "Say it again" });
    assert.equal(await page.evaluate(() => document.getElementById("say-again").parentElement.id), "touch-bar");
    assert.ok(await button.isDisabled(), "at \"Press any key\" it does nothing, and says so");
    await page.tap("#screen");
    await waitForHolds(page, "readLine", 2);
    assert.deepEqual((await heard(page, 1)).map(s => s.text), ["cat"]);
    await button.tap();
    assert.deepEqual((await heard(page, 2)).map(s => s.text), ["cat", "cat"]);
    assert.match((await lastHold(page)).text, /Spell word 1/);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});
