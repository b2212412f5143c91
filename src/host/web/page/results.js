// Results kept in this browser (#results): the finished tests as the text of a results file,
// the same CSV the desktop game writes, in the page's own storage. Chromium gives every page
// opened from disk one storage and Firefox each file its own, so the key names the page; a page
// made for a platform names its list (list=), and keeps its results under that name wherever
// it runs, so that next week's version of the list keeps them too.
// Reading results files and making the report are the program's: the page calls them.
const quillabeeResults = (() => {
  const key = pageOptions.list !== null ? "quillabee-results:list:" + pageOptions.list
                                        : "quillabee-results:" + location.pathname;
  const wanted = !teacherPage && quillabee.resultsWanted();
  const record = quillabee.record;
  let storage = null;
  try {
    storage = window.localStorage;
    storage.getItem(key);
  } catch {
    storage = null; // storage turned off, or a browser that gives a page from disk none
  }
  let kept = null; // this page's results text as last made here, kept or not
  let keeping = storage !== null; // false once the stored text was found unreadable
  let pupil = "";
  const saveButton = document.getElementById("save-results");
  const seeButton = document.getElementById("see-results");
  const note = document.getElementById("results-note");
  const view = document.getElementById("report-view");
  // The report's frame runs no script (its sandbox allows none). It keeps the page's origin, so
  // that the browser draws and hit-tests it with the page, in one process: a tap just after the
  // report is closed then never lands in a frame that is no longer there.
  const frame = document.getElementById("report-frame");

  if (wanted) {
    saveButton.hidden = !quillabeePlatform.downloadsWork();
    document.getElementById("report-save").hidden = !quillabeePlatform.downloadsWork();
    seeButton.hidden = false;
    note.hidden = false;
    note.textContent = "The results are kept in this browser.";
    if (storage === null) {
      quillabee.notice("This browser keeps no results for this page: save them with " +
                       "\u201cSave the results\u201d when the game is over.");
      note.textContent = "This browser keeps no results: save them.";
    }
  }

  // The results text kept for this page, "" for none.
  function stored() {
    if (!keeping) return kept ?? "";
    try {
      return storage.getItem(key) ?? "";
    } catch {
      return kept ?? "";
    }
  }

  // The program found the kept text unreadable: it is left as it stands, and this visit's
  // results go only to "Save the results".
  function unreadable(why) {
    keeping = false;
    quillabee.notice(`The results kept in this browser cannot be read (${why}); they are left as they ` +
                     "are, and this game's results can only be saved with \u201cSave the results\u201d.");
    note.textContent = "These results are not kept in this browser: save them.";
  }

  // One finished test: the kept text with its rows added, which the program makes from the kept
  // text read anew just before, so that another tab's tests are not lost.
  function keep(text, name) {
    kept = text;
    pupil = name;
    if (!keeping) return;
    try {
      storage.setItem(key, kept);
    } catch (error) {
      keeping = false;
      quillabee.notice(`This browser did not keep the results (${error.name}): save them with ` +
                       "\u201cSave the results\u201d.");
      note.textContent = "These results are not kept in this browser: save them.";
    }
  }

  const pad = (number, width = 2) => String(number).padStart(width, "0");
  // The local date and time, for the rows and for the words due today.
  function clock() {
    const now = new Date();
    return {
      date: `${pad(now.getFullYear(), 4)}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`,
      secondsOfDay: now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds(),
      offsetMinutes: -now.getTimezoneOffset(),
    };
  }

  // The most bytes of results the program reads, as the desktop's report does.
  const mostBytes = () => Module.ccall("quillabee_results_most_bytes", "number", [], []);

  // The report of results files [{ name, bytes }]: { html } or { error } naming the file and line.
  function report(files) {
    Module.ccall("quillabee_report_clear", null, [], []);
    for (const { name, bytes } of files) {
      if (bytes.length > mostBytes()) return { error: `${name}: larger than ${mostBytes()} bytes, too large to be a results file` };
      const at = Module._malloc(Math.max(1, bytes.length));
      Module.HEAPU8.set(bytes, at);
      const problem = Module.ccall("quillabee_report_add", "string", ["string", "number", "number"],
                                   [name, at, bytes.length]);
      Module._free(at);
      if (problem !== "") return { error: problem };
    }
    return { html: Module.ccall("quillabee_report_html", "string", ["string"], [clock().date]) };
  }

  // The report over the page, in a frame that runs no script; it is saved as a file to print.
  function show(html, title) {
    frame.srcdoc = html;
    record.report = html;
    document.getElementById("report-title").textContent = title;
    document.getElementById("report-save").onclick = () => downloadFile(html, "text/html", "quillabee-report.html");
    pageAccess.openDialog(view, document.getElementById("report-close"), closeReport);
  }
  function closeReport() {
    pageAccess.closeDialog(view);
    frame.srcdoc = "";
  }
  document.getElementById("report-close").addEventListener("click", closeReport);

  // What the buttons give: once a pupil has played here, that pupil's rows alone (others may
  // play on this device too); before, all that this browser keeps.
  function pupilText() {
    const text = stored();
    if (pupil === "" || text === "") return text;
    const bytes = new TextEncoder().encode(text);
    const at = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, at);
    const own = Module.ccall("quillabee_results_of_pupil", "number", ["number", "number", "string"],
                             [at, bytes.length, pupil]);
    Module._free(at);
    // Decoded with its byte-order mark kept, which UTF8ToString would drop.
    const end = Module.HEAPU8.indexOf(0, own);
    const ownText = new TextDecoder("utf-8", { ignoreBOM: true }).decode(Module.HEAPU8.slice(own, end));
    return ownText === "" ? text : ownText;
  }

  saveButton.addEventListener("click", () => {
    const text = pupilText();
    if (text === "") {
      note.textContent = "No test has been finished yet.";
      return;
    }
    downloadFile(text, "text/csv", pupil ? `quillabee-results-${fileStem(pupil) || "pupil"}.csv` : "quillabee-results.csv");
  });
  seeButton.addEventListener("click", () => {
    const text = pupilText();
    if (text === "") {
      note.textContent = "No test has been finished yet.";
      return;
    }
    const made = report([{ name: "the results kept in this browser", bytes: new TextEncoder().encode(text) }]);
    if (made.error) note.textContent = made.error;
    else show(made.html, "The results kept in this browser");
  });

  // "Look at results" on the teacher's page: files or a folder, read here, sent nowhere. Of a
  // folder, the program takes what quillabee-report takes of one: the .csv files directly in
  // it that begin with the results header, in the order of their names.
  const files = document.getElementById("results-files");
  const folder = document.getElementById("results-folder");
  const filesProblem = document.getElementById("results-problem");
  const bytesOf = async (blob) => new Uint8Array(await blob.arrayBuffer());
  function folderTakes(path, start) {
    const at = Module._malloc(Math.max(1, start.length));
    Module.HEAPU8.set(start, at);
    const taken = Module.ccall("quillabee_report_folder_takes", "number", ["string", "number", "number"],
                               [path, at, start.length]);
    Module._free(at);
    return taken === 1;
  }
  async function resultsOfFolder(chosen) {
    const headerBytes = Module.ccall("quillabee_report_header_bytes", "number", [], []);
    const taken = [];
    for (const file of chosen) {
      if (folderTakes(file.webkitRelativePath || file.name, await bytesOf(file.slice(0, headerBytes)))) taken.push(file);
    }
    return taken.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  }
  async function lookAt(input, fromFolder) {
    filesProblem.textContent = "";
    let chosen = [...input.files];
    if (chosen.length === 0) return;
    if (!programRules.ready() && fromDiskWithoutServer()) {
      filesProblem.textContent = fromDiskMessage;
      return;
    }
    programRules.whenReady(async () => {
      try {
        if (fromFolder) {
          const folderName = (chosen[0].webkitRelativePath || "").split("/")[0] || "the folder";
          chosen = await resultsOfFolder(chosen);
          if (chosen.length === 0) {
            filesProblem.textContent = `${folderName} holds no results file (a .csv file whose first line is the results header).`;
            return;
          }
        }
        const tooLarge = chosen.find(file => file.size > mostBytes());
        if (tooLarge) {
          filesProblem.textContent = `${tooLarge.name}: larger than ${mostBytes()} bytes, too large to be a results file.`;
          return;
        }
        const read = await Promise.all(chosen.map(async file => ({ name: file.name, bytes: await bytesOf(file) })));
        const made = report(read);
        if (made.error) filesProblem.textContent = made.error;
        else show(made.html, chosen.length === 1 ? chosen[0].name : `${chosen.length} results files`);
      } catch (error) {
        filesProblem.textContent = `The files could not be read: ${error.message}`;
      }
    });
  }
  files.addEventListener("change", () => lookAt(files, false));
  folder.addEventListener("change", () => lookAt(folder, true));

  // The page's file name: a list given in its address goes by it in the results, or by the
  // name the page was made with.
  const fileName = () => pageOptions.list ?? decodeOr(location.pathname.split("/").pop());

  record.results = () => stored();
  return { wanted: () => wanted, stored: () => (wanted ? stored() : null), keep, unreadable, clock,
           fileName };
})();
