// The annual table as an HTML table: 32 rows x 36 columns of the core's
// TextMatrix, laid out as the window's grid (day numbers, then sunrise,
// sunset and a narrow spacer per month), with the month names over each
// month's two columns and today's two cells marked.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  // Column c of the table is a sunrise for c % 3 == 1, a sunset for 2,
  // a spacer for 0 (but the day numbers in 0).
  function kindOf(c) {
    return c === 0 ? "day" : ["spacer", "sunrise", "sunset"][c % 3];
  }

  // Builds the empty table once: the cells stay, their texts change.
  // size: the binding's facts.table, the rows and columns of TextMatrix.
  function create(tableElement, monthNames, size) {
    const kRows = size.rows;
    const kCols = size.cols;
    const doc = tableElement.ownerDocument;
    const colgroup = doc.createElement("colgroup");
    for (let c = 0; c < kCols; ++c) {
      const col = doc.createElement("col");
      col.className = kindOf(c) === "day" ? "day" : kindOf(c) === "spacer" ? "spacer" : "time";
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
      headRow.appendChild(th);
      if (m < monthNames.length - 1) {
        const gap = doc.createElement("th");
        gap.className = "spacer";
        headRow.appendChild(gap);
      }
    }
    head.appendChild(headRow);
    tableElement.appendChild(head);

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
        }
        tr.appendChild(cell);
        row.push(cell);
      }
      body.appendChild(tr);
      cells.push(row);
    }
    tableElement.appendChild(body);
    return { element: tableElement, cells, todayCells: [], rows: kRows, cols: kCols };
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
          node.data = text;
        }
      }
    }
  }

  // today: the binding's {row, col, currentYear} or null. Only the current
  // year takes the today colours; in another year the cells keep the
  // table's own.
  function markToday(table, today) {
    for (const cell of table.todayCells) {
      cell.classList.remove("today-sunrise", "today-sunset");
    }
    table.todayCells = [];
    if (!today || !today.currentYear) {
      return;
    }
    const row = table.cells[today.row - 1];
    const rise = row[today.col];
    const set = row[today.col + 1];
    rise.classList.add("today-sunrise");
    set.classList.add("today-sunset");
    table.todayCells = [rise, set];
  }

  Minasera.table = { create, fill, markToday };
})(window);
