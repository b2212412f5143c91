// The page on a school's platform, alike in any browser engine (engines.mjs): a SCORM package
// made by the teacher's page and one made by quillabee-package, each under a stand-in
// platform of scorm-again's SCORM 1.2 and 2004 run-times (platform/standin.html), played by a
// key script and checked against the headless host's results rows of the same keys: the
// score, the status, the ten interactions a test, the session's end, and the words due after
// a relaunch with the last suspend_data and nothing of the browser's own storage. Then the
// Kolibri app under a stand-in of Kolibri's bridge (platform/kolibri.html). A game takes its
// time (the pictures and tunes are held as the pupil sees them), so the five run at once, each in
// a browser of its own: one browser's storage never reaches another's test.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { serveSite } from "../../scripts/lib/serve_site.mjs";
import { launchEngine } from "./engines.mjs";
import { headlessProgram, oneFile } from "./support.mjs";

const packageProgram = process.env.QUILLABEE_PACKAGE ?? join(dirname(headlessProgram), "quillabee-package");
const scormAgain = new URL("./node_modules/scorm-again/dist/", import.meta.url).pathname;
const platformPages = new URL("./platform/", import.meta.url).pathname;

// Twelve words: the game takes ten, chosen by the due rule from the platform's schedule.
const bank = ["cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "star", "moon", "cup", "hat"];
const answers = (right, total = 10) => bank.slice(0, total).map((word, i) => (right.includes(i) ? word : "x"));
// A practice test (nine right) and a final test (seven right); after the relaunch a final test.
const firstKeys = `Ann\n2\n\n${answers([0, 2, 3, 4, 5, 6, 7, 8, 9]).join("\n")}\n\n1\n${answers([0, 1, 2, 3, 4, 5, 6]).join("\n")}\n\n0\n`;
const secondKeys = `Ann\n1\n\n${answers([0, 1, 2, 3, 4, 5, 6, 7, 8, 9]).join("\n")}\n\n0\n`;

const localDate = () => {
  const now = new Date();
  const pad = n => String(n).padStart(2, "0");
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
};

// The headless game's rows for each of the two sessions, on today's date: { mode, test, place,
// word, typed, right } each.
function headlessSessions(folder) {
  const listFile = join(folder, "week.quillabee");
  const results = join(folder, "headless.csv");
  writeFileSync(listFile, bank.join("\n") + "\n");
  const rowsAfter = from => readFileSync(results, "utf8").split("\r\n").slice(1).filter(line => line !== "")
    .slice(from).map(line => {
      const [, , mode, test, place, word, typed, result] = line.split(",");
      return { mode, test: Number(test), place: Number(place), word, typed, right: result === "right" };
    });
  const sessions = [];
  for (const keys of [firstKeys, secondKeys]) {
    const keysFile = join(folder, "keys.txt");
    writeFileSync(keysFile, keys);
    const before = sessions.flat().length;
    execFileSync(headlessProgram, ["--headless", "--keys", keysFile, "--words", listFile, "--results", results,
                                   "--date", localDate()], { stdio: ["ignore", "ignore", "inherit"] });
    sessions.push(rowsAfter(before));
  }
  return sessions;
}

// A zip's files written into `folder`.
function unzip(zipFile, folder) {
  execFileSync("python3", ["-c", "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); " +
                                 "assert z.testzip() is None; z.extractall(sys.argv[2])", zipFile, folder]);
}

const frameScript = `const frame = document.getElementById("sco") ?? document.getElementById("app");`;
// Runs `body` (a function of `win`, the framed page's window, and `game`, its `quillabee`,
// which a script's const keeps off the window) on the framed page.
const inFrame = body => new Function("arg", `${frameScript} const win = frame?.contentWindow;
  let game;
  try { game = win?.eval("typeof quillabee === 'object' ? quillabee : undefined"); } catch {}
  return (${body})(win, game, arg);`);

export function platformTests(name) {
  let server;
  let address;
  let folder;
  let expected;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), "quillabee-platform-"));
    for (const file of ["scorm12.min.js", "scorm2004.min.js"]) copyFileSync(join(scormAgain, file), join(folder, file));
    for (const file of ["standin.html", "kolibri.html"]) copyFileSync(join(platformPages, file), join(folder, file));
    copyFileSync(oneFile, join(folder, "quillabee.html"));
    expected = headlessSessions(folder);
    server = await serveSite(folder);
    address = `http://127.0.0.1:${server.address().port}/`;
  });
  after(async () => {
    if (server) await new Promise(done => server.close(done));
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  // The package made by the teacher's page in this engine: its download taken as bytes.
  async function teacherPackage(engine, version, packageFolder) {
    const page = await engine.openPage(`${address}quillabee.html#teacher&results&words=${encodeURIComponent(bank.join("\n"))}`);
    try {
      await page.waitFor(() => document.getElementById("download-platform") !== null, null, "the teacher's form", 90_000);
      const base64 = await page.evaluate(async version => {
        document.getElementById("file-name").value = "Week 12";
        document.getElementById("file-name").dispatchEvent(new Event("input", { bubbles: true }));
        document.getElementById("scorm-version").value = version === "2004" ? "2" : "1";
        const made = new Promise(done => {
          window.downloadFile = (bytes, type, name) => done({ bytes, type, name });
        });
        document.getElementById("download-platform").click();
        const { bytes, name } = await made;
        let text = "";
        for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
        return { name, data: btoa(text) };
      }, version);
      assert.equal(base64.name, `quillabee-week-12-scorm${version === "2004" ? "2004" : "12"}.zip`);
      const zipFile = join(folder, `${packageFolder}.zip`);
      writeFileSync(zipFile, Buffer.from(base64.data, "base64"));
      unzip(zipFile, join(folder, packageFolder));
    } finally {
      await page.close();
    }
  }

  function commandLinePackage(version, packageFolder) {
    mkdirSync(join(folder, `${packageFolder}-list`));
    const listFile = join(folder, `${packageFolder}-list`, "Week 12.quillabee");
    writeFileSync(listFile, bank.join("\n") + "\n");
    const zipFile = join(folder, `${packageFolder}.zip`);
    execFileSync(packageProgram, ["--words", listFile, `--scorm=${version}`, "--page", oneFile, "--out", zipFile]);
    unzip(zipFile, join(folder, packageFolder));
  }

  // One session under the stand-in: the key script played in the framed package; the commits
  // and the values left at its end, once the frame is gone (as when the pupil leaves).
  async function session(engine, version, packageFolder, keys, resume) {
    const page = await engine.openPage(`${address}standin.html?version=${version}&sco=${packageFolder}/index.html%3Ftest` +
                                       (resume ? "#" + encodeURIComponent(JSON.stringify(resume)) : ""));
    try {
      await page.waitFor(inFrame((win, game) => game?.record.holds.some(hold => hold.what === "readLine")), null,
                         "the framed game's first prompt", 90_000);
      await page.evaluate(inFrame(win => {
        win.focus();
        win.document.getElementById("screen").focus();
      }));
      await page.typeScript(keys);
      await page.waitFor(inFrame((win, game) => game.record.exitCode !== null), null, "the game's end", 240_000);
      const played = await page.evaluate(inFrame((win, game) => ({ words: game.record.words, refused: game.record.platform.refused,
                                                                    notices: game.record.notices })));
      assert.deepEqual(played.refused, [], "the platform took every value");
      // The pupil leaves: the frame goes, and the session ends.
      const ended = await page.evaluate(version => {
        document.getElementById("sco").remove();
        const cmi = (version === "2004" ? window.API_1484_11 : window.API).renderCommitCMI(true).cmi;
        return { calls, commits, cmi };
      }, version);
      return { ...played, ...ended };
    } finally {
      await page.close();
    }
  }

  // The stand-in's record of one session against the headless rows of the same keys.
  function checkSession(version, played, rows, session) {
    const tests = [...new Set(rows.map(row => row.test))];
    assert.equal(played.commits.length, tests.length, "one commit a finished test");
    const is2004 = version === "2004";
    assert.deepEqual(played.calls, is2004 ? ["Initialize", ...tests.map(() => "Commit"), "Terminate"]
                                          : ["LMSInitialize", ...tests.map(() => "LMSCommit"), "LMSFinish"]);
    tests.forEach((test, t) => {
      const testRows = rows.filter(row => row.test === test);
      const commit = played.commits[t];
      const right = testRows.filter(row => row.right).length;
      if (testRows[0].mode === "final") {
        const score = Math.round(right * 100 / testRows.length);
        if (is2004) {
          assert.equal(commit.score.scaled, String(score / 100));
          assert.equal(commit.success_status, score >= 80 ? "passed" : "failed");
          assert.equal(commit.completion_status, "completed");
        } else {
          assert.equal(commit.core.score.raw, String(score));
          assert.equal(commit.core.score.min, "0");
          assert.equal(commit.core.score.max, "100");
          assert.equal(commit.core.lesson_status, score >= 80 ? "passed" : "failed");
        }
      } else if (is2004) {
        assert.equal(commit.completion_status, "incomplete");
        assert.equal(commit.progress_measure, String(right / testRows.length));
      } else {
        assert.equal(commit.core.lesson_status, "incomplete");
      }
      const interactions = Object.values(commit.interactions);
      const shown = interactions.slice(-testRows.length).map(interaction => ({
        id: interaction.id, type: interaction.type, response: is2004 ? interaction.learner_response : interaction.student_response,
        pattern: interaction.correct_responses["0"].pattern, result: interaction.result,
        time: is2004 ? interaction.timestamp : interaction.time,
      }));
      assert.equal(interactions.length, rows.filter(row => row.test <= test).length, `session ${session}: interactions after test ${test}`);
      shown.forEach((interaction, i) => {
        const row = testRows[i];
        assert.deepEqual({ ...interaction, time: undefined }, {
          id: `test${row.test}_word${row.place}`, type: "fill-in", response: row.typed, pattern: row.word,
          result: row.right ? "correct" : is2004 ? "incorrect" : "wrong", time: undefined,
        });
        assert.match(interaction.time, is2004 ? /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/ : /^\d\d:\d\d:\d\d$/);
      });
    });
    assert.equal(is2004 ? played.cmi.exit : played.cmi.core.exit, "suspend");
    assert.match(is2004 ? played.cmi.session_time : played.cmi.core.session_time,
                 is2004 ? /^PT\d+H\d+M\d+(\.\d+)?S$/ : /^\d{2,4}:\d\d:\d\d(\.\d\d)?$/);
  }

  // A Kolibri app of the list under `appFolder` (Kolibri's path holds the zip's checksum), its
  // page taking the learner's storage first, as Kolibri's content server makes it do.
  function kolibriApp(words, appFolder) {
    const listFile = join(folder, `${appFolder}.quillabee`);
    writeFileSync(listFile, words.join("\n") + "\n");
    const zipFile = join(folder, `${appFolder}.zip`);
    execFileSync(packageProgram, ["--words", listFile, "--kolibri", "--name", "Week 12", "--page", oneFile, "--out", zipFile]);
    const target = join(folder, "kolibri", appFolder);
    mkdirSync(target, { recursive: true });
    unzip(zipFile, target);
    const page = join(target, "index.html");
    writeFileSync(page, readFileSync(page, "utf8").replace("<head>", "<head><script>Object.defineProperty(window, " +
      "\"localStorage\", { value: window.parent.learnerStorage, configurable: true });</script>"));
  }

  // Runs `body` with a browser of the engine's own, closed when it is done.
  async function inBrowser(t, body) {
    const engine = await launchEngine(name);
    try {
      t.diagnostic(engine.version);
      await body(engine);
    } finally {
      await engine.close();
    }
  }

  describe(`the page on a platform in ${name}`, { concurrency: true }, () => {
    for (const version of ["1.2", "2004"]) {
      for (const maker of ["teacher's page", "command line"]) {
        test(`a SCORM ${version} package from the ${maker} reports the tests and keeps the schedule across a relaunch`,
             { timeout: 600_000 }, t => inBrowser(t, async engine => {
          const packageFolder = `${maker === "command line" ? "cli" : "teacher"}-${version}`;
          if (maker === "command line") commandLinePackage(version, packageFolder);
          else await teacherPackage(engine, version, packageFolder);
          const manifest = join(folder, packageFolder, "imsmanifest.xml");
          execFileSync("xmllint", ["--noout", manifest]);
          assert.match(readFileSync(manifest, "utf8"), /<title>Week 12<\/title>/);

          const first = await session(engine, version, packageFolder, firstKeys, null);
          assert.deepEqual(first.words, expected[0].slice(0, 10).map(row => row.word));
          checkSession(version, first, expected[0], 1);

          // A relaunch, as a platform does it: only what it keeps, the last suspend_data and
          // status, and nothing of this browser's storage (the browser is the first's).
          const last = first.commits.at(-1);
          const resume = version === "2004"
            ? { "cmi.suspend_data": last.suspend_data, "cmi.completion_status": last.completion_status,
                "cmi.success_status": last.success_status, "cmi.entry": "resume" }
            : { "cmi.suspend_data": last.suspend_data, "cmi.core.lesson_status": last.core.lesson_status,
                "cmi.core.entry": "resume" };
          assert.match(last.suspend_data, /^q1;Ann;/);
          const cleared = await engine.openPage(`${address}${packageFolder}/index.html?test`);
          await cleared.evaluate(() => localStorage.clear());
          await cleared.close();
          const second = await session(engine, version, packageFolder, secondKeys, resume);
          // The words due, chosen from the platform's schedule as the headless game chose them
          // from its results file.
          assert.deepEqual(second.words, expected[1].map(row => row.word).sort((a, b) => bank.indexOf(a) - bank.indexOf(b)));
          assert.deepEqual(second.words, expected[1].map(row => row.word));
          checkSession(version, second, expected[1], 2);
        }));
      }
    }

    test("the Kolibri app keeps a pupil's results across a new version of the list, offers no download or leave question, and reports the score",
         { timeout: 600_000 }, t => inBrowser(t, async engine => {
      const nextWeek = bank.map(word => (word === "hat" ? "hen" : word));
      kolibriApp(bank, "3f9a1c");
      kolibriApp(nextWeek, "b27e40");
      const page = await engine.openPage(`${address}kolibri.html`);
      try {
        const play = async (app, keys, during) => {
          await page.evaluate(app => load(`kolibri/${app}/index.html?test`), app);
          await page.waitFor(inFrame((win, game) => game?.record.holds.some(hold => hold.what === "readLine")), null,
                             "the framed game's first prompt", 90_000);
          await page.evaluate(inFrame(win => {
            win.focus();
            win.document.getElementById("screen").focus();
          }));
          const [start, rest] = keys;
          await page.typeScript(start);
          await page.waitFor(inFrame((win, game) => game.record.holds.at(-1)?.what === "readLine" &&
                                                    /Spell word 2 /.test(game.record.holds.at(-1).text)), null,
                             "the second word of the test", 90_000);
          await during();
          await page.typeScript(rest);
          await page.waitFor(inFrame((win, game) => game.record.exitCode !== null), null, "the game's end", 240_000);
          return page.evaluate(inFrame((win, game) => ({
            words: game.record.words, notices: game.record.notices,
            save: !win.document.getElementById("save-results").hidden, reportSave: !win.document.getElementById("report-save").hidden,
            see: !win.document.getElementById("see-results").hidden,
          })));
        };
        // While a test runs the page asks nothing before leaving: Kolibri's frame could not show it.
        const leaveAsks = () => page.evaluate(inFrame(win => {
          const event = new win.Event("beforeunload", { cancelable: true });
          win.dispatchEvent(event);
          return event.defaultPrevented;
        }));
        // A key script in two: up to the final test's first answer, and the rest.
        const finalAt = keys => {
          const menu = keys.indexOf("\n1\n") + 3;
          const second = keys.indexOf("\n", menu + 1) + 1; // where the final test's second answer begins
          return [keys.slice(0, second), keys.slice(second)];
        };
        let asked = null;
        const first = await play("3f9a1c", finalAt(firstKeys), async () => { asked = await leaveAsks(); });
        assert.equal(asked, false, "no leave question");
        assert.deepEqual(first.words, expected[0].slice(0, 10).map(row => row.word));
        assert.deepEqual({ save: first.save, reportSave: first.reportSave, see: first.see }, { save: false, reportSave: false, see: true });
        const lastCommit = await page.evaluate(() => commits.at(-1));
        assert.equal(lastCommit.core.lesson_status, "completed");
        assert.equal(lastCommit.core.score.raw, String(expected[0].filter(row => row.test === 2 && row.right).length * 10));

        // Next week's version of the list, at another path: the same results, and the words due by them.
        const key = "quillabee-results:list:Week 12";
        assert.deepEqual(await page.evaluate(() => learnerKeys().filter(key => key.startsWith("quillabee-results"))), [key]);
        const second = await play("b27e40", finalAt(secondKeys), async () => {});
        assert.deepEqual(second.words, expected[1].map(row => (row.word === "hat" ? "hen" : row.word)));
        const rows = (await page.evaluate(key => learnerStorage.getItem(key), key)).split("\r\n").slice(1).filter(line => line !== "");
        assert.equal(rows.length, 30);
        assert.ok(rows.every(row => row.endsWith(",Week 12")), rows[0]);
      } finally {
        await page.close();
      }
    }));
  });
}
