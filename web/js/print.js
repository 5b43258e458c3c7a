// What goes to the printer: what is in front, as the window prints it.
// With the table in front the table page (js/sheet.js), in its face; with
// the graph in front the window as shown, scaled onto the one A4
// landscape sheet (print.css); with nothing chosen, 印　刷 and Ctrl+P say
// so by the lists and print nothing, and the browser's own print puts
// that sentence on the sheet instead of a blank page. The choice is made
// again before every print, the browser's own included, and stands on
// <html data-print="table|graph|nothing"> for the style sheets.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});
  const doc = global.document;

  // The printed table's face: loaded only when a table is printed.
  const kSheetFace = '9pt "IPAGothic web"';

  // page: {sheet, graphInFront(), hasTable(), fillSheet(), sayNothing(),
  // nothingText}, the handlers' side of printing.
  function attach(page) {
    function prepare() {
      const mode = !page.hasTable() ? "nothing" : page.graphInFront() ? "graph" : "table";
      if (mode === "table") {
        page.fillSheet();
      } else if (mode === "nothing") {
        const line = doc.createElement("p");
        line.className = "sheet-nothing";
        line.textContent = page.nothingText;
        page.sheet.replaceChildren(line);
      }
      doc.documentElement.dataset.print = mode;
      return mode;
    }

    function printFront() {
      if (!page.hasTable()) {
        page.sayNothing();
        return;
      }
      const go = () => global.print();
      if (prepare() === "table" && doc.fonts) {
        doc.fonts.load(kSheetFace).then(go, go);
      } else {
        go();
      }
    }

    global.addEventListener("beforeprint", prepare);
    // Ctrl+P (⌘P) prints what 印　刷 prints, and says so where there is
    // nothing to print, instead of the browser's blank page.
    global.addEventListener("keydown", (event) => {
      if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey &&
          event.key.toLowerCase() === "p") {
        event.preventDefault();
        printFront();
      }
    });
    return { printFront, prepare };
  }

  Minasera.print = { attach, kSheetFace };
})(window);
