// Words said through speechSynthesis, one at a time in the queue of notes: a word waits for
// the notes queued before it, and notes queued while a word waits or is said follow it.
record.spoken = [];
const spokenWords = (() => {
  const synthesis = window.speechSynthesis && typeof window.SpeechSynthesisUtterance === "function"
    ? window.speechSynthesis : null;
  const on = pageOptions.speak && synthesis !== null;
  const lang = pageOptions.lang || navigator.language || "en";
  const waiting = []; // words and notes behind the word being said
  let busy = false;
  let timer = null;
  let repeatKey = false;
  let spokeOnce = false; // a word has been said: a later failure is no news
  const cannotSpeak = "This browser cannot speak the words: the test goes on without them.";
  if (pageOptions.speak && synthesis === null) pageNotices.notice(cannotSpeak);
  // "Say it again" does what F5 does, where F5 does something: on a row of its own under the
  // picture (room kept for it, so that it covers nothing), or among the touch buttons. Once the
  // browser is found unable to speak it stays off.
  const sayAgain = document.getElementById("say-again");
  let mute = false;
  if (on) {
    sayAgain.hidden = false;
    sayAgain.disabled = true;
    if (!touch) {
      const row = document.createElement("div");
      row.id = "say-row";
      row.append(sayAgain);
      document.getElementById("screen").after(row);
      document.body.classList.add("say-row");
    }
  }

  // A voice whose language begins with the one asked for; none lets the browser choose,
  // and a voice list that is empty or not loaded yet still gets the language.
  function voiceFor(language) {
    const wanted = language.toLowerCase().replace("_", "-");
    return synthesis.getVoices().find(voice => voice.lang.toLowerCase().replace("_", "-").startsWith(wanted))
      ?? null;
  }

  function startWord(text) {
    busy = true;
    const afterNotesSeconds = pageSound.secondsUntilNotesEnd();
    timer = setTimeout(() => {
      timer = null;
      const utterance = new SpeechSynthesisUtterance(text);
      utterance.lang = lang;
      utterance.rate = pageOptions.rate / 100;
      const voice = voiceFor(lang);
      if (voice !== null) utterance.voice = voice;
      // A word that ends in an error lets the game go on as one that ended well; so does
      // one the browser never reports on.
      let done = false;
      const finish = () => {
        if (done) return;
        done = true;
        clearTimeout(guard);
        next(utterance);
      };
      const guard = setTimeout(finish, 5000 + 200 * text.length);
      utterance.onend = () => {
        spokeOnce = true;
        finish();
      };
      // A browser without a voice fails every word: that is told once, and the game goes on.
      utterance.onerror = event => {
        if (!spokeOnce && !["interrupted", "canceled"].includes(event.error)) {
          pageNotices.notice(cannotSpeak);
          mute = true;
          sayAgain.disabled = true;
        }
        finish();
      };
      current = utterance;
      record.spoken.push({ text, lang: utterance.lang, rate: utterance.rate, voice: voice?.name ?? null,
                           audioTime: pageSound.currentTime(), afterNotesSeconds });
      synthesis.speak(utterance);
    }, afterNotesSeconds * 1000);
  }

  let current = null;
  function next(finished) {
    if (finished !== current) return;
    current = null;
    busy = false;
    while (waiting.length > 0 && !busy) {
      const item = waiting.shift();
      if (typeof item === "string") startWord(item);
      else pageSound.play(...item);
    }
  }

  return {
    say(text) {
      if (!on) return;
      if (busy) waiting.push(text);
      else startWord(text);
    },
    // True when a note must wait behind a word, and so was kept.
    holdsNote(note) {
      if (!busy) return false;
      waiting.push(note);
      return true;
    },
    cancel() {
      waiting.length = 0;
      if (timer !== null) clearTimeout(timer);
      timer = null;
      current = null;
      busy = false;
      if (on) synthesis.cancel();
    },
    wantsF5() {
      return on && repeatKey;
    },
    setRepeatKey(wanted) {
      repeatKey = wanted;
      sayAgain.disabled = mute || !(on && wanted);
    },
    // Words still to be said or being said.
    speaking() {
      return busy || waiting.some(item => typeof item === "string");
    },
  };
})();
