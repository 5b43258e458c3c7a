// The page below 1,000 px (narrow.css): which months the table shows, the
// month buttons that choose them, the swipe that turns them, today's row,
// and the graph's texts kept legible at the graph's width. At 1,000 px and
// wider the style sheet asks for twelve months and nothing here changes
// the page.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  // A swipe: at least this far across, and more across than down (px).
  const kSwipe = 48;
  // The graph's texts are as high as the window has them (facts.graph's
  // labelSize in twips); on a narrow screen they grow to this many CSS px,
  // and the value labels with them (a hair over 12, which the rounding of
  // the drawing's scale keeps).
  const kLeastText = 12.02;

  // parts: root, table, panel (the table's), months (the buttons' box) and
  // graph (the svg); monthWords: the binding's tableWords.months;
  // graphFacts: its facts.graph.
  function create(parts, monthWords, graphFacts) {
    const doc = parts.table.ownerDocument;
    const view = {
      parts,
      graphFacts,
      perView: 12,
      first: 1, // the first month in view
      todayMonth: null,
      buttons: [],
    };
    monthWords.forEach((word, i) => {
      const button = doc.createElement("button");
      button.type = "button";
      button.textContent = word;
      button.dataset.month = String(i + 1);
      button.addEventListener("click", () => show(view, i + 1));
      parts.months.appendChild(button);
      view.buttons.push(button);
    });
    attachSwipe(view);
    const refit = () => fit(view);
    global.addEventListener("resize", refit);
    fit(view);
    return view;
  }

  function monthsPerView(view) {
    const style = global.getComputedStyle(view.parts.root);
    const n = parseInt(style.getPropertyValue("--months-per-view"), 10);
    return n >= 1 && n <= 12 && 12 % n === 0 ? n : 12;
  }

  // Shows the months of the view that holds month.
  function show(view, month) {
    const n = view.perView;
    view.first = Math.floor((month - 1) / n) * n + 1;
    const table = view.parts.table;
    for (let m = 1; m <= 12; ++m) {
      const on = m >= view.first && m < view.first + n;
      table.classList.toggle("v" + m, on);
      view.buttons[m - 1].setAttribute("aria-pressed", on ? "true" : "false");
    }
    markTodayRow(view);
  }

  function turn(view, step) {
    const month = view.first + step * view.perView;
    if (month >= 1 && month <= 12) {
      show(view, month);
    }
  }

  function markTodayRow(view) {
    for (const row of view.parts.table.querySelectorAll("tr.in-view")) {
      row.classList.remove("in-view");
    }
    const row = view.parts.table.querySelector("tr.today");
    if (row) {
      const m = Number(row.dataset.todayM);
      row.classList.toggle("in-view", m >= view.first && m < view.first + view.perView);
    }
  }

  // Today's month comes first when the page opens; later choices keep the
  // months a user turned to. today: the binding's today cells or null.
  function setToday(view, today) {
    const month = today ? Math.floor((today.col - 1) / 3) + 1 : null;
    if (view.todayMonth === null && month !== null) {
      view.todayMonth = month;
      show(view, month);
    } else {
      markTodayRow(view);
    }
  }

  function attachSwipe(view) {
    let start = null;
    const panel = view.parts.panel;
    panel.addEventListener("pointerdown", (e) => {
      start = e.isPrimary ? { x: e.clientX, y: e.clientY } : null;
    });
    panel.addEventListener("pointercancel", () => (start = null));
    panel.addEventListener("pointerup", (e) => {
      if (!start || view.perView === 12) {
        start = null;
        return;
      }
      const dx = e.clientX - start.x;
      const dy = e.clientY - start.y;
      start = null;
      if (Math.abs(dx) >= kSwipe && Math.abs(dx) > 2 * Math.abs(dy)) {
        turn(view, dx < 0 ? 1 : -1);
      }
    });
  }

  // Lays the page out again for its width: the months per view, and the
  // graph's texts.
  function fit(view) {
    const n = monthsPerView(view);
    if (n !== view.perView) {
      const keep = view.todayMonth !== null && view.perView === 12 ? view.todayMonth : view.first;
      view.perView = n;
      show(view, keep);
    }
    fitGraph(view);
  }

  // The graph drawn smaller than the window's keeps its texts at kLeastText
  // CSS px: the texts grow in the drawing's own units, and each value label
  // grows round its middle with them.
  function fitGraph(view) {
    const svg = view.parts.graph;
    const width = svg.getBoundingClientRect().width;
    if (width === 0) {
      return; // behind its tab; fitted when the tab comes to the front
    }
    const { labelSize, width: drawing } = view.graphFacts;
    const grow = view.perView === 12 ? 1 : Math.max(1, (kLeastText * drawing) / (labelSize * width));
    svg.style.setProperty("--graph-text", labelSize * grow + "px");
    svg.style.setProperty("--graph-growth", String(grow));
  }

  // Called when the graph's tab comes to the front: its width is known now.
  function graphShown(view) {
    fitGraph(view);
  }

  Minasera.layout = { create, setToday, show, turn, graphShown };
})(window);
