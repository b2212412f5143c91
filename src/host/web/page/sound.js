// Sound: one square wave whose pitch and loudness follow the queue of notes, so that notes
// played legato run into each other as on the desktop. Browsers allow sound only after a
// key or a click; notes queued before that wait and start then.
const pageSound = (() => {
  const LEVEL = 0.25;
  const RAMP_SECONDS = 0.003;
  const audio = {
    context: null, gain: null, wave: null, pending: [], endTime: 0, fadeAt: -1, soundingEnd: -1,
    unavailable: false, // no Web Audio here: the game plays silent
  };

  function startAudio() {
    if (audio.context !== null) {
      if (audio.context.state === "suspended") audio.context.resume();
      return;
    }
    if (audio.unavailable) return;
    try {
      audio.context = new (window.AudioContext || window.webkitAudioContext)();
    } catch (error) {
      console.warn("Quillabee plays without sound:", error);
      audio.unavailable = true;
      audio.pending = [];
      return;
    }
    audio.gain = audio.context.createGain();
    audio.gain.gain.value = 0;
    audio.wave = audio.context.createOscillator();
    audio.wave.type = "square";
    audio.wave.connect(audio.gain).connect(audio.context.destination);
    if (testing) {
      // Tests listen to what is played through an analyser.
      record.analyser = audio.context.createAnalyser();
      record.analyser.fftSize = 8192;
      audio.gain.connect(record.analyser);
    }
    audio.wave.start();
    audio.context.resume();
    const waiting = audio.pending;
    audio.pending = [];
    for (const note of waiting) schedule(...note);
  }

  function sound(kind, hz, soundingSeconds, lengthSeconds) {
    if (spokenWords.holdsNote([kind, hz, soundingSeconds, lengthSeconds])) return;
    if (audio.unavailable) return;
    if (audio.context === null) {
      audio.pending.push([kind, hz, soundingSeconds, lengthSeconds]);
    } else {
      schedule(kind, hz, soundingSeconds, lengthSeconds);
    }
  }

  // kind: 0 tone, 1 pause, 2 bell.
  function schedule(kind, hz, soundingSeconds, lengthSeconds) {
    if (!(lengthSeconds > 0) || !Number.isFinite(lengthSeconds)) return;
    const length = Math.min(lengthSeconds, 3600);
    const gain = audio.gain.gain;
    const start = Math.max(audio.context.currentTime, audio.endTime);
    audio.endTime = start + length;
    const sounding = kind === 2 ? length : Math.min(Math.max(soundingSeconds, 0), length);
    const audible = kind !== 1 && Number.isFinite(hz) && hz > 0 && hz < audio.context.sampleRate / 2;
    if (testing) record.notes.push({ kind, hz, sounding, length, start });
    if (!audible || !(sounding > 0)) return;

    audio.wave.frequency.setValueAtTime(hz, start);
    if (audio.soundingEnd === start && audio.fadeAt > audio.context.currentTime) {
      gain.cancelScheduledValues(audio.fadeAt); // the note before runs straight into this one
      gain.setValueAtTime(LEVEL, start);
    } else {
      gain.setValueAtTime(0, start);
      gain.linearRampToValueAtTime(LEVEL, start + Math.min(RAMP_SECONDS, sounding / 2));
    }
    const stop = start + sounding;
    audio.fadeAt = Math.max(start + Math.min(RAMP_SECONDS, sounding / 2), stop - RAMP_SECONDS);
    gain.setValueAtTime(LEVEL, audio.fadeAt);
    gain.linearRampToValueAtTime(0, Math.max(stop, audio.fadeAt + RAMP_SECONDS / 2));
    audio.soundingEnd = stop;
  }

  function silence() {
    spokenWords.cancel();
    audio.pending = [];
    if (audio.context === null) return;
    const now = audio.context.currentTime;
    const gain = audio.gain.gain;
    if (gain.cancelAndHoldAtTime) {
      gain.cancelAndHoldAtTime(now);
    } else {
      gain.cancelScheduledValues(now);
    }
    gain.linearRampToValueAtTime(0, now + RAMP_SECONDS);
    audio.wave.frequency.cancelScheduledValues(now);
    audio.endTime = 0;
    audio.fadeAt = -1;
    audio.soundingEnd = -1;
  }

  // Only notes on a running clock hold a word back: where the browser opens no sound device
  // (Firefox without a sound server) the context stays suspended and its notes are never heard.
  function secondsUntilNotesEnd() {
    if (audio.context === null || audio.context.state !== "running") return 0;
    return Math.max(0, audio.endTime - audio.context.currentTime);
  }

  record.audio = () => ({ state: audio.context?.state ?? "not started", pending: audio.pending.length });
  return { start: startAudio, play: sound, silence, secondsUntilNotesEnd,
           currentTime: () => audio.context?.currentTime ?? null };
})();
