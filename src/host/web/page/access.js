// What assistive technology is told of the game: the words the program finds new on the screen
// at each hold go into a live region (the program decides what they are; the page only shows
// them), the line being typed stands in the text field the keys type into, and a dialog over
// the game leaves the rest of the page inert while it is open.
record.said = [];
const pageAccess = (() => {
  const region = document.getElementById("said");
  const field = document.getElementById("keyboard");
  let echoed = ""; // the line the field holds as the program last gave it

  // Each announcement replaces the last, one paragraph a line, so that a reader says only it.
  function announce(text) {
    record.said.push({ text, hold: record.holds.length });
    const lines = text.split("\n").map(line => {
      const paragraph = document.createElement("p");
      paragraph.textContent = line;
      return paragraph;
    });
    region.replaceChildren(...lines);
  }

  // The field shows the line typed so far, its caret at the end; what an input method is still
  // composing there is left alone.
  let composing = false;
  field.addEventListener("compositionstart", () => { composing = true; });
  field.addEventListener("compositionend", () => { composing = false; });
  function typed(line) {
    echoed = line;
    if (composing) return;
    field.value = line;
    field.setSelectionRange(line.length, line.length);
  }
  // What was typed into the field since the echoed line: the characters taken off its end, then
  // those added (an on-screen keyboard may edit the field itself rather than send keys).
  function takeTyped() {
    const value = field.value;
    let same = 0;
    while (same < value.length && same < echoed.length && value[same] === echoed[same]) ++same;
    field.value = echoed;
    return { deleted: echoed.length - same, added: value.slice(same) };
  }

  // A dialog over the page: everything else is inert until it closes, Escape closes it, and
  // the focus goes back where it was.
  let opener = null;
  let closeOpen = null;
  function openDialog(dialog, focus, close) {
    opener = document.activeElement;
    closeOpen = close;
    for (const element of document.body.children) {
      if (element !== dialog && element.tagName !== "SCRIPT") element.inert = true;
    }
    dialog.hidden = false;
    focus.focus();
  }
  function closeDialog(dialog) {
    dialog.hidden = true;
    closeOpen = null;
    for (const element of document.body.children) element.inert = false;
    opener?.focus({ preventScroll: true });
    opener = null;
  }
  document.addEventListener("keydown", event => {
    if (closeOpen !== null && event.key === "Escape") {
      event.preventDefault();
      event.stopImmediatePropagation();
      closeOpen();
    }
  }, true);

  // The touch buttons keep as much room under the picture as they take, however many rows
  // they wrap into; beside the picture (a short landscape window) they keep none.
  const bar = document.getElementById("touch-bar");
  const beside = matchMedia("(orientation: landscape) and (max-height: 500px)");
  new ResizeObserver(() => requestAnimationFrame(() => {
    if (!document.body.classList.contains("touch") || beside.matches) {
      document.body.style.removeProperty("--touch-bar");
      return;
    }
    const height = `${bar.offsetHeight}px`;
    if (document.body.style.getPropertyValue("--touch-bar") !== height) document.body.style.setProperty("--touch-bar", height);
  })).observe(bar);

  return { announce, typed, takeTyped, openDialog, closeDialog, dialogOpen: () => closeOpen !== null };
})();
