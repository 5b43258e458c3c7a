// The printed page: the desktop's table page (printing/print_table.cpp)
// set in HTML for the browser's print, A4 landscape by @page. Every text
// stands with its top left corner at the desktop's twips from the
// printable area's corner: the title at (200, 100), the month names at
// 440 c + 200 over their sunrise columns at 850, the rule at (200, 1050),
// cell (r, c) at (440 c + 200, 330 r + 920).
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  const kLeft = 200;
  const kPitchX = 440;
  const kPitchY = 330;
  const kTitleY = 100;
  const kMonthY = 850;
  const kRuleY = 1050;
  const kFirstRowY = 920;
  // The rule is as long as the desktop's: 179 hyphens.
  const kRuleLength = 179;

  function place(doc, sheet, text, x, y, className) {
    const span = doc.createElement("span");
    span.style.left = x / 20 + "pt";
    span.style.top = y / 20 + "pt";
    if (className) {
      span.className = className;
    }
    span.textContent = text;
    sheet.appendChild(span);
  }

  // page: {title, cells (32 x 36 TextMatrix), monthNames}; null empties the
  // sheet, and the browser then prints a blank page.
  function fill(sheet, page) {
    const doc = sheet.ownerDocument;
    sheet.replaceChildren();
    if (!page) {
      return;
    }
    place(doc, sheet, page.title, kLeft, kTitleY, "sheet-title");
    let month = 0;
    for (let c = 0; c < page.cells[0].length; ++c) {
      if (page.cells[0][c] === "*" && month < page.monthNames.length) {
        place(doc, sheet, page.monthNames[month++], kPitchX * c + kLeft, kMonthY);
      }
    }
    place(doc, sheet, "-".repeat(kRuleLength), kLeft, kRuleY);
    for (let r = 1; r < page.cells.length; ++r) {
      for (let c = 0; c < page.cells[r].length; ++c) {
        if (page.cells[r][c] !== "") {
          place(doc, sheet, page.cells[r][c], kPitchX * c + kLeft, kPitchY * r + kFirstRowY);
        }
      }
    }
  }

  Minasera.sheet = { fill };
})(window);
