// The browser's history of the page's choices: a choice of station, year
// or place is an entry of its own, so that Back and Forward walk the
// choices and restore each; what the page writes of its own accord (the
// address of an opened bookmark, put in the tool's form) replaces the
// entry it stands on.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  // A list steps through its entries as keys are typed or held (2, 0, 2,
  // 8 passes 2025 on the way to 2028): choices of the same control this
  // close together are one choice, the last.
  const kSettle = 1000;
  let last = { control: null, at: -Infinity };

  // query: "?station=RJTT&year=2026", or "" for nothing chosen; control:
  // the control whose choice made it ("station", "year", "place"), or null
  // where no user chose.
  function record(query, control) {
    const h = global.history;
    const target = query || global.location.pathname;
    if (!h || (control && query === global.location.search)) {
      return;
    }
    const now = global.performance.now();
    const push = control != null && !(control === last.control && now - last.at < kSettle);
    last = { control, at: control != null ? now : -Infinity };
    try {
      if (push) {
        h.pushState(null, "", target);
      } else {
        h.replaceState(null, "", target);
      }
    } catch (e) {
      // Some browsers refuse a new address for a page opened from a file.
    }
  }

  // restore() is called with the page's new address after Back or Forward.
  function onReturn(restore) {
    global.addEventListener("popstate", () => restore());
  }

  Minasera.history = { record, onReturn };
})(window);
