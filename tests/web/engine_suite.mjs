// What matters most, played alike in any browser engine (engines.mjs): a whole game from the one
// file by key presses against the headless host's dumps, and "Play again" at its end; the served
// folder to its first prompt, and sound from the first key; #speak and #words= against what the
// headless host says, F5 and the break key; full screen; and the notice for a word list the game
// cannot use.
// Where an engine lacks something the page uses, the test says so by name and checks what the
// page does instead.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { serveSite } from "../../scripts/lib/serve_site.mjs";
import { launchEngine } from "./engines.mjs";
import { dataDirectory, headlessHolds, holdMismatches, noteMismatches, oneFile, site, temporaryFolder } from "./support.mjs";

const words = ["cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "Bär", "café"];
const wordsOption = "words=" + encodeURIComponent(words.join("\n"));

// The page's holds one at a time (a whole game's pictures are tens of megabytes), the canvas
// pixels of each in base64, as holdMismatches takes them.
async function recordedHolds(page) {
  const count = await page.evaluate(() => quillabee.record.holds.length);
  const holds = [];
  for (let i = 0; i < count; ++i) {
    holds.push(await page.evaluate(i => {
      const hold = quillabee.record.holds[i];
      let pixels = "";
      for (let at = 0; at < hold.pixels.length; at += 0x8000) {
        pixels += String.fromCharCode.apply(null, hold.pixels.subarray(at, at + 0x8000));
      }
      return { what: hold.what, text: hold.text, width: hold.width, height: hold.height, pixels: btoa(pixels) };
    }, i));
  }
  return holds;
}

const holdsOf = (page, what, count, timeoutMs) => page.waitFor(
  ([what, count]) => quillabee.record.holds.filter(hold => hold.what === what).length >= count,
  [what, count], `${count} ${what} hold(s)`, timeoutMs);

// The page reports no fault: the page's own handler of errors would have shown its status line.
async function assertNoFault(page) {
  assert.deepEqual(page.errors(), []);
  assert.equal(await page.isVisible("#status"), false, `status: ${await page.text("#status-text")}`);
}

// A spy on speechSynthesis.speak that ends each utterance a moment later, as a browser does.
// The page looks speak up at each word, so the spy can come once the page has loaded.
function spyOnSpeech() {
  if (!window.speechSynthesis || typeof window.SpeechSynthesisUtterance !== "function") return false;
  window.heard = [];
  speechSynthesis.speak = utterance => {
    heard.push({ text: utterance.text, lang: utterance.lang });
    setTimeout(() => utterance.onend?.(new Event("end")), 30);
  };
  speechSynthesis.cancel = () => {};
  return true;
}

export function engineTests(name) {
  let engine;
  let server;
  let address;
  before(async () => {
    engine = await launchEngine(name);
    server = await serveSite(site);
    address = `http://127.0.0.1:${server.address().port}/`;
  });
  after(async () => {
    await engine?.close();
    if (server) await new Promise(done => server.close(done));
  });

  // One page at a time: WebKitWebDriver drives a single window.
  describe(`the page in ${name}`, () => {
    test("quillabee.html from disk plays a whole game by key presses as the headless host does, then again",
         { timeout: 300_000 }, async t => {
      t.diagnostic(engine.version);
      const scriptFile = dataDirectory + "one_game.keys";
      const expected = headlessHolds(scriptFile);
      const page = await engine.openPage(pathToFileURL(oneFile).href + "?test");
      await page.waitFor(() => quillabee.record.holds.length >= 1, null, "the credits");
      await page.typeScript(readFileSync(scriptFile, "utf8"));
      await page.waitFor(() => quillabee.record.exitCode !== null, null, "the end of the game", 240_000);
      await assertNoFault(page);
      assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);
      assert.deepEqual(await page.evaluate(() => performance.getEntriesByType("resource").map(entry => entry.name)),
                       [], "nothing fetched but the file itself");
      assert.deepEqual(holdMismatches(await recordedHolds(page), expected.holds), []);
      assert.deepEqual(noteMismatches(await page.evaluate(() => quillabee.record.notes), expected.sounds), []);

      // The final picture stays, a line says the game is over, and its button plays again.
      assert.equal(await page.isVisible("#over"), true);
      assert.match(await page.text("#over"), /The game is over\./);
      await page.click("#again");
      await page.waitFor(() => typeof quillabee === "object" && quillabee.record.exitCode === null &&
                               quillabee.record.holds.length > 0, null, "a new game after Play again");
      await page.close();
    });

    test("the served folder shows the credits and the name prompt, and sound starts at the first key",
         { timeout: 120_000 }, async t => {
      const expected = headlessHolds(dataDirectory + "one_game.keys");
      const page = await engine.openPage(address + "?test");
      await holdsOf(page, "readLine", 1);
      await assertNoFault(page);
      const fetched = await page.evaluate(() => performance.getEntriesByType("resource").map(entry => entry.name));
      assert.ok(fetched.every(url => url.startsWith(address)), fetched.join(" "));
      assert.ok(fetched.some(url => url.endsWith("/quillabee.wasm")), fetched.join(" "));
      assert.deepEqual(holdMismatches(await recordedHolds(page), expected.holds.slice(0, 2)), []);

      // No sound before a key: a note waits, and starts at the first key (Shift types nothing).
      assert.deepEqual(await page.evaluate(() => quillabee.record.audio()), { state: "not started", pending: 0 });
      await page.evaluate(() => quillabee.sound(0, 440, 0.1, 0.125));
      assert.deepEqual(await page.evaluate(() => quillabee.record.audio()), { state: "not started", pending: 1 });
      await page.press("Shift");
      await page.waitFor(() => quillabee.record.audio().state !== "not started", null, "the audio context");
      const state = await page.waitFor(() => quillabee.record.audio().state === "running", null,
                                       "the audio context to run", 10_000)
        .then(() => "running", async () => (await page.evaluate(() => quillabee.record.audio())).state);
      if (state !== "running") {
        const why = await page.evaluate(() => JSON.stringify({
          userActivation: navigator.userActivation?.hasBeenActive ?? "not told",
          autoplayPolicy: navigator.getAutoplayPolicy?.("audiocontext") ?? "not told",
          audioClockSeconds: quillabee.record.analyser?.context.currentTime ?? "not told",
        }));
        t.diagnostic(`${engine.version} keeps the audio context ${state} after a key press (${why}); ` +
                     "an audio clock standing at 0 s means no sound device was opened. The note is queued " +
                     "all the same and sounds once the browser lets it");
      }
      assert.deepEqual(await page.evaluate(() => quillabee.record.notes.map(note => note.hz)), [440]);
      assert.equal((await page.evaluate(() => quillabee.record.audio())).pending, 0);
      await page.close();
    });

    test("#speak=de with #words= says what the headless host says, at each prompt, after a wrong answer and on F5",
         { timeout: 120_000 }, async t => {
      const folder = temporaryFolder("quillabee-engine-");
      writeFileSync(join(folder, "words.txt"), words.join("\n") + "\n");
      const start = "Ann\n1\n cat\n";
      const wrong = "dgo\n";
      writeFileSync(join(folder, "game.keys"), start + "{F5}" + wrong + "sun\n{CtrlBreak}x");
      const expected = headlessHolds(join(folder, "game.keys"), ["--speak=de", "--words", join(folder, "words.txt")]);
      const said = expected.sounds.filter(sound => sound.kind === "speak").map(sound => sound.text);
      assert.deepEqual(said, ["cat", "dog", "dog", "dog", "sun"], "the headless host's words");
      // Up to the third word's prompt, where the third word is said.
      const third = expected.holds.filter(hold => hold.fields.hold === "readLine")[3];
      const upToThird = expected.holds.slice(0, expected.holds.indexOf(third) + 1);

      const page = await engine.openPage(address + "?test#speak=de&" + wordsOption);
      await holdsOf(page, "readLine", 1);
      if (!(await page.evaluate(spyOnSpeech))) {
        t.diagnostic(`${engine.version} has no speechSynthesis: the page plays silent and says so`);
        assert.deepEqual(await page.evaluate(() => quillabee.record.notices),
                         ["This browser cannot speak: the game plays without spoken words."]);
        await page.close();
        return;
      }
      await page.typeScript(start);
      // F5 says the word again only at a spelling prompt; anywhere else it is the browser's.
      await holdsOf(page, "readLine", 3);
      await page.press("F5");
      await page.waitFor(() => window.heard.length >= 3, null, "the word said again on F5");
      await page.typeScript(wrong);
      await holdsOf(page, "readLine", 4);
      await page.waitFor(() => window.heard.length >= 5, null, "the third word");
      const heard = await page.evaluate(() => window.heard);
      assert.deepEqual(heard.map(utterance => utterance.text), said);
      assert.ok(heard.every(utterance => utterance.lang === "de"), JSON.stringify(heard));
      assert.deepEqual(await page.evaluate(() => quillabee.record.words), words);
      assert.deepEqual(holdMismatches(await recordedHolds(page), upToThird), []);
      // The right word after a wrong answer waits for the tune, on an audio clock that runs;
      // on one that stands still nothing is heard, and no word waits for it.
      const [spoken, notes, state] = await page.evaluate(() =>
        [quillabee.record.spoken, quillabee.record.notes, quillabee.record.audio().state]);
      if (state === "running") {
        const tuneEnd = Math.max(...notes.filter(note => note.start < spoken[3].audioTime)
                                         .map(note => note.start + note.length));
        assert.ok(spoken[3].audioTime >= tuneEnd - 0.02,
                  `the word starts once the tune is over (${spoken[3].audioTime} < ${tuneEnd})`);
      } else {
        t.diagnostic(`${engine.version}: the audio context is ${state}, so the words are said without ` +
                     "waiting for notes that are not heard");
        assert.deepEqual(spoken.map(word => word.afterNotesSeconds), [0, 0, 0, 0, 0]);
      }

      // The break key (Ctrl+Pause) stops the game, and a key then ends it.
      await page.press("Control+Pause");
      await page.waitFor(() => quillabee.record.holds.at(-1).what === "waitAnyKey", null, "the break");
      assert.match(await page.evaluate(() => quillabee.record.holds.at(-1).text), /\*Break\*/);
      await page.press("x");
      await page.waitFor(() => quillabee.record.exitCode !== null, null, "the end of the game");
      assert.equal(await page.evaluate(() => quillabee.record.exitCode), 0);
      await assertNoFault(page);
      await page.close();
    });

    test("the button and F11 switch full screen, and the keys stay with the game", { timeout: 120_000 }, async t => {
      const page = await engine.openPage(address + "?test");
      await holdsOf(page, "readLine", 1);
      const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
      if (!(await page.evaluate(() => document.fullscreenEnabled))) {
        t.diagnostic(`${engine.version} allows no full screen here: the page hides its button`);
        assert.equal(await page.isVisible("#fullscreen"), false);
      } else {
        await page.click("#fullscreen");
        await page.waitFor(() => document.fullscreenElement !== null, null, "full screen from the button", 10_000)
          .catch(() => t.diagnostic(`${engine.version} did not go full screen from the button`));
        if (await fullScreen()) {
          await page.press("F11");
          await page.waitFor(() => document.fullscreenElement === null, null, "a window again after F11");
        }
      }
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
      await page.typeScript("Ann\n1\n");
      await holdsOf(page, "waitAnyKey", 1);
      assert.match(await page.evaluate(() => quillabee.record.holds.at(-1).text), /Ann/);
      await assertNoFault(page);
      await page.close();
    });

    test("a word list that is not ten words is named under the picture and the words are asked for",
         { timeout: 120_000 }, async () => {
      const page = await engine.openPage(address + "?test#words=" + encodeURIComponent(words.slice(0, 9).join("\n")));
      await holdsOf(page, "readLine", 1);
      await page.typeScript("Ann\n1\n ");
      await holdsOf(page, "readLine", 2);
      const last = await page.evaluate(() => quillabee.record.holds.at(-1).text);
      assert.match(last, /The First word\? :/);
      const notice = "The word list in the address was not used: holds 9 words; a list holds exactly ten.";
      assert.deepEqual(await page.evaluate(() => quillabee.record.notices), [notice]);
      assert.equal(await page.evaluate(notice => [...document.querySelectorAll(".message div")].some(line =>
        line.textContent === notice && line.getClientRects().length > 0 && !line.parentElement.hidden), notice),
                   true, "the notice is shown");
      await assertNoFault(page);
      await page.close();
    });
  });
}
