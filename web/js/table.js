// The annual table as an HTML table: 32 rows x 36 columns of the core's
// TextMatrix, laid out as the window's grid (day numbers, then sunrise,
// sunset and a narrow spacer per month), with the month names over each
// month's two columns and today's two cells marked. For a reader it has a
// caption, the event (日出, 日没) under each month, and each time is named
// as the window names it, "8月23日 日出 0506", today's with 今日 after.
// Every cell knows its month (data-m, data-gap for a spacer), by which the
// narrow layout shows a few months at a time (js/layout.js).
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  // Column c of the table is a sunrise for c % 3 == 1, a sunset for 2,
  // a spacer for 0 (but the day numbers in 0).
  function kindOf(c) {
    return c === 0 ? "day" : ["spacer", "sunrise", "sunset"][c % 3];
  }

  // Month 1-12 of a time column, of the spacer after it for a spacer.
  function monthOf(c) {
    return Math.floor((c - 1) / 3) + 1;
  }

  // The month a cell belongs to, for the narrow layout's choice of months.
  function tagMonth(cell, c) {
    if (c === 0) {
      return;
    }
    if (kindOf(c) === "spacer") {
      cell.dataset.gap = String(monthOf(c));
    } else {
      cell.dataset.m = String(monthOf(c));
    }
  }

  // Builds the empty table once: the cells stay, their texts change.
  // size: the binding's facts.table, the rows and columns of TextMatrix;
  // words: the binding's tableWords (events, descriptions, today).
  function create(tableElement, monthNames, size, words) {
    const kRows = size.rows;
    const kCols = size.cols;
    const doc = tableElement.ownerDocument;
    const caption = doc.createElement("caption");
    caption.className = "visually-hidden";
    tableElement.appendChild(caption);
    const colgroup = doc.createElement("colgroup");
    for (let c = 0; c < kCols; ++c) {
      const col = doc.createElement("col");
      col.className = kindOf(c) === "day" ? "day" : kindOf(c) === "spacer" ? "spacer" : "time";
      tagMonth(col, c);
      colgroup.appendChild(col);
    }
    tableElement.appendChild(colgroup);

    const head = doc.createElement("thead");
    const headRow = doc.createElement("tr");
    const corner = doc.createElement("th");
    corner.className = "corner";
    headRow.appendChild(corner);
    for (let m = 0; m < monthNames.length; ++m) {
      const th = doc.createElement("th");
      th.scope = "colgroup";
      th.colSpan = 2;
      th.className = "month";
      th.textContent = monthNames[m];
      th.dataset.m = String(m + 1);
      headRow.appendChild(th);
      if (m < monthNames.length - 1) {
        const gap = doc.createElement("th");
        gap.className = "spacer";
        gap.dataset.gap = String(m + 1);
        headRow.appendChild(gap);
      }
    }
    head.appendChild(headRow);
    // The events under the months: read by a screen reader everywhere,
    // shown only by the narrow layout, so the window's picture keeps its
    // one header row.
    const eventRow = doc.createElement("tr");
    eventRow.className = "events";
    for (let c = 0; c < kCols; ++c) {
      const kind = kindOf(c);
      const cell = doc.createElement(kind === "sunrise" || kind === "sunset" ? "th" : "td");
      cell.className = kind;
      if (cell.tagName === "TH") {
        cell.scope = "col";
        cell.textContent = words.events[c];
      }
      tagMonth(cell, c);
      eventRow.appendChild(cell);
    }
    head.appendChild(eventRow);
    tableElement.appendChild(head);

    // The names of the times, kept out of sight and referred to by each
    // time cell with its own text: the cell's name follows its text with
    // nothing to rewrite on a new station.
    const names = doc.createElement("div");
    names.hidden = true;
    const todayWord = doc.createElement("span");
    todayWord.id = "grid-today";
    todayWord.textContent = words.today;
    names.appendChild(todayWord);

    const body = doc.createElement("tbody");
    const cells = [];
    for (let r = 1; r < kRows; ++r) {
      const tr = doc.createElement("tr");
      const row = [];
      for (let c = 0; c < kCols; ++c) {
        const cell = doc.createElement(c === 0 ? "th" : "td");
        // One text node a cell, whose data changes: cheaper than new nodes.
        cell.appendChild(doc.createTextNode(""));
        if (c === 0) {
          cell.scope = "row";
        } else {
          cell.className = kindOf(c);
          tagMonth(cell, c);
          const description = words.descriptions[r][c];
          if (description) {
            const name = doc.createElement("span");
            name.id = "grid-name-" + r + "-" + c;
            name.textContent = description;
            names.appendChild(name);
            cell.id = "grid-" + r + "-" + c;
          }
        }
        tr.appendChild(cell);
        row.push(cell);
      }
      body.appendChild(tr);
      cells.push(row);
    }
    tableElement.appendChild(body);
    tableElement.after(names);
    return { element: tableElement, caption, cells, todayCells: [], todayRow: null, rows: kRows,
      cols: kCols };
  }

  // "8月23日 日出 0506": the cell's description, then its own text, then
  // 今日 for today's cells. A cell without a time has no name.
  function name(cell, today) {
    if (!cell.id || cell.firstChild.data === "") {
      cell.removeAttribute("aria-labelledby");
      return;
    }
    const own = "grid-name-" + cell.id.slice("grid-".length) + " " + cell.id;
    cell.setAttribute("aria-labelledby", today ? own + " grid-today" : own);
  }

  function setCaption(table, text) {
    table.caption.textContent = text || "";
  }

  // Writes the texts of rows 1..31 (the day numbers included); with no
  // matrix, the day numbers alone, as the window's empty grid shows them.
  function fill(table, matrix) {
    for (let r = 1; r < table.rows; ++r) {
      const row = table.cells[r - 1];
      for (let c = 0; c < table.cols; ++c) {
        const text = matrix ? matrix[r][c] : c === 0 ? String(r) : "";
        const node = row[c].firstChild;
        if (node.data !== text) {
          const named = node.data !== "";
          node.data = text;
          if (named !== (text !== "")) {
            name(row[c], table.todayCells.includes(row[c]));
          }
        }
      }
    }
  }

  // today: the binding's {row, col, currentYear} or null. Only the current
  // year takes the today colours; in another year the cells keep the
  // table's own.
  function markToday(table, today) {
    const old = table.todayCells;
    table.todayCells = [];
    for (const cell of old) {
      cell.classList.remove("today-sunrise", "today-sunset");
      name(cell, false);
    }
    if (table.todayRow) {
      table.todayRow.classList.remove("today");
      delete table.todayRow.dataset.todayM;
      table.todayRow = null;
    }
    if (!today || !today.currentYear) {
      return;
    }
    const row = table.cells[today.row - 1];
    const rise = row[today.col];
    const set = row[today.col + 1];
    rise.classList.add("today-sunrise");
    set.classList.add("today-sunset");
    table.todayCells = [rise, set];
    name(rise, true);
    name(set, true);
    table.todayRow = rise.parentElement;
    table.todayRow.classList.add("today");
    table.todayRow.dataset.todayM = String(monthOf(today.col));
  }

  Minasera.table = { create, fill, markToday, setCaption };
})(window);
