// The three-file folder's page loads its program from quillabee.js and quillabee.wasm;
// browsers load WebAssembly only over HTTP(S), not from a file opened from disk.
function programIsSeparate() {
  return document.getElementById("program")?.hasAttribute("src") ?? true;
}
function fromDiskWithoutServer() {
  return location.protocol === "file:" && programIsSeparate();
}
const fromDiskMessage = "This copy of Quillabee plays only from a web server. To play it from a file, " +
                        "open quillabee.html instead: that one file plays when opened from disk.";
const fromDiskDetail = "index.html loads quillabee.js and quillabee.wasm, and browsers do not load " +
                       "WebAssembly for a page opened from a file. Serve the folder over HTTP " +
                       "(for example with scripts/play --web), or use the one-file quillabee.html.";

function stopped(why) {
  const detail = String(why ?? "unknown error");
  if (fromDiskWithoutServer()) {
    quillabee.fail(fromDiskMessage, fromDiskDetail);
    quillabee.fail("", detail);
  } else if (quillabee.started()) {
    quillabee.fail("Quillabee stopped because of a fault. Reload the page to play again.", detail);
  } else if (/wasm/i.test(detail)) {
    quillabee.fail("Quillabee could not start: a part of the game, quillabee.wasm, did not load. " +
                   "Reload the page; if that does not help, open quillabee.html instead.", detail);
  } else {
    quillabee.fail("Quillabee could not start in this browser. Reload the page; if that does not help, " +
                   "open quillabee.html instead.", detail);
  }
}
function programMissing() {
  if (fromDiskWithoutServer()) {
    quillabee.fail(fromDiskMessage, fromDiskDetail);
  } else {
    quillabee.fail("Quillabee could not start: a part of the game, quillabee.js, is missing. " +
                   "Copy the whole folder again, or open quillabee.html instead.", "quillabee.js did not load.");
  }
}
window.addEventListener("unhandledrejection", event => stopped(event.reason));
window.addEventListener("error", event => stopped(event.message));
// The one file carries its WebAssembly in the page, just before the program's script (this
// script says so with data-packed-program): packed as gzip and written as base64 in
// #program-wasm, text that is parsed as data, never as script, and that comes after this
// script so as not to hold it up. The browser's own DecompressionStream unpacks it. The
// folder's program loads quillabee.wasm.
const packedProgram = document.currentScript?.hasAttribute("data-packed-program") ?? false;
function unpackedProgram() {
  const text = document.getElementById("program-wasm").textContent.trim();
  let packed;
  if (typeof Uint8Array.fromBase64 === "function") {
    packed = Uint8Array.fromBase64(text);
  } else {
    const binary = atob(text);
    packed = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) packed[i] = binary.charCodeAt(i);
  }
  return new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
}
// emscripten's instantiateWasm: the program's script hands over its imports and takes the
// instance when it is made.
function instantiateUnpacked(imports, received) {
  Promise.resolve()
    .then(unpackedProgram)
    .then(wasm => WebAssembly.instantiate(wasm, imports))
    .then(made => received(made.instance, made.module), stopped);
  return {};
}
var Module = {
  print: text => console.log(text),
  printErr: text => console.warn(text),
  onAbort: stopped,
  noInitialRun: teacherPage,
  onRuntimeInitialized: () => programRules.started(),
};
if (packedProgram) Module.instantiateWasm = instantiateUnpacked;
if (typeof WebAssembly !== "object") {
  quillabee.fail("This browser cannot play Quillabee: it does not run WebAssembly. " +
                 "Use a recent Chrome, Edge, Firefox or Safari.", "typeof WebAssembly: " + typeof WebAssembly);
}
// Most browsers say nothing the page can catch when a file refuses to load its WebAssembly;
// the message goes away with the first picture where one does load.
document.addEventListener("DOMContentLoaded", () => {
  if (fromDiskWithoutServer() && !teacherPage) quillabee.fail(fromDiskMessage, fromDiskDetail);
});
