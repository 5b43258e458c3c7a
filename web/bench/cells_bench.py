#!/usr/bin/python3
"""What a new station's texts cost the browser, whatever holds them: the
table's 31 x 36 cells (1,116 boxes, 744 of them times) set as the page sets
them, as absolutely placed boxes, as inline blocks, and as one text per
row. Every time changes at once, as at a new station; measured as
page_bench.py measures a frame, from its animation frame callback to the
task after it (the main thread's style, layout, paint and commit). A
measurement for the README, never asserted.

    /usr/bin/python3 web/bench/cells_bench.py [CHANGES]
"""
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
import chromium  # noqa: E402

ROWS, COLS = 31, 36
FONT = "font: 9pt/14px IPAPGothic, sans-serif;"
CELL = "height: 14px; border: 1px solid #d8d8d8; text-align: center; white-space: nowrap;"


def is_time(c):
    return c % 3 != 0


def table(extra=""):
    rows = "".join("<tr><th>%d</th>%s</tr>" % (r + 1, "".join(
        "<td>0000</td>" if is_time(c) else "<td></td>" for c in range(1, COLS))) for r in range(ROWS))
    style = (f"table {{ border-collapse: collapse; table-layout: fixed; {FONT} }}"
             f"td, th {{ padding: 0; vertical-align: top; font-weight: normal; {CELL} width: 38px; }} {extra}")
    return style, f"<table>{rows}</table>", "td"


def boxes(display):
    if display == "absolute":
        cells = "".join(f'<div style="left: {40 * c}px; top: {16 * r}px">{"0000" if is_time(c) else ""}</div>'
                        for r in range(ROWS) for c in range(COLS))
        place = "position: absolute;"
    else:
        cells = "".join("".join(f"<div>{'0000' if is_time(c) else ''}</div>" for c in range(COLS)) + "<br>"
                        for r in range(ROWS))
        place = "display: inline-block; vertical-align: top;"
    style = f"#g {{ position: relative; width: 1500px; {FONT} }} #g div {{ {place} width: 38px; {CELL} }}"
    return style, f'<div id="g">{cells}</div>', "#g div"


def row_texts():
    rows = "".join("<div>%s</div>" % " ".join("0000" for c in range(COLS) if is_time(c)) for r in range(ROWS))
    return f"#g div {{ {FONT} white-space: pre; height: 16px; }}", f'<div id="g">{rows}</div>', "#g div"


# The last but one keeps the table's elements but takes the boxes from its
# cells (display: contents), so that a row's texts flow as one line, with
# no borders, backgrounds or columns: the cost of the cells' boxes.
VARIANTS = (("the table's cells", table()), ("absolutely placed boxes", boxes("absolute")),
            ("inline blocks", boxes("inline-block")),
            ("the table's cells without boxes (display: contents)",
             table("table, tbody, tr { display: block; } tr { white-space: pre; } td, th { display: contents; }")),
            ("one text per row", row_texts()))

# The table's layout alone, forced right after N of its times changed: a
# part paid once for the table and a part for every cell whose text
# changed.
SCALING = """
  const texts = [...document.querySelectorAll('td')].map((e) => e.firstChild).filter(Boolean);
  const [step, n] = arguments;
  document.body.offsetHeight;
  for (let k = 0; k < n; ++k) {
    texts[k].data = String(1000 + (step * 7 + k) % 900);
  }
  const start = performance.now();
  document.body.offsetHeight;
  return performance.now() - start;
"""

CHANGE = """
  const done = arguments[arguments.length - 1];
  const texts = [...document.querySelectorAll(arguments[1])].map((e) => e.firstChild).filter(Boolean);
  const step = arguments[0];
  texts.forEach((t, k) => {
    const next = t.data.replace(/[0-9]{4}/g, () => String(1000 + (step * 7 + k) % 900));
    if (next !== t.data) {
      t.data = next;
    }
  });
  requestAnimationFrame(() => {
    const frame = performance.now();
    setTimeout(() => done(performance.now() - frame), 0);
  });
"""


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 60
    driver = chromium.start()
    try:
        with tempfile.TemporaryDirectory() as folder:
            for name, (style, body, selector) in VARIANTS:
                path = os.path.join(folder, "cells.html")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(f'<!doctype html><html lang="ja"><meta charset="utf-8"><style>{style}</style>{body}')
                driver.get("file://" + path)
                frames = [driver.execute_async_script(CHANGE, i, selector) for i in range(count)]
                print(f"{name}: median {statistics.median(frames):.1f} ms (n = {count})")
                if name == "the table's cells":
                    for n in (1, 100, 300, 744):
                        layouts = [driver.execute_script(SCALING, i, n) for i in range(count)]
                        print(f"  its layout after {n} changed times: median {statistics.median(layouts):.2f} ms")
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
