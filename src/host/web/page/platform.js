// The school's platform, for a page made for one (page/options.js: "scorm=1.2", "scorm=2004",
// "kolibri"): its SCORM run-time found in this window's parents or opener, opened at once, told
// of each finished test (the program gives the values, page_platform.cpp) and finished on
// leaving. The page talks to nothing but that run-time's own API; without one it plays alone.
// Kolibri runs the page in a frame that allows no downloads and no questions: the page offers
// neither there, nor in any frame whose sandbox leaves them out.
const quillabeePlatform = (() => {
  const wanted = teacherPage ? null : pageOptions.scorm ?? (pageOptions.kolibri ? "kolibri" : null);
  const is2004 = wanted === "2004";
  const kinds = { "1.2": 1, "2004": 2, kolibri: 3 };
  const MOST_WINDOWS = 10;

  // The run-time object `name` in this window or one of its parents, or in those of the window
  // that opened it; windows of another origin are passed over.
  function findApi(name) {
    const lookUp = start => {
      let win = start;
      for (let depth = 0; win && depth < MOST_WINDOWS; ++depth) {
        try {
          if (win[name]) return win[name];
        } catch {}
        if (win.parent === win) break;
        win = win.parent;
      }
      return null;
    };
    let found = lookUp(window);
    try {
      found ??= window.opener ? lookUp(window.opener) : null;
    } catch {}
    return found ?? null;
  }

  const api = wanted ? findApi(is2004 ? "API_1484_11" : "API") : null;
  const call = (name1p2, name2004, ...args) => String(api[is2004 ? name2004 : name1p2](...args));
  const get = element => call("LMSGetValue", "GetValue", element);
  const set = (element, value) => call("LMSSetValue", "SetValue", element, value) === "true";
  const platformRecord = testing ? (record.platform = { sent: [], refused: [] }) : null;
  let open = false;
  let suspend = "";
  let finalReported = false;
  let interactions = 0;
  const startedMs = performance.now();
  if (api) {
    try {
      open = call("LMSInitialize", "Initialize", "") === "true";
      if (open) {
        suspend = get("cmi.suspend_data");
        const status = get(is2004 ? "cmi.completion_status" : "cmi.core.lesson_status");
        finalReported = is2004 ? status === "completed" : ["passed", "failed", "completed"].includes(status);
        interactions = Number(get("cmi.interactions._count")) || 0;
      }
    } catch {
      open = false;
    }
    if (!open) pageNotices.notice("The learning platform did not open this page's session: the results go nowhere.");
  } else if (wanted && wanted !== "kolibri") {
    pageNotices.notice("This page was made for a learning platform, but none is here: it plays alone, and its " +
                       "results go nowhere.");
  }

  // Sets the values of one finished test and the schedule, and commits them.
  function send(valuesJson, suspendData) {
    if (!open) return;
    for (const [element, value] of [...JSON.parse(valuesJson), ["cmi.suspend_data", suspendData]]) {
      if (!set(element, value)) platformRecord?.refused.push([element, value, call("LMSGetLastError", "GetLastError")]);
    }
    call("LMSCommit", "Commit", "");
    platformRecord?.sent.push({ values: JSON.parse(valuesJson), suspendData });
  }

  // On leaving: the session's time, exit "suspend", then the session finished.
  let finished = false;
  function leave() {
    if (!open || finished) return;
    finished = true;
    try {
      if (programRules.ready()) {
        const seconds = (performance.now() - startedMs) / 1000;
        const values = Module.ccall("quillabee_platform_leaving", "string", ["number", "number"], [kinds[wanted], seconds]);
        for (const [element, value] of JSON.parse(values)) set(element, value);
      }
      call("LMSFinish", "Terminate", "");
    } catch {}
  }
  window.addEventListener("pagehide", leave);

  // A frame whose sandbox leaves out `token` (allow-downloads, allow-modals), where it can be seen.
  function frameLacks(token) {
    try {
      const frame = window.frameElement;
      return frame !== null && frame.hasAttribute("sandbox") && !frame.sandbox.contains(token);
    } catch {
      return false;
    }
  }
  const downloads = !pageOptions.kolibri && !frameLacks("allow-downloads");
  const leavePrompt = !pageOptions.kolibri && !frameLacks("allow-modals");

  return {
    kind: () => (open ? kinds[wanted] : 0),
    suspendData: () => suspend,
    finalReported: () => finalReported,
    interactions: () => interactions,
    passMark: () => pageOptions.pass,
    send,
    downloadsWork: () => downloads,
    leavePromptWorks: () => leavePrompt,
  };
})();
