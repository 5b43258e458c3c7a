#!/usr/bin/python3
"""The page's figures in headless Chromium; measurements for the README,
never asserted.

    /usr/bin/python3 web/bench/page_bench.py SITE_DIR [LOADS] [CHANGES] [TYPED] [TRACED]

load to first table: from the navigation's start to the page's mark
"minasera-first-table" (module started, lists filled, RJTT's year drawn),
each load in a fresh tab of the same browser.

A new station, over the stations of the list in turn (CHANGES of them):
the change handler's own time ("minasera-redraw": the core's table and
graph, the table's cells), the time from the change until the task after
the next animation frame (the browser has then laid out and painted that
frame on its main thread), and of that the frame's own part, from its
animation frame callback on.

A new station typed as its indicator (TYPED of them), as a user does: the
key's Event Timing entry, from the key to the frame that shows its effect
on screen, rasterized and presented, in the browser's 8 ms steps (entries
under 16 ms are not reported and count as 16).

Where a frame's time goes (TRACED new stations under Chromium's tracing,
which slows the handler's DOM calls more than the rest): the main thread's
style, layout, pre-paint, paint, layerization and commit of the frame, and
the raster of its tiles on the worker threads, medians.
"""
import os
import statistics
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "../../tests/web"))
import chromium  # noqa: E402
import devtools  # noqa: E402

CHANGE = """
  const done = arguments[arguments.length - 1];
  const list = document.getElementById('cmb0');
  const names = [...list.options].map(o => o.value).filter(v => v !== '---');
  performance.clearMeasures('minasera-redraw');
  performance.mark('bench-change');
  const start = performance.now();
  list.value = names[arguments[0] % names.length];
  list.dispatchEvent(new Event('change'));
  requestAnimationFrame(() => {
    const frame = performance.now();
    setTimeout(() => {
      const now = performance.now();
      performance.mark('bench-done');
      done([performance.getEntriesByName('minasera-redraw')[0].duration, now - start, now - frame]);
    }, 0);
  });
"""

# The main thread's phases of a frame, by the names of Chromium's trace events.
PHASES = (("style", ("UpdateLayoutTree",)),
          ("layout", ("Layout",)),
          ("pre-paint", ("LocalFrameView::RunCompositingInputsLifecyclePhase",
                         "LocalFrameView::RunPrePaintLifecyclePhase")),
          ("paint", ("Blink.Paint.UpdateTime",)),
          ("layerize", ("Layerize",)),
          ("commit", ("Commit",)))
CATEGORIES = ["devtools.timeline", "disabled-by-default-devtools.timeline", "blink", "cc",
              "toplevel", "blink.user_timing"]


def changes(driver, count, first=0):
    return [driver.execute_async_script(CHANGE, (first + i) * 7 + 1) for i in range(count)]


def typed(driver, count):
    """Event Timing durations of the keys that chose a new station."""
    indicators = driver.execute_async_script("""
      const done = arguments[arguments.length - 1];
      Minasera.loadCore().then((core) => {
        const all = core.stationList().map((s) => s.indicator).filter(Boolean);
        done(all.filter((i) => all.indexOf(i) === all.lastIndexOf(i)));
      });""")
    driver.execute_script("""
      window.benchKeys = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) {
          if (e.name === 'keydown') {
            window.benchKeys.push([e.processingStart, e.processingEnd, e.duration]);
          }
        }
      }).observe({type: 'event', durationThreshold: 16});""")
    station_list = driver.find_element("id", "cmb0")
    out = []
    for i in range(count):
        station_list.send_keys(indicators[(i * 7 + 3) % len(indicators)])
        out.append(driver.execute_async_script("""
          const done = arguments[arguments.length - 1];
          setTimeout(() => {
            const redraw = performance.getEntriesByName('minasera-redraw').pop().startTime;
            const key = window.benchKeys.find(([from, to]) => from <= redraw && redraw <= to);
            done(key ? key[2] : 16);
          }, 150);"""))
    return out


def phases(events):
    """{phase: [ms per traced change]} from the marks bench-change/bench-done."""
    marks = sorted((e for e in events if e.get("name") in ("bench-change", "bench-done")
                    and "user_timing" in e.get("cat", "")), key=lambda e: e["ts"])
    main = (marks[0]["pid"], marks[0]["tid"])
    starts = [m["ts"] for m in marks if m["name"] == "bench-change"]
    ends = [m["ts"] for m in marks if m["name"] == "bench-done"]
    spans = [e for e in events if e.get("ph") == "X" and e["pid"] == main[0]]
    result = {name: [] for name, _ in PHASES}
    result["raster (worker threads)"] = []
    for k, start in enumerate(starts):
        end = min(t for t in ends if t > start)
        following = starts[k + 1] if k + 1 < len(starts) else end + 100000
        for name, trace_names in PHASES:
            total, covered = 0, -1
            for e in sorted((e for e in spans if e["name"] in trace_names and (e["pid"], e["tid"]) == main
                             and start <= e["ts"] <= end), key=lambda e: e["ts"]):
                if e["ts"] >= covered:  # an event nested in one counted is not counted again
                    total += e["dur"]
                    covered = e["ts"] + e["dur"]
            result[name].append(total / 1000)
        result["raster (worker threads)"].append(sum(
            e["dur"] for e in spans if e["name"] == "RasterTask" and start <= e["ts"] < following) / 1000)
    return result


def main():
    site = sys.argv[1]
    loads, count, keys, traced = ([int(a) for a in sys.argv[2:6]] + [15, 100, 30, 30][len(sys.argv) - 2:])[:4]
    driver = chromium.start()
    try:
        first = []
        for _ in range(loads):
            chromium.open_page(driver, site, "?station=RJTT&year=2026")
            first.append(driver.execute_script(
                "return performance.getEntriesByName('minasera-first-table')[0].startTime"))
        handler, frame, rendering = zip(*changes(driver, count))
        keyed = typed(driver, keys)
        with devtools.Tracer(driver, CATEGORIES) as tracer:
            changes(driver, traced)
        traced_phases = phases(tracer.events)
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
    line("a new station, that frame's own rendering on the main thread", rendering)
    line("a new station typed as its indicator, key to the frame on screen (Event Timing)", keyed)
    print(f"a new station under tracing, medians of {traced} (ms): " + ", ".join(
        f"{name} {statistics.median(values):.1f}" for name, values in traced_phases.items()))
    print(f"page size without the font: {size} bytes ({size / 1024:.0f} KiB); the font and its licence: {font} bytes")


if __name__ == "__main__":
    main()
