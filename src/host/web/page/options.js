// The game's options in the page's address (or written into a pupil's copy): "speak" or
// "speak=LANG" says the words through the browser's speechSynthesis, "rate=N" at N percent of
// the usual speed, "words=" gives the ten words joined by line feeds, percent-encoded as
// encodeURIComponent makes them, "results" keeps the results, "look-cover-write" has a missed
// word compared and written again, "capitals=free" judges without regard to capitals; options
// are joined by '&'.
// A page made for a school's platform also has "list=NAME" (the list's name, for the results),
// "scorm=1.2" or "scorm=2004" or "kolibri" (page/platform.js), and "pass=N", the pass mark.
// pageOptionText() gives them, from a downloaded copy's own and the address's.
function readPageOptions(text) {
  const options = { speak: false, lang: "", words: null, rate: 100, results: false, lookCoverWrite: false,
                    capitalsFree: false, large: false, plain: false, list: null, scorm: null, kolibri: false,
                    pass: 80 };
  for (const part of text.split("&")) {
    if (part === "") continue;
    const equals = part.indexOf("=");
    const name = equals < 0 ? part : part.slice(0, equals);
    let value = null;
    try {
      value = equals < 0 ? null : decodeURIComponent(part.slice(equals + 1));
    } catch (error) {
      pageNotices.notice(() => `The option "${programRules.quoted(name)}" in the address is not percent-encoded ` +
                               "text; it was not used.");
      continue;
    }
    if (name === "speak") {
      options.speak = true;
      options.lang = value ?? "";
    } else if (name === "words" && value !== null) {
      options.words = value;
    } else if (name === "rate") {
      // The speed of speech in percent of the usual one, as --speak-rate takes it.
      if (/^[0-9]+$/.test(value ?? "") && Number(value) >= 50 && Number(value) <= 200) {
        options.rate = Number(value);
      } else {
        pageNotices.notice(() => `The speed in the address, "${programRules.quoted(part)}", is not a whole ` +
                                 "percent from 50 to 200: the words are said at the usual speed.");
      }
    } else if (name === "results") {
      options.results = true;
    } else if (name === "look-cover-write") {
      options.lookCoverWrite = true;
    } else if (name === "capitals" && (value === "free" || value === "exact")) {
      options.capitalsFree = value === "free";
    } else if (name === "large" || name === "plain") {
      options[name] = true; // comfort for reading (comfort.js)
    } else if (name === "list" && value !== null) {
      options.list = value;
    } else if (name === "scorm" && (value === "1.2" || value === "2004")) {
      options.scorm = value;
    } else if (name === "kolibri") {
      options.kolibri = true;
    } else if (name === "pass" && /^[0-9]{1,3}$/.test(value ?? "") && Number(value) <= 100) {
      options.pass = Number(value);
    } else if (name !== "teacher") {
      pageNotices.notice(() => `The address has an option this page does not know: "${programRules.quoted(part)}".`);
    }
  }
  return options;
}

const pageOptions = readPageOptions(pageOptionText());
