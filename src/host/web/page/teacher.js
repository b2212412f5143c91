// The page for teachers (#teacher): ten words, speech, and a link and a file for a pupil.
// Everything happens in this page; nothing is sent anywhere. The form is kept in the browser's
// own storage on this device, until "Clear". The words are checked by the program's rules
// (page/rules.js), so the form starts once the program has (the game itself does not run here).
(() => {
  const WORDS = 10;
  // A word or sentence as a word list keeps it, in the form a browser gives typed text.
  const tidy = word => programRules.withoutBlanks(word.normalize("NFC"));

  // The option text for these choices, in the address's form; a word's sentence follows it
  // after " | ", as in a word list file.
  function optionText(words, sentences, speak, language, rate, results, lookCoverWrite, capitalsFree) {
    const parts = [];
    if (speak) parts.push(language ? `speak=${encodeURIComponent(language)}` : "speak");
    if (speak && rate !== "100") parts.push(`rate=${rate}`);
    if (results) parts.push("results");
    if (lookCoverWrite) parts.push("look-cover-write");
    if (capitalsFree) parts.push("capitals=free");
    parts.push(...pageComfort.parts());
    const lines = words.map((word, i) => (sentences[i] ? `${word} | ${sentences[i]}` : word));
    parts.push(`words=${encodeURIComponent(lines.join("\n"))}`);
    return parts.join("&");
  }

  // What the game does with the results, and with a list of more than ten words.
  function resultsExplained(count) {
    const kept = "Each finished test is kept in the pupil's browser, for this file or link, and nowhere " +
                 "else. When the game is over the pupil can see the results, and save them as a file " +
                 "to give you: open it below, under \u201cLook at results\u201d.";
    if (count <= WORDS) return kept + " Type more than ten words to let the game choose ten of them each time.";
    return `${kept} From these ${count} words the game takes ten each time, once the pupil has typed their ` +
           "name: first the words they got wrong last, then the words due again (a word spelt right in a " +
           "final test comes back after one day, then three, then seven), then new words in the order of " +
           "this list, and the words they know last of all. Only final tests move a word on.";
  }

  // The two test sheets, as they print: a numbered line for each word on the pupil's, and the
  // words with their sentences, in order, on the teacher's.
  function fillSheets(words, sentences, file) {
    const lines = document.getElementById("pupil-lines");
    const reading = document.getElementById("reading-list");
    lines.replaceChildren(...words.map(() => Object.assign(document.createElement("li"), { textContent: "\u00a0" })));
    reading.replaceChildren(...words.map((word, i) => {
      const item = document.createElement("li");
      const shown = document.createElement("span");
      shown.className = "word";
      shown.textContent = word;
      item.append(shown);
      if (sentences[i]) item.append(` \u2014 ${sentences[i]}`);
      return item;
    }));
    document.getElementById("reading-about").textContent =
      `${words.length} words, for ${file}. Say each word, its sentence, and the word again.`;
  }

  // "Week 12" -> "quillabee-week-12.html"; accents dropped, anything else a hyphen. Without a
  // name it is "quillabee-words.html", which gives no word away.
  function fileName(name) {
    return `quillabee-${fileStem(name) || "words"}.html`;
  }

  const countWords = { 10: "ten", 11: "eleven", 12: "twelve", 13: "thirteen", 14: "fourteen", 15: "fifteen",
                       16: "sixteen", 17: "seventeen", 18: "eighteen", 19: "nineteen", 20: "twenty" };

  function base64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  // The program as the one file holds it: its script, and its WebAssembly packed as gzip and
  // written as base64. Both are written into this page (the one file, or a pupil's copy), or
  // else are the three-file folder's quillabee.js and quillabee.wasm, fetched from the same
  // place this page came from, the WebAssembly packed here by the browser.
  async function programParts() {
    if (!programIsSeparate()) {
      return { packed: document.getElementById("program-wasm").textContent,
               script: document.getElementById("program").textContent };
    }
    const load = async name => {
      const response = await fetch(name);
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return response;
    };
    const [script, packed] = await Promise.all([
      load("quillabee.js").then(r => r.text()),
      load("quillabee.wasm").then(r => new Response(r.body.pipeThrough(new CompressionStream("gzip"))).arrayBuffer()),
    ]);
    return { packed: base64(new Uint8Array(packed)), script };
  }

  // The whole one-file game as the page arrived, with the program inside it, made as the build
  // makes the one file (one_file.cmake): what a pupil's copy and the packages for a platform
  // are made of (page/package.js).
  async function gamePage() {
    const copy = pristinePage.cloneNode(true);
    copy.querySelector("#page-script").setAttribute("data-packed-program", "");
    const body = copy.querySelector("body");
    const { packed, script } = await programParts();
    const wasm = document.createElement("script");
    wasm.type = "application/gzip";
    wasm.id = "program-wasm";
    wasm.textContent = packed.trim();
    const program = document.createElement("script");
    program.id = "program";
    program.className = "program";
    program.textContent = "\n" + script.replace(/<\/script/gi, "<\\/script").trim() + "\n";
    body.append(wasm, "\n", program, "\n");
    return "<!doctype html>\n" + copy.outerHTML + "\n";
  }

  // The whole one-file game with these options written inside it, by the program's rule.
  async function gameFile(options) {
    return teacherPackages.make(teacherPackages.PUPIL_PAGE, await gamePage(), options, "");
  }

  function start() {
    const form = document.getElementById("teacher-form");
    const list = document.getElementById("word-list");
    // Words given in the address come first; else what this browser kept. A pupil's copy opens
    // an empty form: the words written into it are not shown, nor what this browser kept.
    // Their lines end at LF, CR LF or a lone CR, as in a word list file.
    const options = parseOptions(location.hash.slice(1));
    const pupilCopy = parseOptions(embeddedOptionText()).has("words");
    const kept = options.has("words") || pupilCopy ? null : keptForm();
    // A line of a word list: the word, and its sentence after a "|".
    const givenWord = line => (line.includes("|") ? line.slice(0, line.indexOf("|")).trim() : line);
    const givenSentence = line => (line.includes("|") ? line.slice(line.indexOf("|") + 1).trim() : "");
    // A kept form comes back as it was typed, its word and sentence fields apart.
    const givenLines = options.has("words") ? options.get("words").split(/\r\n|\r|\n/) : [];
    const given = options.has("words") ? givenLines.map(givenWord) : (kept?.words ?? []);
    const givenSentences = options.has("words") ? givenLines.map(givenSentence) : (kept?.sentences ?? []);
    const fields = [];
    function addField(word, sentenceText) {
      const i = fields.length;
      const item = document.createElement("li");
      const label = document.createElement("label");
      const input = document.createElement("input");
      const message = document.createElement("span");
      input.type = "text";
      input.id = `word-${i + 1}`;
      input.autocomplete = "off";
      input.spellcheck = false;
      input.value = word;
      if (input.value !== "") input.dataset.left = "yes"; // a word given or kept is checked at once
      const sentence = document.createElement("input");
      sentence.type = "text";
      sentence.className = "sentence";
      sentence.id = `sentence-${i + 1}`;
      sentence.autocomplete = "off";
      sentence.placeholder = "a sentence to say with it (optional)";
      sentence.setAttribute("aria-label", `Sentence for word ${i + 1}`);
      sentence.value = sentenceText;
      label.htmlFor = input.id;
      label.textContent = `Word ${i + 1}: `;
      message.className = "problem";
      message.id = `word-${i + 1}-problem`;
      message.setAttribute("aria-live", "polite");
      input.setAttribute("aria-describedby", message.id);
      sentence.setAttribute("aria-describedby", message.id);
      item.append(label, input, sentence, message);
      list.append(item);
      fields.push({ input, sentence, message });
      // A field's problem shows once something was typed in it (or its sentence) and it was
      // left, or at Download: not for a field merely passed through, nor when the window loses
      // the focus.
      for (const field of [input, sentence]) {
        field.addEventListener("input", () => {
          input.dataset.typed = "yes";
        });
        field.addEventListener("blur", () => {
          if (input.dataset.typed !== "yes") return;
          input.dataset.left = "yes";
          update();
        });
      }
      // Several lines pasted into a field fill it and the fields after it, one word a line
      // (with results kept, as many fields as there are lines); a line's sentence after a "|"
      // goes into the sentence field, as a word list file gives it.
      input.addEventListener("paste", event => {
        const lines = (event.clipboardData?.getData("text") ?? "").split(/\r\n|\r|\n/);
        while (lines.length > 0 && lines.at(-1).trim() === "") lines.pop();
        if (lines.length < 2) return;
        event.preventDefault();
        const filled = lines.filter(line => line.trim() !== "");
        const room = keepResults.checked ? filled.length : Math.min(filled.length, Math.max(WORDS, fields.length) - i);
        // Lines the form has no room for are named, never dropped without a word.
        const left = filled.slice(room);
        pasteNote.textContent = left.length === 0 ? ""
          : `${filled.length} lines were pasted and ${room} taken: the last ${left.length} (${left.map(givenWord).join(", ")}) ` +
            "did not fit. Tick \u201cKeep results on this device\u201d to give the game more than ten words to choose from.";
        fillFrom(i, filled.slice(0, room));
        fields[Math.min(i + room, fields.length - 1)].input.focus();
      });
      return input;
    }
    // Lines of words ("word | sentence") into the fields from the `i`th on, as many fields
    // added as they need.
    function fillFrom(i, lines) {
      while (fields.length < i + lines.length) addField("", "");
      lines.forEach((line, k) => {
        fields[i + k].input.value = givenWord(line);
        fields[i + k].sentence.value = givenSentence(line);
        fields[i + k].input.dataset.typed = "yes";
        fields[i + k].input.dataset.left = "yes";
      });
      downloadProblem.textContent = "";
      update();
      keep();
    }
    // With results kept, the list may be longer than ten: the game then chooses ten each time.
    const keepResults = document.getElementById("keep-results");
    const pasteNote = document.createElement("p");
    pasteNote.className = "problem";
    pasteNote.id = "paste-note";
    pasteNote.setAttribute("role", "status");
    list.after(pasteNote);
    const addWord = document.getElementById("add-word");
    const explained = document.getElementById("results-explained");
    for (let i = 0; i < Math.max(WORDS, given.length); ++i) {
      addField(given[i] ?? "", givenSentences[i] ?? "");
    }
    keepResults.checked = options.has("words") ? options.has("results") : (kept?.results ?? false);
    addWord.addEventListener("click", () => {
      addField("", "").focus();
      update();
      keep();
    });
    const speak = document.getElementById("speak");
    const language = document.getElementById("speak-language");
    const rate = document.getElementById("speak-rate");
    const name = document.getElementById("file-name");
    const shownName = document.getElementById("file-name-shown");
    const link = document.getElementById("link");
    const copyLink = document.getElementById("copy-link");
    const download = document.getElementById("download");
    const downloadProblem = document.getElementById("download-problem");
    const instructions = document.getElementById("pupil-instructions");
    const linkNote = document.getElementById("link-note");
    const play = document.getElementById("play");
    const lookCoverWrite = document.getElementById("look-cover-write");
    const capitalsFree = document.getElementById("capitals-free");
    const capitalsExplained = document.getElementById("capitals-explained");
    lookCoverWrite.checked = options.has("words") ? options.has("look-cover-write") : (kept?.lookCoverWrite ?? false);
    capitalsFree.checked = options.has("words") ? options.get("capitals") === "free" : (kept?.capitalsFree ?? false);
    document.getElementById("print-sheet").addEventListener("click", () => window.print());
    // "Start from a list": a ready list, read by the program's own list reader, in place of the
    // words typed; one of more than ten keeps results, so that the game asks the words due.
    const readyList = document.getElementById("ready-list");
    const readySource = document.getElementById("ready-list-source");
    readyLists.forEach(({ title }, k) => readyList.add(new Option(title, String(k))));
    readyList.addEventListener("change", event => {
      event.stopPropagation();
      const chosen = readyLists[Number(readyList.value)];
      readySource.textContent = chosen ? `${chosen.source} ${chosen.licence}` : "";
      if (!chosen) return;
      const lines = programRules.listLines(chosen.text);
      if (lines.length > WORDS) keepResults.checked = true;
      for (const field of fields) {
        field.input.value = "";
        field.sentence.value = "";
      }
      while (fields.length > Math.max(WORDS, lines.length)) fields.pop().input.closest("li").remove();
      fillFrom(0, lines);
      if (!name.value) name.value = chosen.title;
    });
    if (kept) {
      speak.checked = kept.speak;
      if ([...language.options].some(option => option.value === kept.language)) language.value = kept.language;
      name.value = kept.fileName;
    } else if (options.has("words")) {
      speak.checked = options.has("speak");
    }
    if (options.has("speak")) {
      speak.checked = true;
      const wanted = options.get("speak");
      if (wanted && ![...language.options].some(option => option.value === wanted)) {
        language.add(new Option(wanted, wanted));
      }
      language.value = wanted;
    }
    const wantedRate = options.has("rate") ? options.get("rate") : kept?.rate;
    if ([...rate.options].some(option => option.value === wantedRate)) rate.value = wantedRate;

    const base = location.href.replace(/#.*$/, "");
    // Checks the words; shows each problem next to its field (only once a field has been
    // left or the teacher asked for the result); gives the option text, or null.
    let showAll = false;
    function update() {
      const typed = fields.map(({ input }) => tidy(input.value));
      const typedSentences = fields.map(({ sentence }) => tidy(sentence.value));
      // Past the tenth, a field left empty is no word.
      const taken = typed.map((word, i) => i < WORDS || word !== "");
      const words = typed.filter((word, i) => taken[i]);
      const sentences = typedSentences.filter((sentence, i) => taken[i]);
      let good = true;
      fields.forEach(({ input, message }, i) => {
        const extra = i >= WORDS && typed[i] !== "";
        const why = extra && !keepResults.checked
          ? "More than ten words are taken only with \u201cKeep results on this device\u201d ticked."
          : i < WORDS || extra ? programRules.wordProblem(typed[i]) || programRules.sentenceProblem(typedSentences[i]) : "";
        if (why !== "") good = false;
        const shown = showAll || input.dataset.left === "yes" ? why : "";
        message.textContent = shown;
        input.setAttribute("aria-invalid", shown !== "" ? "true" : "false");
      });
      const file = fileName(name.value.trim());
      shownName.textContent = file;
      instructions.textContent = `For the pupil: open ${file} (or the link) in a web browser, type your name, ` +
                                 "choose a test and spell each word when the game asks for it.";
      addWord.hidden = !keepResults.checked;
      document.getElementById("word-count-text").textContent = countWords[fields.length] ?? String(fields.length);
      document.getElementById("word-list-legend").textContent =
        keepResults.checked ? "The words, in order (ten, or more for the game to choose from)" : "The ten words, in order";
      explained.hidden = !keepResults.checked;
      explained.textContent = keepResults.checked ? resultsExplained(words.length) : "";
      capitalsExplained.textContent = capitalsFree.checked
        ? "Capitals do not count: \u201cCat\u201d for \u201ccat\u201d is right, and each result row says it was judged so."
        : "Answers are judged letter for letter, capitals included: \u201cCat\u201d for \u201ccat\u201d is wrong.";
      fillSheets(words, sentences, file);
      const text = good
        ? optionText(words, sentences, speak.checked, language.value, rate.value, keepResults.checked,
                     lookCoverWrite.checked, capitalsFree.checked)
        : null;
      const shownLink = text === null ? "(the link is made once the ten words are right)" : `${base}#${text}`;
      if (link.textContent !== shownLink) copyLabel("Copy the link");
      link.textContent = shownLink;
      copyLink.disabled = text === null;
      // A page opened from disk gives a file:// address, which opens only on this computer.
      linkNote.hidden = text === null || location.protocol !== "file:";
      // "Play the game" plays the words typed here, once they are right.
      const speakOption = speak.checked ? (language.value ? `speak=${encodeURIComponent(language.value)}` : "speak") : "";
      play.href = "#" + (text ?? speakOption);
      return { text, file };
    }
    const keep = () => keepForm({ words: fields.map(({ input }) => input.value),
                                  sentences: fields.map(({ sentence }) => sentence.value), speak: speak.checked,
                                  language: language.value, rate: rate.value, results: keepResults.checked,
                                  lookCoverWrite: lookCoverWrite.checked, capitalsFree: capitalsFree.checked,
                                  fileName: name.value });
    function copyLabel(label) {
      copyLink.textContent = label;
    }
    form.addEventListener("input", () => {
      downloadProblem.textContent = "";
      update();
      keep();
    });
    form.addEventListener("change", () => {
      update();
      keep();
    });
    copyLink.addEventListener("click", async () => {
      const text = link.textContent;
      try {
        await navigator.clipboard.writeText(text);
        copyLabel("Copied");
      } catch {
        const range = document.createRange();
        range.selectNodeContents(link);
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        copyLabel(document.execCommand("copy") ? "Copied" : "Copy the link (select it above and copy it)");
      }
    });
    document.getElementById("clear").addEventListener("click", () => {
      for (const { input, sentence } of fields) {
        input.value = "";
        sentence.value = "";
        delete input.dataset.typed;
        delete input.dataset.left;
      }
      while (fields.length > WORDS) fields.pop().input.closest("li").remove();
      pasteNote.textContent = "";
      keepResults.checked = false;
      lookCoverWrite.checked = false;
      capitalsFree.checked = false;
      showAll = false;
      speak.checked = true;
      language.value = "";
      rate.value = "100";
      name.value = "";
      downloadProblem.textContent = "";
      forgetForm();
      update();
      fields[0].input.focus();
    });
    // The option text and file name for a download, once every problem is shown; null while
    // the words are not right.
    function checked() {
      showAll = true;
      const made = update();
      if (made.text === null) {
        downloadProblem.textContent = "Put the words right first (see above).";
        fields.find(({ message }) => message.textContent !== "")?.input.focus();
        return null;
      }
      return made;
    }
    form.addEventListener("submit", async event => {
      event.preventDefault();
      const made = checked();
      if (made === null) return;
      const { text, file } = made;
      download.disabled = true;
      try {
        downloadFile(await gameFile(text), "text/html", file);
      } catch (error) {
        downloadProblem.textContent = "This page cannot make the file here (open quillabee.html, or this " +
                                      `page from its web server, and try again): ${error.message}`;
      } finally {
        download.disabled = false;
      }
    });
    update();
    teacherPackages.attach({ checked, gamePage, listName: () => name.value.trim(), problem: downloadProblem });
    document.getElementById("teacher").hidden = false;
    fields[0].input.focus();
  }

  // The form in the browser's storage on this device; a browser that keeps nothing (a private
  // window, storage turned off) just starts empty the next time.
  const STORAGE_KEY = "quillabee-teacher-form";
  function keptForm() {
    try {
      const kept = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? "null");
      if (kept === null || !Array.isArray(kept.words)) return null;
      const sentences = Array.isArray(kept.sentences) ? kept.sentences.map(String) : [];
      return { words: kept.words.map(String), sentences, speak: kept.speak !== false,
               language: String(kept.language ?? ""), rate: String(kept.rate ?? "100"),
               results: kept.results === true, lookCoverWrite: kept.lookCoverWrite === true,
               capitalsFree: kept.capitalsFree === true, fileName: String(kept.fileName ?? "") };
    } catch {
      return null;
    }
  }
  function keepForm(form) {
    try {
      localStorage.setItem(STORAGE_KEY, JSON.stringify(form));
    } catch {}
  }
  function forgetForm() {
    try {
      localStorage.removeItem(STORAGE_KEY);
    } catch {}
  }

  // The form checks the words by the program's rules, so it starts with the program, which the
  // three-file folder's page cannot load from disk. Whether the program is a file of its own is
  // known once the page is read.
  document.addEventListener("DOMContentLoaded", () => {
    if (!teacherPage) return;
    if (!fromDiskWithoutServer()) {
      programRules.whenReady(start);
      return;
    }
    const form = document.getElementById("teacher-form");
    const why = document.createElement("p");
    why.className = "problem";
    why.textContent = fromDiskMessage;
    form.hidden = true;
    form.before(why);
    document.getElementById("teacher").hidden = false;
  });
})();
