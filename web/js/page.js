// The page's state and its handlers: the window's function in a browser.
// A handler reads the controls, asks the core (js/core.js) and hands the
// answer to the table, the graph and the printed sheet; the address keeps
// the choice (js/address.js).
(function (global) {
  "use strict";
  const M = global.Minasera;
  const doc = global.document;
  const $ = (id) => doc.getElementById(id);

  const ui = {};
  let core = null;
  let stations = [];
  let monthNames = [];
  let facts = null;
  let table = null;
  let graph = null;
  let layout = null;
  // What is shown: {station: name} or {at: text}, with the core's answer.
  let choice = null;
  let shown = null;
  let sheetFresh = false;
  // The graph is drawn while its tab is in front, or when the tab comes to
  // the front: a hidden drawing would cost every change its SVG for nothing.
  let graphFresh = false;

  // Today as the window marks it: the date in Japan Standard Time, which
  // the core reads off the browser's clock whatever zone the browser is in.
  function today(yearText) {
    return core.today(Date.now(), yearText);
  }

  // A message stands by the controls it answers: the place entry's by the
  // entry, the lists' by the lists. Each new answer clears both.
  function say(text, byPlace) {
    ui.message.textContent = byPlace ? "" : text || "";
    ui.placeMessage.textContent = byPlace ? text || "" : "";
  }

  function setLabels(labels) {
    for (const [id, key] of [["lbl0", "icao"], ["lbl34", "elev"], ["lbl35", "eh"],
      ["lbl36", "dh"], ["lbl37", "lat"], ["lbl38", "lon"]]) {
      $(id).textContent = labels[key];
    }
  }

  // The table and graph of nothing: day numbers, no dots, no marker.
  function clear() {
    M.table.fill(table, null);
    M.table.markToday(table, null);
    M.table.setCaption(table, "");
    $("graphText").textContent = "";
    doc.title = facts.caption;
    shown = null;
    sheetFresh = false;
    graphFresh = false;
    freshGraphIfShown();
    ui.print.disabled = true;
    ui.csv.disabled = true;
  }

  // The address of what is shown: a new entry of the browser's history
  // for a user's choice with a control ("station", "year", "place"), the
  // same entry rewritten otherwise (js/history.js).
  function remember(control) {
    const query = choice ? M.address.write(Object.assign({ year: ui.year.value }, choice), stations) : "";
    M.history.record(query, control || null);
  }

  // Draws the core's answer for the year in the year list.
  function show(answer) {
    performance.mark("minasera-redraw-start");
    if (!answer.ok) {
      clear();
      if (answer.kind === "place" || answer.kind === "zone") {
        say(answer.message, true);
      } else if (answer.kind !== "separator") {
        say(answer.message);
      }
    } else {
      // A place outside the JST day, or on the zone chosen: what its
      // times are, by the place entry that chose it.
      say(answer.note || "", true);
      M.table.fill(table, answer.cells);
      setLabels(answer.labels);
      const marks = today(ui.year.value);
      M.table.markToday(table, marks.cells);
      M.table.setCaption(table, answer.caption);
      $("graphText").textContent = answer.graphText;
      M.layout.setToday(layout, marks.cells);
      doc.title = answer.documentTitle;
      shown = Object.assign({ marks }, answer);
      sheetFresh = false;
      graphFresh = false;
      freshGraphIfShown();
      ui.print.disabled = false;
      ui.csv.disabled = false;
    }
    performance.mark("minasera-redraw-end");
    performance.measure("minasera-redraw", "minasera-redraw-start", "minasera-redraw-end");
    if (answer.ok && performance.getEntriesByName("minasera-first-table").length === 0) {
      performance.mark("minasera-first-table");
    }
    ui.root.dataset.state = answer.ok ? "table" : answer.kind;
  }

  function compute(control) {
    if (!choice) {
      return;
    }
    if (choice.station != null) {
      show(core.stationYear(choice.station, ui.year.value));
    } else {
      show(core.placeYear(choice.at, ui.year.value, choice.zone || ""));
    }
    remember(control);
  }

  function freshGraph() {
    if (graphFresh) {
      return;
    }
    M.graph.draw(graph, shown && shown.graph);
    M.graph.setMarker(graph, shown && shown.marks.markerX, shown != null && shown.marks.markerVisible);
    graphFresh = true;
  }

  function freshGraphIfShown() {
    if (!ui.graphPage.hidden) {
      freshGraph();
    }
  }

  function freshSheet() {
    if (sheetFresh) {
      return;
    }
    const page = shown && { title: shown.title, cells: shown.cells, monthNames,
      headerMark: facts.table.headerMark };
    M.sheet.fill(ui.sheet, page, facts.sheet);
    sheetFresh = true;
  }


  // The shown year as minasera-table --bom's CSV (js/download.js).
  function saveCsv() {
    if (choice) {
      const answer = M.download.saveCsv(doc, core, choice, ui.year.value);
      if (!answer.ok) {
        show(answer);
      }
    }
  }

  function onStation() {
    const entry = stations[ui.station.selectedIndex];
    if (!entry) {
      return;
    }
    choice = entry.separator ? null : { station: entry.name };
    // The place entry no longer names what is shown.
    ui.at.value = "";
    ui.zone.value = "";
    if (entry.separator) {
      show({ ok: false, kind: "separator" });
      remember("station");
      return;
    }
    compute("station");
  }

  function onPlace(event) {
    event.preventDefault();
    const at = ui.at.value.trim();
    if (at === "") {
      say(facts.placeMissing, true);
      return;
    }
    ui.station.selectedIndex = -1;
    const zone = ui.zone.value.trim();
    choice = zone === "" ? { at } : { at, zone };
    compute("place");
  }

  function selectTab(index, focus) {
    const tabs = [$("tab0"), $("tab1")];
    tabs.forEach((tab, i) => {
      const on = i === index;
      tab.setAttribute("aria-selected", on ? "true" : "false");
      tab.tabIndex = on ? 0 : -1;
      $(tab.getAttribute("aria-controls")).hidden = !on;
    });
    if (index === 1) {
      M.layout.graphShown(layout);
    }
    freshGraphIfShown();
    if (focus) {
      tabs[index].focus();
    }
  }

  function onTabKey(event) {
    const current = $("tab0").getAttribute("aria-selected") === "true" ? 0 : 1;
    const next = { ArrowLeft: 1 - current, ArrowRight: 1 - current, Home: 0, End: 1 }[event.key];
    if (next !== undefined) {
      event.preventDefault();
      selectTab(next, true);
    }
  }

  function addOption(select, text) {
    const option = doc.createElement("option");
    option.textContent = text;
    option.value = text;
    select.appendChild(option);
    return option;
  }

  // The window's year list: from the year before the clock's to ten after
  // (facts.yearList).
  function fillYears(clockYear) {
    for (let y = clockYear - facts.yearList.before; y <= clockYear + facts.yearList.after; ++y) {
      addOption(ui.year, String(y));
    }
    ui.year.value = String(clockYear);
  }

  // A year from the address that the list does not hold joins it in
  // order, once the core has read it as one of 1901-2099; any other text
  // adds nothing and gives the core's message.
  function chooseYear(text) {
    const read = core.readYear(text);
    if (!read.ok) {
      return read.message;
    }
    const year = read.year;
    if (![...ui.year.options].some((o) => o.value === year)) {
      const option = doc.createElement("option");
      option.textContent = year;
      option.value = year;
      const after = [...ui.year.options].find((o) => Number(o.value) > Number(year));
      ui.year.insertBefore(option, after || null);
    }
    ui.year.value = year;
    return null;
  }

  function fromAddress() {
    const a = M.address.read(global.location.search);
    const yearRefused = a.year != null ? chooseYear(a.year) : null;
    if (a.at != null) {
      ui.at.value = a.at;
      ui.zone.value = a.zone || "";
      choice = a.zone ? { at: a.at, zone: a.zone } : { at: a.at };
    } else if (a.station != null) {
      // Taken as minasera-table takes a station: ＲＪＴＴ, rjtt, 東京（羽田）.
      const found = core.findStation(a.station);
      if (!found.ok) {
        say(found.message);
        return;
      }
      ui.station.selectedIndex = stations.findIndex((s) => s.name === found.name);
      choice = { station: found.name };
    }
    // The station or place stays chosen, with no table, until a year of
    // the list is chosen.
    if (yearRefused) {
      say(yearRefused);
      ui.root.dataset.state = "year";
      return;
    }
    compute(null);
  }

  // Back or Forward: what the address now says, as if the page had opened
  // on it.
  function restore() {
    choice = null;
    ui.station.selectedIndex = -1;
    ui.at.value = "";
    ui.zone.value = "";
    ui.year.value = String(today("").year);
    say("");
    clear();
    fromAddress();
  }

  function start(c) {
    core = c;
    facts = core.facts();
    doc.title = facts.caption;
    $("lbl2").textContent = facts.programName;
    ui.csv.textContent = facts.csvButton.text;
    ui.csv.title = facts.csvButton.title;
    // The window's colours, for the style sheet, which names them only.
    const colors = {
      "--title-blue": "title", "--sunrise": "sunrise", "--sunset": "sunset", "--hilite": "hilite",
      "--today-sunrise-back": "todaySunriseBack", "--today-sunset-back": "todaySunsetBack",
      "--today-fore": "todayFore", "--plain-back": "plainBack", "--month-box-back": "monthBoxBack",
    };
    for (const [property, name] of Object.entries(colors)) {
      doc.documentElement.style.setProperty(property, facts.colors[name]);
    }
    M.sheet.setUp(ui.sheet, facts.sheet);
    $("version").textContent = facts.versionLabel;
    stations = core.stationList();
    monthNames = core.monthNames();
    for (const s of stations) {
      addOption(ui.station, s.name).value = s.name;
    }
    ui.station.selectedIndex = -1;
    fillYears(today("").year);
    const words = core.tableWords();
    table = M.table.create($("grid"), monthNames, facts.table, words);
    graph = M.graph.create($("Picture1"), facts.graph, facts.colors);
    layout = M.layout.create({ root: ui.root, table: $("grid"), panel: $("page0"), months: $("months"),
      graph: $("Picture1") }, words.months, facts.graph);
    M.layout.setToday(layout, today(ui.year.value).cells);
    clear();

    ui.station.addEventListener("change", onStation);
    ui.year.addEventListener("change", () => (choice ? compute("year") : undefined));
    M.indicator.attach(ui.station, stations, (index) => {
      ui.station.selectedIndex = index;
      onStation();
    });
    $("place").addEventListener("submit", onPlace);
    const printing = M.print.attach({ sheet: ui.sheet, graphInFront: () => !ui.graphPage.hidden,
      hasTable: () => shown != null, fillSheet: freshSheet, sayNothing: () => say(facts.nothingChosen),
      nothingText: facts.nothingChosen });
    ui.print.addEventListener("click", printing.printFront);
    ui.csv.addEventListener("click", saveCsv);
    $("tab0").addEventListener("click", () => selectTab(0, false));
    $("tab1").addEventListener("click", () => selectTab(1, false));
    doc.querySelector('[role="tablist"]').addEventListener("keydown", onTabKey);

    ui.station.disabled = false;
    ui.year.disabled = false;
    $("loading").hidden = true;
    fromAddress();
    M.history.onReturn(restore);
    // Typing R J T T at once chooses a station, as in the window.
    ui.station.focus();
    ui.root.dataset.ready = "true";
  }

  global.addEventListener("DOMContentLoaded", () => {
    M.face.choose(doc);
    ui.root = $("sun");
    ui.station = $("cmb0");
    ui.year = $("cmb1");
    ui.print = $("cmd0");
    ui.csv = $("csv");
    ui.at = $("at");
    ui.zone = $("zone");
    ui.message = $("message");
    ui.placeMessage = $("placeMessage");
    ui.sheet = $("sheet");
    ui.graphPage = $("page1");
    // A module missing or refused (the page not built, a browser without
    // WebAssembly) says so and why, rather than loading for ever.
    Promise.resolve().then(() => M.loadCore()).then(start, (error) => {
      $("loading").hidden = true;
      say(M.loading.failureText(error));
      ui.root.dataset.state = "unloaded";
    });
  });
})(window);
