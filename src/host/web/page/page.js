"use strict";
// The page and what every part of it uses: the page as it came, files offered as downloads,
// and the options the page was given, in the address or written into a pupil's copy.
// The page as it arrived, before anything below changes it: "Download for a pupil" makes its
// copy from this.
const pristinePage = document.documentElement.cloneNode(true);

// A percent-encoded text decoded, or as it stands when it is not percent-encoded.
function decodeOr(raw) {
  try {
    return decodeURIComponent(raw);
  } catch {
    return raw;
  }
}

// Offers a text made in the page as a download named `name`.
function downloadFile(text, type, name) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const anchor = document.createElement("a");
  anchor.href = url;
  anchor.download = name;
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// "Week 12" -> "week-12", for the names of files: accents dropped, anything else a hyphen.
function fileStem(name) {
  return name.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase().replace(/[^a-z0-9]+/g, "-")
             .replace(/^-+|-+$/g, "").slice(0, 40).replace(/-+$/, "");
}

// A pupil's copy keeps its words out of plain sight: its "words" option is written as
// "hidden-words", the UTF-8 of the option's text XORed with a fixed key, in base64, so that a
// text editor or the browser's page source does not show them. It keeps honest pupils honest
// and is no lock: anyone with this page's script can turn them back.
const hiddenWordsKey = new TextEncoder().encode("Quillabee keeps the words out of plain sight.");
function hiddenWords(text) {
  const bytes = new TextEncoder().encode(text).map((byte, i) => byte ^ hiddenWordsKey[i % hiddenWordsKey.length]);
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
}
function shownWords(base64) {
  try {
    const bytes = Uint8Array.from(atob(base64), (c, i) => c.charCodeAt(0) ^ hiddenWordsKey[i % hiddenWordsKey.length]);
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    return null;
  }
}
// An option text with its words hidden, as a pupil's copy is written.
function withWordsHidden(text) {
  return text.split("&").map(part => (part.startsWith("words=") ? `hidden-words=${hiddenWords(decodeOr(part.slice(6)))}` : part))
    .join("&");
}

// The options written into this file (a pupil's copy), in the address's form, its words shown.
function embeddedOptionText() {
  const text = document.getElementById("quillabee-options")?.textContent.trim() ?? "";
  return text.split("&").filter(part => part !== "").map(part => {
    if (!part.startsWith("hidden-words=")) return part;
    const words = shownWords(part.slice("hidden-words=".length));
    return words === null ? "" : `words=${encodeURIComponent(words)}`;
  }).filter(part => part !== "").join("&");
}

// The page's options: those written into this file (for a pupil's copy) merged with the
// address's fragment, in the fragment's form ("speak=en&words=cat%0Adog..."); where both
// give an option, the address's is taken.
function pageOptionText() {
  const parts = text => text.split("&").filter(part => part !== "");
  const name = part => decodeOr(part.split("=")[0]);
  const address = parts(location.hash.slice(1));
  const embedded = parts(embeddedOptionText());
  const given = new Set(address.map(name));
  return [...address, ...embedded.filter(part => !given.has(name(part)))].join("&");
}

// The page's options without the teacher's page itself: what a game started from here plays with.
function gameOptionText() {
  return pageOptionText().split("&").filter(part => part.split("=")[0] !== "teacher").join("&");
}

// The options of an option text: name -> value (the empty text for a bare "speak").
function parseOptions(text) {
  const options = new Map();
  for (const part of text.split("&")) {
    if (part === "") continue;
    const at = part.indexOf("=");
    options.set(decodeOr(at < 0 ? part : part.slice(0, at)), at < 0 ? "" : decodeOr(part.slice(at + 1)));
  }
  return options;
}

// The page for teachers is asked for in the address only; it never plays the game.
const teacherPage = parseOptions(location.hash.slice(1)).has("teacher");
// The options change only what the game does at its start, so a new fragment starts it anew.
window.addEventListener("hashchange", () => location.reload());

// Tests open the page with "?test": it then keeps in `record` what they read.
const testing = new URLSearchParams(location.search).has("test");
const record = { holds: [], notes: [], firstFrameMs: null, firstHoldMs: null, exitCode: null, notices: [] };

// A device without a physical keyboard is guessed from its pointer.
const touch = navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches;
