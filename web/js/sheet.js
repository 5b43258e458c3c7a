// The printed page: the desktop's table page (printing/page/print_table.cpp)
// set in HTML for the browser's print, A4 landscape by @page. Every text
// stands with its top left corner at the desktop's twips from the
// printable area's corner (the binding's facts.sheet, whose one home is
// stations/table_sheet.h): the title at (200, 100), the month names at
// 440 c + 200 over their sunrise columns at 850, the rule at (200, 1050),
// cell (r, c) at (440 c + 200, 330 r + 920).
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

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

  // The sizes of the page's texts, in points, as style sheet properties.
  function setUp(sheet, layout) {
    sheet.style.setProperty("--sheet-title-size", layout.titleSize + "pt");
    sheet.style.setProperty("--sheet-body-size", layout.bodySize + "pt");
  }

  // page: {title, cells (32 x 36 TextMatrix), monthNames, headerMark (the
  // text of row 0 over a month's sunrise column)}; null empties the
  // sheet, and the browser then prints a blank page. layout: facts.sheet.
  function fill(sheet, page, layout) {
    const doc = sheet.ownerDocument;
    sheet.replaceChildren();
    if (!page) {
      return;
    }
    const x = (c) => layout.pitchX * c + layout.left;
    place(doc, sheet, page.title, layout.left, layout.titleY, "sheet-title");
    let month = 0;
    for (let c = 0; c < page.cells[0].length; ++c) {
      if (page.cells[0][c] === page.headerMark && month < page.monthNames.length) {
        place(doc, sheet, page.monthNames[month++], x(c), layout.monthY);
      }
    }
    place(doc, sheet, "-".repeat(layout.ruleLength), layout.left, layout.ruleY);
    for (let r = 1; r < page.cells.length; ++r) {
      for (let c = 0; c < page.cells[r].length; ++c) {
        if (page.cells[r][c] !== "") {
          place(doc, sheet, page.cells[r][c], x(c), layout.pitchY * r + layout.firstRowY);
        }
      }
    }
  }

  Minasera.sheet = { setUp, fill };
})(window);
