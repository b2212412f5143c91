// The teacher's downloads for a school's platform: "Download for a learning platform" (a SCORM
// package, 1.2 or 2004, with a pass mark) and "Download for Kolibri" (an HTML5 app zip), made
// by the program (package_exports.cpp) of the page as it arrived and the form's options; and
// the pupil's copy, by the same rule. Nothing is sent anywhere: the file is a download.
const teacherPackages = (() => {
  const PUPIL_PAGE = 0;
  const KOLIBRI = 3;

  // The file of `kind` (0 the pupil's page, 1 SCORM 1.2, 2 SCORM 2004, 3 Kolibri) as bytes.
  function make(kind, page, options, listName, passMark = 80) {
    const texts = [page, options, listName].map(text => new TextEncoder().encode(text));
    const at = texts.map(bytes => {
      const where = Module._malloc(Math.max(1, bytes.length));
      Module.HEAPU8.set(bytes, where);
      return where;
    });
    try {
      const made = Module.ccall("quillabee_package_make", "number", Array(8).fill("number"),
                                [kind, at[0], texts[0].length, at[1], texts[1].length, at[2], texts[2].length, passMark]);
      if (made === 0) throw new Error(Module.ccall("quillabee_package_problem", "string", [], []));
      return Module.HEAPU8.slice(made, made + Module.ccall("quillabee_package_size", "number", [], []));
    } finally {
      at.forEach(where => Module._free(where));
    }
  }

  // The buttons, under "Download for a pupil", once the teacher's form has started.
  function attach({ checked, gamePage, listName, problem }) {
    const row = document.createElement("p");
    row.id = "platform-downloads";
    row.innerHTML =
      '<button type="button" id="download-platform">Download for a learning platform</button> ' +
      '<label>as <select id="scorm-version"><option value="1">SCORM 1.2</option>' +
      '<option value="2">SCORM 2004</option></select></label> ' +
      '<label>pass mark <input type="number" id="pass-mark" min="0" max="100" step="1" value="80" ' +
      'style="width: 4em">%</label> ' +
      '<button type="button" id="download-kolibri">Download for Kolibri</button>';
    const note = document.createElement("p");
    note.className = "note";
    note.id = "platform-note";
    note.textContent = "A learning platform (Moodle and most others) takes the zip as a SCORM package and keeps " +
                       "each pupil's score, status and answers; Kolibri takes the other zip as an HTML5 app. " +
                       "The results then go to the school's platform and nowhere else.";
    document.getElementById("download").closest("p").after(row, note);
    const pass = row.querySelector("#pass-mark");

    async function download(kind, button) {
      const made = checked();
      if (made === null) return;
      const mark = Number(pass.value);
      if (!Number.isInteger(mark) || mark < 0 || mark > 100) {
        problem.textContent = "The pass mark is a whole number from 0 to 100.";
        pass.focus();
        return;
      }
      const suffix = kind === KOLIBRI ? "-kolibri.zip" : kind === 1 ? "-scorm12.zip" : "-scorm2004.zip";
      button.disabled = true;
      try {
        const name = listName() || made.file.replace(/^quillabee-|\.html$/g, "");
        downloadFile(make(kind, await gamePage(), made.text, name, mark), "application/zip",
                     made.file.replace(/\.html$/, suffix));
      } catch (error) {
        problem.textContent = "This page cannot make the file here (open quillabee.html, or this " +
                              `page from its web server, and try again): ${error.message}`;
      } finally {
        button.disabled = false;
      }
    }
    const platformButton = row.querySelector("#download-platform");
    const kolibriButton = row.querySelector("#download-kolibri");
    platformButton.addEventListener("click", () => download(Number(row.querySelector("#scorm-version").value), platformButton));
    kolibriButton.addEventListener("click", () => download(KOLIBRI, kolibriButton));
  }

  return { PUPIL_PAGE, make, attach };
})();
