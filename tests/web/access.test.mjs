// The page for every pupil: axe-core's WCAG 2.0 to 2.2 A and AA rules on each state of the
// pupil's page, the teacher's page and the report; the game followed in words through the live
// region, checked against the headless host's text layer hold by hold; and the end-of-game
// buttons pressed by a real click, a tap, Enter and Space, with speech and without, at three
// window sizes and on a phone.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { dataDirectory, headlessHolds, headlessProgram, openBrowser, typeScript } from "./support.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const reportProgram = process.env.QUILLABEE_REPORT ?? join(dirname(headlessProgram), "quillabee-report");
const folder = mkdtempSync(join(tmpdir(), "quillabee-access-"));
const words = ["cat", "dog", "sun", "tree", "fish", "milk", "bird", "rain", "Bär", "café"];
const wordsOption = "words=" + encodeURIComponent(words.join("\n"));

let browser;
let resultsCsv;
before(async () => {
  browser = await openBrowser();
  // A results file of one final test with two words missed, from the headless game.
  const keys = join(folder, "keys");
  const list = join(folder, "words");
  writeFileSync(keys, `Ann\n1\n\n${["cat", "dgo", "sun", "tre", ...words.slice(4)].join("\n")}\n\n0\n`);
  writeFileSync(list, words.join("\n") + "\n");
  execFileSync(headlessProgram, ["--headless", "--keys", keys, "--words", list, "--results", join(folder, "results.csv"),
                                 "--date", "2026-12-24"], { stdio: ["ignore", "ignore", "inherit"] });
  resultsCsv = readFileSync(join(folder, "results.csv"), "utf8");
});
after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

// axe-core's violations of the WCAG 2.0, 2.1 and 2.2 A and AA rules on the page as it stands,
// one line each: the rule and where.
async function axeViolations(page) {
  await page.addScriptTag({ content: axeSource });
  return page.evaluate(async () => {
    const result = await axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] },
    });
    return result.violations.map(v => `${v.id}: ${v.nodes.map(node => node.target.join(" ")).join(", ")}`);
  });
}

// The controls shown smaller than 24 by 24 pixels (the field the keys type into aside, which is
// not seen and not a target), each as "id WxH".
async function smallControls(page) {
  return page.evaluate(() => [...document.querySelectorAll("button, input, select, a, summary")]
    .filter(control => control.id !== "keyboard" && control.getClientRects().length > 0)
    .map(control => ({ name: control.id || control.textContent, box: control.getBoundingClientRect() }))
    .filter(({ box }) => box.width < 24 || box.height < 24)
    .map(({ name, box }) => `${name} ${box.width}x${box.height}`));
}

// A spy on speechSynthesis.speak that ends each utterance a moment later, as a browser does.
function spyOnSpeech() {
  window.speechSynthesis.speak = utterance => setTimeout(() => utterance.onend?.(new Event("end")), 30);
  window.speechSynthesis.cancel = () => {};
}

// The kept results for the served page, there before it loads.
function keepResults(csv) {
  if (window === window.top) localStorage.setItem("quillabee-results:" + location.pathname, csv);
}

async function openPage(fragment, { viewport = { width: 800, height: 600 }, phone = false, speech = false,
                                    results = null } = {}) {
  const context = await browser.browser.newContext(phone ? { viewport, hasTouch: true, isMobile: true, acceptDownloads: true }
                                                         : { viewport, acceptDownloads: true });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  if (speech) await page.addInitScript(spyOnSpeech);
  if (results !== null) await page.addInitScript(keepResults, results);
  await page.goto(browser.address + "?test" + (fragment ? "#" + fragment : ""));
  return page;
}

async function waitForHold(page, what, text = /./) {
  await page.waitForFunction(([what, source]) => {
    const last = quillabee.record.holds.at(-1);
    return last?.what === what && new RegExp(source).test(last.text);
  }, [what, text.source], { timeout: 60_000, polling: 100 });
}

// From the name prompt to the end: the break key, then a key for its message.
async function toTheEnd(page) {
  await waitForHold(page, "readLine", /Name/);
  await page.keyboard.press("Control+Pause");
  await waitForHold(page, "waitAnyKey");
  await page.keyboard.press("Space");
  await page.waitForFunction(() => quillabee.record.exitCode !== null);
}

describe("accessibility", { concurrency: true }, () => {
  test("axe finds no WCAG A or AA fault on the pupil's page, from the name prompt to the results dialog", { timeout: 240_000 }, async () => {
    const faults = {};
    const page = await openPage(wordsOption);
    await waitForHold(page, "readLine", /Name/);
    faults["name prompt"] = await axeViolations(page);
    await typeScript(page, "Ann\n1\n ");
    await waitForHold(page, "readLine", /Spell word 1 /);
    faults["spelling prompt"] = await axeViolations(page);
    await page.context().close();

    for (const speech of [false, true]) {
      const end = await openPage((speech ? "speak=en&" : "") + "results&" + wordsOption, { speech, results: resultsCsv });
      await toTheEnd(end);
      faults[`the end${speech ? " with speech" : ""}`] = await axeViolations(end);
      assert.deepEqual(await smallControls(end), []);
      if (speech) {
        await end.click("#see-results");
        await end.waitForSelector("#report-view:not([hidden])");
        faults["results dialog"] = await axeViolations(end);
      }
      assert.deepEqual(end.errors, []);
      await end.context().close();
    }
    assert.deepEqual(faults, { "name prompt": [], "spelling prompt": [], "the end": [], "the end with speech": [],
                               "results dialog": [] });
  });

  test("axe finds no WCAG A or AA fault on the teacher's page, fresh, with a fault shown, filled, keeping results", async () => {
    const faults = {};
    const page = await openPage("teacher");
    await page.waitForSelector("#teacher:not([hidden])");
    faults.fresh = await axeViolations(page);
    assert.deepEqual(await smallControls(page), []);
    await page.click("#download");
    await page.waitForFunction(() => document.getElementById("download-problem").textContent !== "");
    faults["a fault shown"] = await axeViolations(page);
    for (let i = 0; i < words.length; ++i) await page.fill(`#word-${i + 1}`, words[i]);
    await page.fill("#file-name", "Week 12");
    faults.filled = await axeViolations(page);
    await page.check("#keep-results");
    faults["results kept"] = await axeViolations(page);
    assert.deepEqual(page.errors, []);
    await page.context().close();
    assert.deepEqual(faults, { fresh: [], "a fault shown": [], filled: [], "results kept": [] });
  });

  test("axe finds no WCAG A or AA fault in the report of quillabee-report", async () => {
    const csv = join(folder, "report.csv");
    const html = join(folder, "report.html");
    writeFileSync(csv, resultsCsv);
    execFileSync(reportProgram, [csv, "--out", html, "--date", "2026-12-24"], { stdio: "ignore" });
    // The report forbids every script; axe's is let in.
    const context = await browser.browser.newContext({ viewport: { width: 1024, height: 768 }, bypassCSP: true });
    const page = await context.newPage();
    await page.goto(pathToFileURL(html).href);
    assert.deepEqual(await axeViolations(page), []);
    const facts = await page.evaluate(() => {
      // The contrast of a text's colour against white, from the relative luminances.
      const luminance = colour => {
        const [r, g, b] = colour.match(/[0-9.]+/g).slice(0, 3).map(Number).map(c => c / 255)
          .map(c => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      return {
        mains: document.querySelectorAll("main").length,
        headings: document.querySelectorAll("h1").length,
        emptyHeaders: [...document.querySelectorAll("th")].filter(th => th.textContent.trim() === "").length,
        points: [...document.querySelectorAll("svg.chart [data-score]")].map(point => `${point.dataset.score} of 10`),
        table: [...document.querySelectorAll("table.scores td.number")].map(cell => cell.textContent),
        chartText: Math.min(...[...document.querySelectorAll("svg.chart text")]
          .map(text => 1.05 / (luminance(getComputedStyle(text).fill) + 0.05))),
        description: document.querySelector("meta[name=description]")?.content ?? "",
      };
    });
    assert.deepEqual({ ...facts, chartText: facts.chartText >= 4.5 },
                     { mains: 1, headings: 1, emptyHeaders: 0, points: ["8 of 10"], table: ["8 of 10"], chartText: true,
                       description: facts.description });
    assert.notEqual(facts.description, "");
    await context.close();
  });

  test("the live region says what each hold's text layer shows that is new, once, in reading order", { timeout: 240_000 }, async () => {
    const scriptFile = dataDirectory + "one_game.keys";
    const expected = headlessHolds(scriptFile).holds;
    const page = await openPage("");
    await typeScript(page, readFileSync(scriptFile, "utf8"));
    await page.waitForFunction(() => quillabee.record.exitCode !== null, null, { timeout: 200_000, polling: 500 });
    const said = await page.evaluate(() => quillabee.record.said);
    assert.equal(await page.evaluate(() => quillabee.record.holds.length), expected.length);

    // A row as it reads: frame characters and underlines out, spaced letters joined.
    const read = row => {
      const text = row.replace(/[\u2500-\u259f]/g, " ").trim();
      if (/^[-=_ ]*$/.test(text)) return "";
      if (/^\S( {1,2}\S)+$/.test(text) && text.length >= 5) return text.replace(/ (?! )/g, "").replace(/ {1,2}/g, " ");
      return text.replace(/ +/g, " ");
    };
    // Every hold whose screen holds a row not on the hold before is said, at that hold and
    // once; its words are those rows, in order (a prompt's row that grew says what it gained),
    // and nothing else but a picture's words at its end.
    let before = [];
    const wanted = [];
    expected.forEach((hold, i) => {
      const rows = hold.rows.map(read);
      const fresh = rows.flatMap((row, r) => {
        const old = before[r] ?? "";
        if (row === old || row === "") return [];
        return [old !== "" && row.startsWith(old) ? row.slice(old.length).trim() : row].filter(line => line !== "");
      });
      if (fresh.length > 0) wanted.push({ hold: i + 1, lines: fresh });
      before = rows;
    });
    assert.deepEqual(said.map(s => s.hold), wanted.map(w => w.hold), "said at the holds whose screen changed");
    said.forEach((s, i) => {
      const lines = s.text.split("\n");
      assert.deepEqual(lines.slice(0, wanted[i].lines.length), wanted[i].lines, `hold ${s.hold}`);
      assert.ok(lines.length <= wanted[i].lines.length + 1, `hold ${s.hold}: ${s.text}`);
    });

    // A whole game can be followed from the words alone: a table of what is said, in order.
    const all = said.map(s => s.text).join("\n");
    const milestones = ["What is your Name:", "(1). FINAL TEST", "Spell word 1 (ONE):", "VERY GOOD\ncat\nThe mouse smiles: right.",
                        "WRONG", "The mouse frowns: wrong.", "Review your words below", "THANKS FOR PLAYING\nA cat's face"];
    let at = 0;
    for (const milestone of milestones) {
      const found = all.indexOf(milestone, at);
      assert.ok(found >= 0, `"${milestone}" said after the one before`);
      at = found;
    }
    assert.doesNotMatch(all, /[\u2500-\u259f]/, "no frame characters");

    // And it is there in the accessibility tree, as the last words of the game.
    const session = await page.context().newCDPSession(page);
    const { nodes } = await session.send("Accessibility.getFullAXTree");
    const region = nodes.find(node => node.name?.value === "What the game shows");
    assert.ok(region, "the live region is in the tree");
    const texts = nodes.filter(node => node.role?.value === "StaticText").map(node => node.name?.value ?? "");
    assert.ok(texts.some(text => text.startsWith("A cat's face")), texts.join(" | "));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("comfort chosen on the teacher's page reaches the pupil's link: larger text and a plainer font, the picture as it was", { timeout: 120_000 }, async () => {
    const teacher = await openPage("teacher");
    await teacher.waitForSelector("#teacher:not([hidden])");
    for (let i = 0; i < words.length; ++i) await teacher.fill(`#word-${i + 1}`, words[i]);
    await teacher.check("#comfort-large");
    await teacher.check("#comfort-plain");
    const link = await teacher.textContent("#link");
    assert.match(link, /#(.*&)?large&plain&words=/);
    // Kept for the next time, until "Clear".
    await teacher.reload();
    await teacher.waitForSelector("#teacher:not([hidden])");
    assert.equal(await teacher.isChecked("#comfort-large"), true);
    await teacher.click("#clear");
    assert.equal(await teacher.isChecked("#comfort-plain"), false);
    assert.doesNotMatch(await teacher.textContent("#link"), /large|plain/);
    await teacher.context().close();

    const plain = await openPage(wordsOption);
    const comfort = await openPage(link.slice(link.indexOf("#") + 1));
    for (const page of [plain, comfort]) await toTheEnd(page);
    const looks = page => page.evaluate(() => {
      const over = getComputedStyle(document.getElementById("over"));
      return { size: parseFloat(over.fontSize), font: over.fontFamily, spacing: over.letterSpacing };
    });
    const before = await looks(plain);
    const after = await looks(comfort);
    assert.ok(after.size >= before.size * 1.2, `${after.size}px against ${before.size}px`);
    assert.match(after.font, /Verdana|DejaVu Sans/);
    assert.notEqual(after.spacing, "normal");
    assert.deepEqual(await comfort.evaluate(() => quillabee.record.notices), [], "both options known");
    // The picture is the same, pixel for pixel.
    const pictures = await Promise.all([plain, comfort].map(page => page.evaluate(() => {
      const hold = quillabee.record.holds.at(-1);
      return `${hold.width}x${hold.height} ${Array.from(hold.pixels).join(",")}`;
    })));
    assert.equal(pictures[0], pictures[1]);
    assert.deepEqual(await axeViolations(comfort), []);
    for (const page of [plain, comfort]) await page.context().close();
  });

  test("the line being typed stands in the text field, as a screen reader reads one", async () => {
    const page = await openPage("");
    await waitForHold(page, "readLine", /Name/);
    await page.keyboard.type("Anm");
    await page.waitForFunction(() => document.getElementById("keyboard").value === "Anm");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("n");
    await page.waitForFunction(() => document.getElementById("keyboard").value === "Ann");
    // Text put into the field itself (an on-screen keyboard) types only what it adds.
    await page.focus("#keyboard");
    await page.keyboard.insertText("e");
    await page.waitForFunction(() => document.getElementById("keyboard").value === "Anne");
    // A keyboard that edits the field itself: a character taken off its end is a Backspace.
    await page.evaluate(() => {
      const field = document.getElementById("keyboard");
      field.value = "Ann";
      field.dispatchEvent(new InputEvent("input", { inputType: "deleteContentBackward" }));
    });
    await page.waitForFunction(() => document.getElementById("keyboard").value === "Ann");
    await page.waitForTimeout(300);
    assert.equal(await page.inputValue("#keyboard"), "Ann", "the program's line, and no more taken off");
    await page.keyboard.press("Enter");
    await waitForHold(page, "readInteger");
    assert.equal(await page.inputValue("#keyboard"), "");
    await page.context().close();
  });
});

// Each end-of-game button at its centre is itself, not something over it; a real click (or a
// tap) does what it says, and so do Enter and Space on it. Play again is pressed last, by one
// way in turn.
const layouts = [
  { name: "800x600", viewport: { width: 800, height: 600 } },
  { name: "1024x768", viewport: { width: 1024, height: 768 } },
  { name: "1920x1080", viewport: { width: 1920, height: 1080 } },
  { name: "a phone", viewport: { width: 412, height: 839 }, phone: true },
];
describe("the end of the game", { concurrency: 4 }, () => {
  layouts.forEach((layout, n) => {
    for (const speech of [false, true]) {
      test(`${layout.name}, ${speech ? "with" : "without"} speech: every button works by ${layout.phone ? "tap" : "click"}, Enter and Space`, { timeout: 120_000 }, async () => {
        const page = await openPage((speech ? "speak=en&" : "") + "results&" + wordsOption,
                                    { viewport: layout.viewport, phone: layout.phone, speech, results: resultsCsv });
        await toTheEnd(page);
        await page.waitForFunction(() => performance.now() - quillabee.record.endedMs >= 1000);
        const centre = async selector => {
          const box = await page.locator(selector).boundingBox();
          return { x: box.x + box.width / 2, y: box.y + box.height / 2, box };
        };
        for (const selector of ["#again", "#save-results", "#see-results"]) {
          const { x, y, box } = await centre(selector);
          const top = await page.evaluate(([x, y, selector]) => document.elementFromPoint(x, y)?.closest(selector) !== null,
                                          [x, y, selector]);
          assert.ok(top, `${selector} is on top at its centre`);
          assert.ok(box.width >= 24 && box.height >= 24, `${selector} is ${box.width}x${box.height}`);
          assert.ok(box.y >= 0 && box.y + box.height <= layout.viewport.height, `${selector} inside the window`);
        }
        const press = async (selector, how) => {
          if (how === "pointer") {
            // A tap on the phone, a click of the mouse elsewhere.
            const { x, y } = await centre(selector);
            if (layout.phone) await page.touchscreen.tap(x, y);
            else await page.mouse.click(x, y);
          } else {
            await page.focus(selector);
            await page.keyboard.press(how);
          }
        };
        for (const how of ["pointer", "Enter", "Space"]) {
          await Promise.all([page.waitForEvent("download"), press("#save-results", how)]);
          const opener = await page.evaluate(() => document.activeElement.id);
          await press("#see-results", how);
          await page.waitForSelector("#report-view:not([hidden])");
          assert.equal(await page.evaluate(() => document.getElementById("game").inert), true, "the game behind is inert");
          await page.keyboard.press("Escape");
          await page.waitForSelector("#report-view", { state: "hidden" });
          assert.equal(await page.evaluate(() => document.activeElement.id), how === "pointer" ? opener : "see-results",
                       "the focus comes back");
        }
        await page.evaluate(() => {
          window.samePage = true;
          window.againSeen = [];
          for (const type of ["pointerdown", "pointerup", "click"]) {
            document.getElementById("again").addEventListener(type, event => againSeen.push(`${type} ${event.detail}`));
          }
        });
        const how = ["pointer", "Enter", "Space"][(n + (speech ? 1 : 0)) % 3];
        // The dialog is closed and nothing lies over the button.
        const { x, y } = await centre("#again");
        await page.waitForFunction(([x, y]) => document.getElementById("report-view").hidden &&
                                               document.elementFromPoint(x, y)?.id === "again", [x, y], { timeout: 10_000 });
        try {
          await Promise.all([page.waitForEvent("load", { timeout: 60_000 }), press("#again", how)]);
        } catch (error) {
          const seen = await page.evaluate(() => ({ seen: window.againSeen, ended: performance.now() - quillabee.record.endedMs,
                                                    active: document.activeElement.id })).catch(e => e.message);
          throw new Error(`Play again by ${how}: ${JSON.stringify(seen)}: ${error.message}`);
        }
        assert.equal(await page.evaluate(() => window.samePage), undefined, "played again");
        assert.deepEqual(page.errors, []);
        await page.context().close();
      });
    }
  });
});
