#!/usr/bin/python3
"""The page's figures in headless Chromium (Performance API); measurements
for the README, never asserted.

    /usr/bin/python3 web/bench/page_bench.py SITE_DIR [LOADS] [CHANGES]

load to first table: from the navigation's start to the page's mark
"minasera-first-table" (module started, lists filled, RJTT's year drawn),
each load in a fresh tab of the same browser. A new station: the change
handler's own time ("minasera-redraw": the core's table and graph, the
table's cells, the SVG) and the time until the next frame is painted after
it, over the stations of the list in turn.
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
import chromium  # noqa: E402


def main():
    site = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    changes = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    driver = chromium.start()
    try:
        first = []
        for _ in range(loads):
            chromium.open_page(driver, site, "?station=RJTT&year=2026")
            first.append(driver.execute_script(
                "return performance.getEntriesByName('minasera-first-table')[0].startTime"))
        handler, frame = [], []
        for i in range(changes):
            h, f = driver.execute_async_script("""
              const done = arguments[arguments.length - 1];
              const list = document.getElementById('cmb0');
              const names = [...list.options].map(o => o.value).filter(v => v !== '---');
              performance.clearMeasures('minasera-redraw');
              const start = performance.now();
              list.value = names[arguments[0] % names.length];
              list.dispatchEvent(new Event('change'));
              requestAnimationFrame(() => setTimeout(() => {
                done([performance.getEntriesByName('minasera-redraw')[0].duration,
                      performance.now() - start]);
              }, 0));
            """, i * 7 + 1)
            handler.append(h)
            frame.append(f)
    finally:
        driver.quit()
    size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(site) for f in fs
               if "fonts" not in os.path.relpath(d, site).split(os.sep))
    font = sum(os.path.getsize(os.path.join(site, "fonts", f)) for f in os.listdir(os.path.join(site, "fonts")))

    def line(name, values, unit="ms"):
        q = statistics.quantiles(values, n=10)
        print(f"{name}: median {statistics.median(values):.1f} {unit} "
              f"(10th {q[0]:.1f}, 90th {q[-1]:.1f}; n = {len(values)})")

    line("load to first table", first)
    line("a new station, change handler (core, table, graph)", handler)
    line("a new station, change to the next painted frame", frame)
    print(f"page size without the font: {size} bytes ({size / 1024:.0f} KiB); the font and its licence: {font} bytes")


if __name__ == "__main__":
    main()
