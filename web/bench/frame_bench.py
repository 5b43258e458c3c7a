#!/usr/bin/python3
"""What a new station costs a frame, in headless Chromium; measurements for
the README, never asserted.

    /usr/bin/python3 web/bench/frame_bench.py SITE_DIR [CHANGES]

For the window's layout (1280 x 900) and a phone's (390 x 844, mobile), at
no CPU throttling and at 4 x (Emulation.setCPUThrottlingRate), CHANGES new
stations (60 by default) over the stations of the list in turn, each made
the way an input event is, at the start of a frame (in a
requestAnimationFrame callback, where Chromium runs input):

  handler    the page's change handler, from the list's change event to
             its return (the core's call, the table's cells, the graph
             where its tab is in front, the history entry);
  rendering  the rest of that frame on the main thread, from the handler's
             end to the first task after the frame's style, layout, paint
             and commit;
  both       their sum, the frame's work for the change;
  frames     how many frame intervals that work spans, counted from the
             start of the frame the change was made in (the frame's own
             time, as requestAnimationFrame gives it) to the end of the
             work, in the page's own interval (measured idle first): one is
             a change inside its frame, two a frame missed.

No time here waits for the frame clock: the handler and the rendering are
the work done, and the frames are counted from the frame's start.
"""
import math
import os
import statistics
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "../../tests/web"))
import chromium  # noqa: E402

SCREENS = (("window 1280x900", 1280, 900, False, 1), ("phone 390x844", 390, 844, True, 3))
RATES = (1, 4)

# The frame interval: the median gap between frame times with nothing to do.
IDLE = """
  const done = arguments[arguments.length - 1];
  const times = [];
  const step = (t) => { times.push(t); if (times.length < 40) requestAnimationFrame(step);
    else { const gaps = times.slice(1).map((x, i) => x - times[i]).sort((a, b) => a - b);
           done(gaps[gaps.length >> 1]); } };
  requestAnimationFrame(step);
"""

CHANGE = """
  const done = arguments[arguments.length - 1];
  const index = arguments[0];
  const list = document.getElementById('cmb0');
  const names = [...list.options].map((o) => o.value).filter((v) => v !== '---');
  // Two quiet frames first, so that the change starts a frame of its own.
  requestAnimationFrame(() => requestAnimationFrame((frame) => {
    const start = performance.now();
    list.value = names[index % names.length];
    list.dispatchEvent(new Event('change'));
    const handled = performance.now();
    const channel = new MessageChannel();
    let rendered = null;
    channel.port1.onmessage = () => { rendered = performance.now(); };
    channel.port2.postMessage(0);
    requestAnimationFrame(() => {
      done([handled - start, rendered - handled, rendered - start, rendered - frame, start - frame]);
    });
  }));
"""


def measure(driver, site, screen, rate, count):
    name, w, h, mobile, scale = screen
    chromium.emulate(driver, w, h, mobile, scale)
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
    chromium.open_page(driver, site, "?station=RJTT&year=2026")
    interval = driver.execute_async_script(IDLE)
    rows = [driver.execute_async_script(CHANGE, i * 7 + 1) for i in range(count)]
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    handler, rendering, both, spans, late = zip(*rows)
    frames = [max(1, math.ceil(span / interval)) for span in spans]
    return interval, handler, rendering, both, frames, late


def main():
    site = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    driver = chromium.start()
    try:
        chromium.fix_clock(driver, 2026, 6, 21)
        for screen in SCREENS:
            for rate in RATES:
                interval, handler, rendering, both, frames, late = measure(driver, site, screen, rate, count)
                med = statistics.median
                one = sum(1 for f in frames if f == 1) / len(frames)
                print(f"{screen[0]}, CPU x {rate}: handler {med(handler):.1f} ms, rendering "
                      f"{med(rendering):.1f} ms, both {med(both):.1f} ms (90th "
                      f"{statistics.quantiles(both, n=10)[-1]:.1f}); frames per change "
                      f"{statistics.mean(frames):.2f} (in one frame {100 * one:.0f} %, most "
                      f"{max(frames)}); the frame's start to the change {med(late):.1f} ms, frame interval "
                      f"{interval:.1f} ms; n = {len(frames)}", flush=True)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
