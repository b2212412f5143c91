// Comfort for reading the page around the game, chosen on the teacher's page and passed in a
// pupil's copy as its other options are: "large" for larger text, "plain" for a plainer font
// of the system's own, with wider spacing. The game's picture stays as it is.
const pageComfort = (() => {
  const names = ["large", "plain"];
  const classes = { large: "large-text", plain: "plain-font" };
  if (!teacherPage) {
    for (const name of names) if (pageOptions[name]) document.body.classList.add(classes[name]);
  }

  // The teacher's choices: from the address where it gives any option of the form, else as this
  // browser kept them, until "Clear".
  const boxes = Object.fromEntries(names.map(name => [name, document.getElementById(`comfort-${name}`)]));
  const KEY = "quillabee-teacher-comfort";
  if (teacherPage) {
    const given = parseOptions(gameOptionText());
    let kept = [];
    try {
      kept = JSON.parse(localStorage.getItem(KEY) ?? "[]");
    } catch {}
    for (const name of names) boxes[name].checked = given.has("words") ? given.has(name) : kept.includes?.(name) === true;
    const keep = () => {
      try {
        localStorage.setItem(KEY, JSON.stringify(names.filter(name => boxes[name].checked)));
      } catch {}
    };
    for (const name of names) boxes[name].addEventListener("change", keep);
    document.getElementById("clear").addEventListener("click", () => {
      for (const name of names) boxes[name].checked = false;
      try {
        localStorage.removeItem(KEY);
      } catch {}
    }, true);
  }

  // The options the teacher's choices add to a pupil's link and copy.
  return { parts: () => names.filter(name => boxes[name].checked) };
})();
