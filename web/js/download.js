// The shown year as a file: the CSV the core writes, byte for byte that of
// minasera-table --bom (js/core.js, web/binding.h), saved under the name the
// core gives it. Nothing here makes a byte of it.
(function (global) {
  "use strict";
  const M = (global.Minasera = global.Minasera || {});

  // The address of the file last saved: kept until the next save, as a
  // browser may still be reading it after the click returns.
  let lastUrl = null;

  // The core's CSV of choice ({station} or {at, zone}) for the year of
  // yearText, saved by a link the browser downloads; the core's refusal
  // where it gives no CSV.
  function saveCsv(doc, core, choice, yearText) {
    const answer = choice.station != null
      ? core.stationCsv(choice.station, yearText)
      : core.placeCsv(choice.at, yearText, choice.zone || "");
    if (!answer.ok) {
      return answer;
    }
    if (lastUrl !== null) {
      URL.revokeObjectURL(lastUrl);
    }
    // A string goes into a Blob as UTF-8, so the byte order mark the core
    // writes (U+FEFF) leaves as EF BB BF.
    lastUrl = URL.createObjectURL(new Blob([answer.csv], { type: "text/csv;charset=utf-8" }));
    const link = doc.createElement("a");
    link.href = lastUrl;
    link.download = answer.fileName;
    link.hidden = true;
    doc.body.appendChild(link);
    link.click();
    link.remove();
    return answer;
  }

  M.download = { saveCsv };
})(window);
