// What the browser tests share: the served folder, Chromium, the headless host's dumps of the
// same key script, and key scripts typed as key presses.
import { execFileSync } from "node:child_process";
import { accessSync, constants, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, dirname, join } from "node:path";
import { chromium } from "playwright-core";
import { PNG } from "pngjs";
import { serveSite } from "../../scripts/lib/serve_site.mjs";

export const site = process.env.QUILLABEE_SITE;

// A fresh folder in the system's temporary folder for what a test makes, removed when the test
// process ends, whether its tests passed or failed.
const temporaryFolders = new Set();
process.on("exit", () => {
  for (const folder of temporaryFolders) rmSync(folder, { recursive: true, force: true });
});
export function temporaryFolder(prefix) {
  const folder = mkdtempSync(join(tmpdir(), prefix));
  temporaryFolders.add(folder);
  return folder;
}
// The one-file game, made by the same build next to the served folder.
export const oneFile = process.env.QUILLABEE_ONE_FILE ?? (site && join(dirname(site), "quillabee.html"));
export const headlessProgram = process.env.QUILLABEE_PROGRAM;
export const dataDirectory = new URL("../data/web/", import.meta.url).pathname;

// Chromium from PATH (or QUILLABEE_CHROMIUM); the browser's own download is not used.
export function chromiumPath() {
  if (process.env.QUILLABEE_CHROMIUM) return process.env.QUILLABEE_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        accessSync(join(folder, name), constants.X_OK);
        return join(folder, name);
      } catch {}
    }
  }
  throw new Error("no chromium on PATH; set QUILLABEE_CHROMIUM");
}

// A served site and a browser for one test file; close() ends both.
export async function openBrowser() {
  const server = await serveSite(site);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  const address = `http://127.0.0.1:${server.address().port}/`;
  return {
    address,
    browser,
    async newPage(query = "?test") {
      const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
      page.errors = [];
      page.on("pageerror", error => page.errors.push(error.message));
      await page.goto(address + query);
      return page;
    },
    async close() {
      await browser.close();
      await new Promise(done => server.close(done));
    },
  };
}

// The keys of a key script, as Playwright names them.
const namedKeys = new Map([
  ["Enter", "Enter"], ["Esc", "Escape"], ["Backspace", "Backspace"], ["Tab", "Tab"], ["Delete", "Delete"],
  ["Insert", "Insert"], ["Home", "Home"], ["End", "End"], ["Left", "ArrowLeft"], ["Right", "ArrowRight"],
  ["Up", "ArrowUp"], ["Down", "ArrowDown"], ["CtrlC", "Control+c"], ["CtrlBreak", "Control+Pause"],
]);

export function keyPresses(script) {
  const presses = [];
  for (let i = 0; i < script.length; ++i) {
    const c = script[i];
    if (c === "\n") presses.push("Enter");
    else if (c === "\r") continue;
    else if (c === "\t") presses.push("Tab");
    else if (c === "{" && script[i + 1] === "{") presses.push(script[++i]);
    else if (c === "{") {
      const close = script.indexOf("}", i);
      const name = script.slice(i + 1, close);
      if (!namedKeys.has(name)) throw new Error(`unknown key {${name}}`);
      presses.push(namedKeys.get(name));
      i = close;
    } else presses.push(c === " " ? "Space" : c);
  }
  return presses;
}

// Playwright names only the keys of a US keyboard; a character beyond them (ä, é) is sent
// as the key press a keyboard with that key makes.
const usKeyboard = /^[\x20-\x7e]$/;

export async function typeScript(page, script) {
  const session = await page.context().newCDPSession(page);
  for (const key of keyPresses(script)) {
    if ([...key].length === 1 && !usKeyboard.test(key)) {
      await session.send("Input.dispatchKeyEvent", { type: "keyDown", key, text: key, unmodifiedText: key });
      await session.send("Input.dispatchKeyEvent", { type: "keyUp", key });
    } else {
      await page.keyboard.press(key);
    }
  }
  await session.detach();
}

// The headless host's holds for a key script: header fields, text rows and the picture as RGB;
// and the sounds it queued. `options` are the game's own (--speak=de, --words FILE).
export function headlessHolds(scriptFile, options = []) {
  const folder = temporaryFolder("quillabee-dumps-");
  try {
    const soundLog = join(folder, "sound.log");
    execFileSync(headlessProgram,
                 ["--headless", "--keys", scriptFile, "--dump", folder, "--sound-log", soundLog, ...options]);
    return { holds: readDumps(folder), sounds: readFileSync(soundLog, "utf8").trim().split("\n").map(parseSound) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The dumps in a folder, NNNN.txt with NNNN.png, in order: header fields, text rows and the
// picture as RGBA.
export function readDumps(folder) {
  const names = readdirSync(folder).filter(name => /^[0-9]+\.txt$/.test(name)).sort();
  return names.map(name => {
    const text = readFileSync(join(folder, name), "utf8");
    const png = PNG.sync.read(readFileSync(join(folder, name.replace(".txt", ".png"))));
    return { ...parseText(text), width: png.width, height: png.height, rgba: png.data };
  });
}

// "# mode=Mode320 row=13 col=22 fg=14 clock=26217.94 hold=readLine" and 25 rows.
export function parseText(text) {
  const [header, ...rows] = text.replace(/\n$/, "").split("\n");
  const fields = Object.fromEntries(header.slice(2).split(" ").map(field => field.split("=")));
  return { fields, rows };
}

// "43209.25 tone 261.63 0.2353 0.2353", "... pause 0.1250", "... bell", '... speak 0.4463 "cat"'.
function parseSound(line) {
  const [start, kind, ...numbers] = line.split(" ");
  if (kind === "speak") {
    return { start: Number(start), kind, numbers: [Number(numbers[0])], text: JSON.parse(numbers.slice(1).join(" ")) };
  }
  return { start: Number(start), kind, numbers: numbers.map(Number) };
}

// What differs between the notes the page queued for Web Audio (quillabee.record.notes) and
// the headless host's: their kinds in order, each tone's pitch and lengths, and notes that
// follow on without a gap there following on in Web Audio too. The empty list when they match.
export function noteMismatches(notes, sounds) {
  const mismatches = [];
  const kindNames = ["tone", "pause", "bell"];
  const shown = notes.map(note => kindNames[note.kind]).join(" ");
  const wanted = sounds.map(sound => sound.kind).join(" ");
  if (shown !== wanted) return [`notes ${shown}, not ${wanted}`];
  sounds.forEach((sound, i) => {
    if (sound.kind === "tone") {
      const [hz, sounding, length] = sound.numbers;
      if (!(Math.abs(notes[i].hz - hz) < 0.01 && Math.abs(notes[i].sounding - sounding) < 1e-4 &&
            Math.abs(notes[i].length - length) < 1e-4)) mismatches.push(`note ${i + 1}`);
    }
    const before = sounds[i - 1];
    if (i > 0 && before.kind !== "bell" &&
        Math.abs(sound.start - (before.start + (before.numbers.at(-1) ?? 0))) < 0.006 &&
        !(Math.abs(notes[i].start - (notes[i - 1].start + notes[i - 1].length)) < 1e-6)) {
      mismatches.push(`note ${i + 1} does not follow on`);
    }
  });
  return mismatches;
}

// The holds the page recorded, the canvas pixels of each in base64.
export async function pageHolds(page) {
  return page.evaluate(() => quillabee.record.holds.map(hold => ({
    what: hold.what,
    text: hold.text,
    width: hold.width,
    height: hold.height,
    pixels: btoa(Array.from(hold.pixels, byte => String.fromCharCode(byte)).join("")),
  })));
}

// The pixels (as y * width + x) where the canvas differs in colour from the headless picture.
export function differingPixels(canvasBase64, headless) {
  const canvas = Buffer.from(canvasBase64, "base64");
  const differing = [];
  for (let i = 0; i < headless.rgba.length; i += 4) {
    if (canvas[i] !== headless.rgba[i] || canvas[i + 1] !== headless.rgba[i + 1] ||
        canvas[i + 2] !== headless.rgba[i + 2]) differing.push(i / 4);
  }
  return differing;
}

// The pixels of the cursor's underline at the hold's cursor: the bottom line of its cell.
export function cursorPixels(hold) {
  const columns = hold.rows[0].length;
  const cellWidth = hold.width / columns;
  const cellHeight = hold.height / hold.rows.length;
  const y = Number(hold.fields.row) * cellHeight - 1;
  const x = (Number(hold.fields.col) - 1) * cellWidth;
  return Array.from({ length: cellWidth }, (_, i) => y * hold.width + x + i);
}

// The headless dumps leave the cursor out of the picture; the canvas shows it while a line
// is typed, and nowhere else.
const typingHolds = new Set(["readLine", "readInteger"]);

// What differs between the page's holds and the headless host's: the kind and the text rows
// of every hold, its size, and its canvas colours (the cursor's underline aside, which must be
// one colour). The empty list when they match.
export function holdMismatches(shown, expected) {
  const mismatches = [];
  if (shown.length !== expected.length) mismatches.push(`${shown.length} holds, not ${expected.length}`);
  expected.slice(0, shown.length).forEach((want, i) => {
    const got = parseText(shown[i].text);
    const { clock: _wantClock, ...wantFields } = want.fields;
    const { clock: _gotClock, ...gotFields } = got.fields;
    const where = `hold ${i + 1} (${want.fields.hold})`;
    if (JSON.stringify(gotFields) !== JSON.stringify(wantFields)) {
      mismatches.push(`${where}: header ${JSON.stringify(gotFields)}`);
    }
    if (JSON.stringify(got.rows) !== JSON.stringify(want.rows)) mismatches.push(`${where}: text rows differ`);
    if (shown[i].width !== want.width || shown[i].height !== want.height) {
      mismatches.push(`${where}: ${shown[i].width}x${shown[i].height}`);
      return;
    }
    const cursor = typingHolds.has(want.fields.hold) ? cursorPixels(want) : [];
    const differing = differingPixels(shown[i].pixels, want).filter(pixel => !cursor.includes(pixel));
    if (differing.length > 0) mismatches.push(`${where}: ${differing.length} pixels differ`);
    const canvas = Buffer.from(shown[i].pixels, "base64");
    const underline = new Set(cursor.map(pixel => canvas.readUInt32LE(pixel * 4)));
    if (underline.size > 1) mismatches.push(`${where}: the cursor is not one colour`);
  });
  return mismatches;
}
