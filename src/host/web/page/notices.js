// The notices: lines under the picture, each told once, about what the page was given and
// could not use (an option, a word list, speech or storage that the browser lacks).
const pageNotices = (() => {
  const notices = document.createElement("div");
  notices.id = "notices";
  notices.className = "message";
  notices.setAttribute("role", "status");
  notices.hidden = true;
  (teacherPage ? document.body : document.getElementById("game")).append(notices);
  // Set in the next frame: a change of layout inside the observer's own call would be a loop of
  // resizes, which the browser reports as an error.
  new ResizeObserver(() => requestAnimationFrame(() => {
    const height = `${notices.offsetHeight}px`;
    if (document.body.style.getPropertyValue("--notice-bar") !== height) document.body.style.setProperty("--notice-bar", height);
  })).observe(notices);

  // A line under the picture, each one told once. A few stand there; those after them are
  // only counted, on one more line, so that a long address cannot bury the picture.
  const MOST_NOTICES = 3;
  const told = new Set();
  let untold = null;
  function tell(text) {
    if (told.has(text)) return;
    told.add(text);
    notices.hidden = false;
    if (told.size <= MOST_NOTICES) {
      const line = document.createElement("div");
      line.textContent = text;
      notices.append(line);
      record.notices.push(text);
      return;
    }
    if (untold === null) {
      untold = document.createElement("div");
      notices.append(untold);
    }
    const more = told.size - MOST_NOTICES;
    untold.textContent = `… and ${more} more.`;
  }

  // A notice waits, in order, until the program has started: its text may be a function that
  // makes it then, with the program's rules (a piece of the address quoted).
  function notice(text) {
    programRules.whenReady(() => tell(typeof text === "function" ? text() : text));
  }

  return { notice, hide: () => { notices.hidden = true; } };
})();
