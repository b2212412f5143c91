// The page half of the web host: the canvas, the keyboard, the touch buttons and the waits,
// with the sound (sound.js), the spoken words (speech.js) and the notices (notices.js) it
// hands on. The program calls the functions of `quillabee`; tests read `quillabee.record`.
const quillabee = (() => {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false, willReadFrequently: testing });
  const field = document.getElementById("keyboard");
  const status = document.getElementById("status");
  const over = document.getElementById("over");
  const again = document.getElementById("again");
  let image = null;
  let finished = false;
  let endedMs = 0;
  let waiting = null; // what the game waits for at its last hold: "waitAnyKey", "readLine" ...

  // A device without a physical keyboard gets touch buttons and the hidden field that brings
  // up the on-screen keyboard.
  if (touch) {
    document.body.classList.add("touch");
    const bar = document.getElementById("touch-bar");
    const controls = document.createElement("div"); // a second row
    controls.style.flexBasis = "100%";
    for (const control of [document.getElementById("fullscreen"), document.getElementById("for-teachers")]) {
      control.classList.add("small");
      controls.append(control, " ");
    }
    controls.style.textAlign = "center";
    bar.append(controls);
  }
  const focusTarget = () => (touch ? field : canvas);
  // The page for teachers starts from the words and speech this page was given.
  const given = gameOptionText();
  const teacherLink = document.getElementById("for-teachers");
  teacherLink.href = "#teacher" + (given === "" ? "" : "&" + given);
  // The words are kept from the pupil: a page given its words (a pupil's copy, or a link with
  // them) has no link to the teacher's page, and none shows while a test runs. #teacher typed
  // into the address still opens the form.
  const pupilCopy = parseOptions(given).has("words");
  let testRunning = false;
  function setTestRunning(running) {
    testRunning = running;
    teacherLink.hidden = pupilCopy || running;
  }
  setTestRunning(false);
  // Leaving while a test runs loses it, so the browser asks first.
  window.addEventListener("beforeunload", event => {
    if (!testRunning || !quillabeePlatform.leavePromptWorks()) return;
    event.preventDefault();
    event.returnValue = "";
  });

  function show(rgba, width, height) {
    if (image === null || image.width !== width || image.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
      fitRendering();
    }
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
    if (record.firstFrameMs === null) {
      record.firstFrameMs = performance.now();
      status.hidden = true;
    }
  }

  // Sharp pixels where the picture is shown at least at its own size; smooth scaling where it
  // is shown smaller, since dropping whole columns of pixels breaks letters apart.
  function fitRendering() {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const smaller = box.width * ratio < canvas.width - 0.5 || box.height * ratio < canvas.height - 0.5;
    canvas.classList.toggle("smooth", smaller);
  }
  new ResizeObserver(fitRendering).observe(canvas);
  matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener?.("change", fitRendering);

  // The link for teachers goes under the picture where there is room for it, and else into
  // the corner with the full-screen button.
  const below = document.getElementById("below");
  function placeLinks() {
    if (touch) return;
    const link = document.getElementById("for-teachers");
    const bottom = Math.max(canvas.getBoundingClientRect().bottom, over.hidden ? 0 : over.getBoundingClientRect().bottom);
    const room = window.innerHeight - bottom >= 44;
    if (room && link.parentElement !== below) below.append(link);
    else if (!room && link.parentElement === below) document.getElementById("corner").prepend(link);
  }
  new ResizeObserver(placeLinks).observe(document.body);

  // The visible height, which shrinks where an on-screen keyboard covers part of the window.
  function fitHeight() {
    const height = window.visualViewport?.height;
    if (height) document.body.style.setProperty("--vh", `${height}px`);
    if (!teacherPage && (window.scrollX !== 0 || window.scrollY !== 0)) window.scrollTo(0, 0);
  }
  window.visualViewport?.addEventListener("resize", fitHeight);
  window.addEventListener("resize", fitHeight);
  window.addEventListener("scroll", fitHeight);
  fitHeight();

  // Keys wait here until the program takes them, so nothing typed ahead is lost.
  const keys = [];
  let wake = null;

  function push(code) {
    keys.push(code);
    if (waiting === "waitAnyKey") waiting = null;
    if (wake !== null) wake();
  }

  function nextKey() {
    return keys.length > 0 ? keys.shift() : -1;
  }

  // Resolves after `ms` milliseconds (never, if negative) or at the next key.
  function sleep(ms) {
    if (keys.length > 0) return Promise.resolve();
    return new Promise(resolve => {
      let timer = null;
      wake = () => {
        if (timer !== null) clearTimeout(timer);
        wake = null;
        resolve();
      };
      if (ms >= 0) timer = setTimeout(wake, ms);
    });
  }

  const SCAN_BASE = 0x200000;
  const BREAK = 0x300000;
  const FULL_SCREEN = "full screen";
  const controlKeys = new Map([["Enter", 13], ["Backspace", 8], ["Tab", 9], ["Escape", 27]]);
  const scanKeys = new Map([["Home", 71], ["ArrowUp", 72], ["ArrowLeft", 75], ["ArrowRight", 77],
                            ["End", 79], ["ArrowDown", 80], ["Insert", 82], ["Delete", 83]]);

  // What a key press means to the game, or null for a key the browser keeps.
  function meaning(event) {
    const ctrl = event.ctrlKey && !event.altKey; // Ctrl with Alt is AltGr, which types characters
    if ((event.altKey && event.key === "Enter") || event.key === "F11") return FULL_SCREEN;
    if (event.ctrlKey && ["Pause", "Cancel"].includes(event.key)) return BREAK;
    if (event.ctrlKey && ["Pause", "ScrollLock"].includes(event.code)) return BREAK;
    if (ctrl && (event.key === "c" || event.key === "C")) return 3;
    if (controlKeys.has(event.key)) return controlKeys.get(event.key);
    if (scanKeys.has(event.key)) return SCAN_BASE + scanKeys.get(event.key);
    if (event.key === "F5" && !ctrl && spokenWords.wantsF5()) return SCAN_BASE + 63;
    if (ctrl || event.metaKey) return null;
    const characters = [...event.key];
    return characters.length === 1 ? characters[0].codePointAt(0) : null;
  }

  window.addEventListener("keydown", event => {
    if (teacherPage) return;
    if (finished) {
      playAgainByKey(event);
      return;
    }
    pageSound.start();
    hideCorner();
    // A dead key or an input method composes its character in the hidden field, which
    // hands it over when it is done.
    if (event.isComposing || event.keyCode === 229 || event.key === "Dead" || event.key === "Process") {
      if (document.activeElement !== field) field.focus({ preventScroll: true });
      return;
    }
    const code = meaning(event);
    if (code === null) return;
    event.preventDefault();
    if (code === FULL_SCREEN) {
      if (!event.repeat) toggleFullScreen();
    } else {
      push(code);
    }
  });

  // The hidden field: what an on-screen keyboard or an input method types arrives here as
  // input events. Each character is handed to the game and the field is emptied, so nothing
  // builds up in it; Backspace and Enter come as their input types or as key presses.
  function typeCharacters(text) {
    for (const character of text.normalize("NFC")) {
      if (character === "\n" || character === "\r") push(13);
      else push(character.codePointAt(0));
    }
  }
  field.addEventListener("beforeinput", event => {
    if (finished || teacherPage || event.isComposing) return;
    const type = event.inputType;
    let code = null;
    if (type === "deleteContentBackward") code = 8;
    else if (type === "deleteContentForward") code = SCAN_BASE + 83;
    else if (type === "insertLineBreak" || type === "insertParagraph") code = 13;
    else if (type === "insertText" && event.data) code = event.data;
    if (code === null) return;
    event.preventDefault();
    if (!event.defaultPrevented) return; // the input event that follows hands it over
    pageSound.start();
    if (typeof code === "string") typeCharacters(code);
    else push(code);
  });
  function takeField() {
    const { deleted, added } = pageAccess.takeTyped();
    if (!finished && !teacherPage && (deleted > 0 || added !== "")) {
      pageSound.start();
      for (let i = 0; i < deleted; ++i) push(8);
      typeCharacters(added);
    }
  }
  field.addEventListener("input", event => {
    if (!event.isComposing) takeField();
  });
  field.addEventListener("compositionend", takeField);

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
    focusTarget().focus({ preventScroll: true });
  }

  // The corner's controls show while the mouse moves, and go when it rests or a key is typed.
  const corner = document.getElementById("corner");
  let cornerTimer = null;
  function hideCorner() {
    corner.classList.remove("shown");
  }
  document.addEventListener("mousemove", () => {
    corner.classList.add("shown");
    clearTimeout(cornerTimer);
    cornerTimer = setTimeout(hideCorner, 2500);
  });

  const fullScreenButton = document.getElementById("fullscreen");
  fullScreenButton.addEventListener("click", toggleFullScreen);
  if (document.fullscreenEnabled === false) fullScreenButton.hidden = true; // an iPhone, a frame that forbids it
  // The touch keys act as they are pressed, as keys do, in order with what is typed.
  for (const button of document.querySelectorAll("#touch-bar [data-key]")) {
    button.addEventListener("pointerdown", event => {
      if (finished || !event.isPrimary) return;
      pageSound.start();
      push(Number(button.dataset.key));
    });
  }
  // "Say it again" is F5, taken only at the moments F5 is, so that it never answers a wait
  // for any key. A press acts as it is made, as the touch keys do; a click without a pointer
  // (the keyboard, assistive technology) counts too.
  const sayAgainButton = document.getElementById("say-again");
  const pressSayAgain = () => {
    if (finished || !spokenWords.wantsF5()) return;
    pageSound.start();
    push(SCAN_BASE + 63);
  };
  sayAgainButton.addEventListener("pointerdown", event => { if (event.isPrimary) pressSayAgain(); });
  sayAgainButton.addEventListener("click", event => { if (event.detail === 0) pressSayAgain(); });
  document.getElementById("show-keyboard").addEventListener("click", () => field.focus({ preventScroll: true }));

  // A press on the picture (or anywhere around it) keeps the keyboard's focus where the game
  // reads it, and counts as a key where the game waits for any key, so that a pupil without a
  // keyboard is never stuck. Buttons keep the focus where it is, so the on-screen keyboard
  // stays up.
  document.addEventListener("pointerdown", event => {
    if (teacherPage || event.target.closest("a, input, select, textarea, details")) return;
    pageSound.start();
    event.preventDefault();
    if (event.target.closest("button")) return;
    focusTarget().focus({ preventScroll: true });
    if (!finished && event.isPrimary && waiting === "waitAnyKey" && keys.length === 0) push(13);
  });
  // Browsers bring up an on-screen keyboard only for a focus given at the end of a tap.
  document.addEventListener("click", event => {
    if (touch && !teacherPage && !finished && !event.target.closest("a, input, select, textarea, details, button")) {
      field.focus({ preventScroll: true });
    }
  });

  // Only a deliberate press plays again: a click or a tap, or a key pressed (not held) at
  // least a second after the end, so that a held Enter or one typed just too late does not
  // throw the final picture away.
  const AGAIN_AFTER_MS = 1000;
  // A click from the pointer has a detail (the count of clicks). Enter and Space are taken
  // below and make no click; a click without detail (from assistive technology) counts once
  // the second has passed.
  again.addEventListener("click", event => {
    if (event.detail > 0 || performance.now() - endedMs >= AGAIN_AFTER_MS) location.reload();
  });
  // Any key plays again but those that only change another (Shift, Ctrl ...), Tab, which moves
  // between the page's controls, and the browser's own keys (F1 to F12, with Ctrl, Alt or Meta).
  const notPlayKeys = new Set(["Tab", "Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock", "Fn",
                               "Unidentified"]);
  // A control with the focus keeps Enter and Space, which press it; a dialog open over the game
  // keeps every key.
  function playAgainByKey(event) {
    if (pageAccess.dialogOpen()) return;
    if ((event.key === "Enter" || event.key === " ") && event.target.closest?.("button, a, input, select, textarea, summary")) {
      return;
    }
    if (notPlayKeys.has(event.key) || /^F[0-9]+$/.test(event.key) || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    event.preventDefault();
    if (!event.repeat && performance.now() - endedMs >= AGAIN_AFTER_MS) location.reload();
  }

  // At each point where the program waits, tests find what a headless dump would hold.
  function hold(what, text) {
    if (record.firstHoldMs === null) record.firstHoldMs = performance.now();
    waiting = what;
    // A test runs from its first spelling prompt to the menu after its review.
    if (/Spell word [0-9]+ \(/.test(text)) setTestRunning(true);
    else if (what === "readInteger") setTestRunning(false);
    if (touch && (what === "readLine" || what === "readInteger") && document.activeElement !== field) {
      field.focus({ preventScroll: true });
    }
    if (!testing) return;
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    record.holds.push({ what, text, ms: performance.now(), width: canvas.width, height: canvas.height, pixels });
  }

  function ended(exitCode) {
    record.exitCode = exitCode;
    finished = true;
    endedMs = performance.now();
    record.endedMs = endedMs;
    waiting = null;
    setTestRunning(false);
    pageSound.silence();
    pageNotices.hide();
    document.body.classList.add("finished");
    over.hidden = false;
    placeLinks();
    again.focus();
  }

  // When the game cannot start or go on: a line in a user's words, and the technical detail
  // behind a "Details" toggle. The first line given stays; later detail is added below it.
  const statusText = document.getElementById("status-text");
  const statusDetails = document.getElementById("status-details");
  const statusDetailText = document.getElementById("status-detail-text");
  let failed = false;
  function fail(summary, detail) {
    if (!failed) statusText.textContent = summary;
    failed = true;
    if (detail) {
      statusDetailText.textContent += (statusDetailText.textContent ? "\n" : "") + detail;
      statusDetails.hidden = false;
    }
    status.hidden = false;
  }

  if (teacherPage) {
    document.documentElement.classList.add("teacher");
    document.body.classList.add("teacher");
    status.hidden = true;
  } else {
    focusTarget().focus({ preventScroll: true });
  }
  // The words the game took from the list, for the tests.
  function wordsTaken(text) {
    record.words = text.split("\n");
  }

  return { show, nextKey, sleep, sound: pageSound.play, silence: pageSound.silence, hold, ended, fail,
           started: () => record.firstFrameMs !== null, record,
           speak: text => spokenWords.say(text), repeatKeyWanted: wanted => spokenWords.setRepeatKey(wanted),
           speaking: () => spokenWords.speaking(), wordList: () => pageOptions.words, wordsTaken,
           notice: pageNotices.notice, resultsWanted: () => pageOptions.results,
           lookCoverWrite: () => pageOptions.lookCoverWrite, capitalsFree: () => pageOptions.capitalsFree,
           announce: pageAccess.announce, typed: pageAccess.typed };
})();
