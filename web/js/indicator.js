// Choosing a station by its location indicator, as the window's list does
// (mainwindow/indicator_search.h): with the station list focused, letters
// typed less than a second apart spell an indicator, case ignored. Once
// they spell one, the first station with it is chosen. Letters that begin
// no indicator, and every other key, go on to the list's own search on the
// names' first characters.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});
  const kInterval = 1000;

  // stations: the binding's list; choose(index) is called with the list
  // index of the station chosen.
  function attach(select, stations, choose, now) {
    const clock = now || (() => performance.now());
    let typed = "";
    let last = -Infinity;
    const begins = (prefix) => stations.some((s) => s.indicator && s.indicator.startsWith(prefix));
    select.addEventListener("keydown", (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey || !/^[A-Za-z]$/.test(event.key)) {
        return;
      }
      const t = clock();
      if (t - last > kInterval) {
        typed = "";
      }
      last = t;
      const upper = event.key.toUpperCase();
      // A letter that continues no indicator may begin a new one.
      if (begins(typed + upper)) {
        typed += upper;
      } else if (begins(upper)) {
        typed = upper;
      } else {
        typed = "";
        return;
      }
      event.preventDefault();
      const index = stations.findIndex((s) => s.indicator === typed);
      if (index >= 0) {
        typed = "";
        choose(index);
      }
    });
  }

  Minasera.indicator = { attach, kInterval };
})(window);
