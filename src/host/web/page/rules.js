// The rules the page shows its users are the program's, asked of its WebAssembly (the C++ of
// rule_exports.cpp): how a message repeats a piece of input, and what keeps a word or a
// sentence out of a word list. They answer once the program has started (page/program.js
// tells it); what needs them waits for it with whenProgramReady.
const programRules = (() => {
  let ready = false;
  const waiting = [];

  function whenReady(action) {
    if (ready) action();
    else waiting.push(action);
  }
  function started() {
    ready = true;
    for (const action of waiting.splice(0)) action();
  }

  // One of the program's text functions on `text`, given as UTF-8 bytes.
  function ask(name, text) {
    const bytes = new TextEncoder().encode(text);
    const at = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, at);
    try {
      return Module.ccall(name, "string", ["number", "number"], [at, bytes.length]);
    } finally {
      Module._free(at);
    }
  }

  return {
    whenReady,
    started,
    ready: () => ready,
    // A piece of input as a message repeats it; only its front can be shown, so only that is sent.
    quoted: text => ask("quillabee_quoted", text.slice(0, 200)),
    // A word or a sentence as a word list keeps it, without its blanks at either end.
    withoutBlanks: text => ask("quillabee_without_blanks", text),
    // What keeps a word, or a sentence said with it, out of a word list; "" for nothing.
    wordProblem: word => ask("quillabee_word_problem", word),
    sentenceProblem: sentence => ask("quillabee_sentence_problem", sentence),
    // A word list file's words, a line each ("word | sentence"), as the list's reader reads them.
    listLines: text => ask("quillabee_list_lines", text).split("\n").filter(line => line !== ""),
  };
})();
