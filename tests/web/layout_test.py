#!/usr/bin/python3
"""The page laid out for its screen, in headless Chromium from file://.

    /usr/bin/python3 tests/web/layout_test.py SITE_DIR MINASERA_TABLE

A table of screens (phones, a tablet in both orientations, a half-screen
window, desktop windows) against what must hold on each: no horizontal
scroll, no text under 12 CSS px, touch targets of 44 x 44 px, today's two
times on screen without scrolling, the months in view and today's row, the
graph tab and 印　刷 in sight; at 1,000 px and wider the window's layout,
every box where it stands at every width. Then the month buttons and the
swipe on a phone. Exit status 1 on a failure, 77 when Chromium is missing
outside CI.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import checks  # noqa: E402
import chromium  # noqa: E402
from checks import check  # noqa: E402

# name, width, height, mobile, device scale
PHONE_360 = ("phone 360x640", 360, 640, True, 3)
PHONE_390 = ("phone 390x844", 390, 844, True, 3)
TABLET = ("tablet 768x1024", 768, 1024, True, 2)
HALF = ("half-screen window 683x768", 683, 768, False, 1)
TABLET_LANDSCAPE = ("tablet 1024x768", 1024, 768, True, 2)
DESKTOPS = (("window 1000x800", 1000, 800, False, 1), ("window 1280x900", 1280, 900, False, 1),
            ("window 1920x1080", 1920, 1080, False, 1))
NARROW = (PHONE_360, PHONE_390, TABLET, HALF)

# Everything the page shows as text, with the CSS px it is seen at (the
# text's font size times the page's zoom, and times the drawing's scale in
# the graph); texts out of sight (visually hidden, behind a tab) are left out.
TEXT_SIZES = """
  const zoom = visualViewport.scale;
  const seen = [];
  const walker = document.createTreeWalker(document.getElementById('sun'), NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    if (!n.data.trim()) continue;
    const e = n.parentElement;
    const range = document.createRange();
    range.selectNodeContents(n);
    const r = range.getBoundingClientRect();
    if (r.width <= 1 || r.height <= 1 || e.closest('[hidden], .visually-hidden')) continue;
    const style = getComputedStyle(e);
    if (style.visibility === 'hidden') continue;
    let px = parseFloat(style.fontSize) * zoom;
    if (e instanceof SVGElement) px *= e.getScreenCTM().a / zoom * zoom;
    seen.push([n.data.trim().slice(0, 20), Math.round(px * 100) / 100]);
  }
  return seen;
"""

# Every control a finger may press, with its size in CSS px.
TARGETS = """
  return [...document.querySelectorAll('#sun button, #sun select, #sun input')]
    .filter((e) => e.getClientRects().length && !e.closest('[hidden]'))
    .map((e) => { const r = e.getBoundingClientRect();
                  return [e.id || e.textContent.trim(), Math.round(r.width), Math.round(r.height)]; });
"""

BOXES = """
  return [...document.querySelectorAll('#sun, #sun *')].map((e) => {
    const r = e.getBoundingClientRect();
    return [e.id || e.tagName, r.left, r.top, r.width, r.height];
  });
"""


def rect(driver, script, *args):
    """{left, top, right, bottom} of the element the script returns, and the
    viewport's size and scroll."""
    return driver.execute_script(
        "const e = (() => {" + script + "})(); const r = e.getBoundingClientRect();"
        "return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: innerWidth,"
        " height: innerHeight, scrollY: scrollY, scrollX: scrollX};", *args)


def in_sight(r):
    return r["left"] >= 0 and r["top"] >= 0 and r["right"] <= r["width"] and r["bottom"] <= r["height"]


def months_in_view(driver):
    """The months whose columns show, from the event headers under them."""
    return driver.execute_script(
        "return [...new Set([...document.querySelectorAll('#grid tr.events th')]"
        ".filter((t) => t.getClientRects().length).map((t) => Number(t.dataset.m)))];")


def visible_times(driver, row):
    """The texts of the time cells of day row that show."""
    return driver.execute_script(
        "return [...document.querySelectorAll('#grid tbody tr')[arguments[0] - 1].children]"
        ".filter((c) => c.tagName === 'TD' && c.dataset.m && c.getClientRects().length)"
        ".map((c) => c.textContent);", row)


def native_day(tool, station, year, month, day):
    out = subprocess.run([tool, station, str(year)], check=True, capture_output=True, text=True).stdout
    for line in out.split("\n"):
        if line.startswith(f"{year}-{month:02}-{day:02},"):
            return line.split(",")[1:]
    return None


def open_on(driver, site, screen, query="?station=RJTT&year=2026"):
    name, w, h, mobile, scale = screen
    chromium.emulate(driver, w, h, mobile, scale)
    chromium.open_page(driver, site, query)
    driver.execute_script("window.scrollTo(0, 0)")


def check_fits(driver, site, screen):
    name = screen[0]
    open_on(driver, site, screen)
    for tab in ("tab0", "tab1"):
        driver.find_element("id", tab).click()
        width = driver.execute_script(
            "return [document.documentElement.scrollWidth, innerWidth, visualViewport.scale]")
        check(width[0] <= width[1] and width[2] == 1,
              f"{name}, {tab}: no horizontal scroll, no zoom (page {width[0]} px in {width[1]}, scale {width[2]})")
        small = [t for t in driver.execute_script(TEXT_SIZES) if t[1] < 12]
        check(not small, f"{name}, {tab}: no text under 12 CSS px" + (f"; {small[:5]}" if small else ""))
        tiny = [t for t in driver.execute_script(TARGETS) if t[1] < 44 or t[2] < 44]
        check(not tiny, f"{name}, {tab}: every control at least 44 x 44 px" + (f"; {tiny[:5]}" if tiny else ""))
    driver.find_element("id", "tab0").click()


def check_today(driver, site, tool, screen, clock):
    """Today's month in view first, today's row marked, and (where asked)
    today's two times on screen without scrolling."""
    name = screen[0]
    chromium.fix_clock(driver, *clock)
    open_on(driver, site, screen)
    year, month, day = clock
    months = months_in_view(driver)
    rise = rect(driver, "return document.querySelector('#grid td.today-sunrise')")
    sunset = rect(driver, "return document.querySelector('#grid td.today-sunset')")
    times = driver.execute_script(
        "return [...document.querySelectorAll('#grid td.today-sunrise, #grid td.today-sunset')]"
        ".map((c) => c.textContent)")
    want = native_day(tool, "RJTT", year, month, day)
    marked = driver.execute_script("""
      const rows = document.querySelectorAll('#grid tbody tr');
      const bg = (r) => getComputedStyle(rows[r - 1].children[0]).backgroundColor;
      return [bg(arguments[0]), bg(arguments[0] === 1 ? 2 : 1)];""", day)
    check(month in months and times == want and marked[0] != marked[1],
          f"{name}, today {year}-{month:02}-{day:02}: today's month first ({months}), today's times "
          f"{times} (the tool's {want}), today's row marked ({marked[0]} against {marked[1]})")
    # The mark is the window's title blue, taken from the core as every
    # colour of the window's is: it follows the style sheet property the
    # page sets from the core, so a copy of the value would not.
    follows = driver.execute_script("""
      const cell = document.querySelectorAll('#grid tbody tr')[arguments[0] - 1].children[0];
      const root = document.documentElement.style;
      const core = root.getPropertyValue('--title-blue');
      root.setProperty('--title-blue', 'rgb(1, 2, 3)');
      const probed = getComputedStyle(cell).backgroundColor;
      root.setProperty('--title-blue', core);
      return probed;""", day)
    check(marked[0] == "rgb(0, 0, 128)" and follows == "rgb(1, 2, 3)",
          f"{name}, today {year}-{month:02}-{day:02}: today's row in the title blue {marked[0]} "
          f"(want rgb(0, 0, 128)), and in {follows} once the core's --title-blue is rgb(1, 2, 3)")
    return rise, sunset


def check_screens(driver, site, tool):
    for screen in NARROW:
        check_fits(driver, site, screen)
    # A tablet held across is 1,024 px wide: the window's layout fits it
    # whole, unzoomed.
    open_on(driver, site, TABLET_LANDSCAPE)
    width = driver.execute_script(
        "return [document.documentElement.scrollWidth, innerWidth, visualViewport.scale]")
    check(width[0] <= width[1] and width[2] == 1,
          f"{TABLET_LANDSCAPE[0]}: the window's layout, no horizontal scroll, no zoom "
          f"(page {width[0]} px in {width[1]}, scale {width[2]})")

    # A phone shows today's two times without scrolling, on any day of the
    # month: the 31st is the lowest row.
    for clock in ((2026, 6, 21), (2026, 12, 31), (2026, 1, 31)):
        rise, sunset = check_today(driver, site, tool, PHONE_390, clock)
        check(in_sight(rise) and in_sight(sunset) and rise["scrollY"] == 0,
              f"{PHONE_390[0]}, {clock}: today's two times on screen at opening "
              f"(rows {rise['top']:.0f}..{rise['bottom']:.0f} of {rise['height']} px)")
    chromium.fix_clock(driver, 2026, 6, 21)
    check_today(driver, site, tool, PHONE_360, (2026, 6, 21))

    # The tablet uses its screen: half a year, at a size read at arm's
    # length, down to near the bottom of the screen.
    open_on(driver, site, TABLET)
    months = months_in_view(driver)
    grid = rect(driver, "return document.getElementById('grid')")
    size = driver.execute_script(
        "return parseFloat(getComputedStyle(document.querySelector('#grid td.sunrise')).fontSize)")
    check(len(months) == 6 and grid["right"] - grid["left"] >= 0.9 * grid["width"] and
          grid["bottom"] >= 0.85 * grid["height"] and size >= 14,
          f"{TABLET[0]}: {len(months)} months ({months}) at {size} px, the table "
          f"{grid['right'] - grid['left']:.0f} px wide and down to {grid['bottom']:.0f} of {grid['height']} px")

    # The half-screen window keeps the graph's tab and 印　刷 in sight
    # whichever months are shown, and September to December fit its width.
    open_on(driver, site, HALF)
    for month in (1, 7, 9, 12):
        driver.execute_script(f"document.querySelector('#months [data-month=\"{month}\"]').click()")
        tab = rect(driver, "return document.getElementById('tab1')")
        button = rect(driver, "return document.getElementById('cmd0')")
        grid = rect(driver, "return document.getElementById('grid')")
        check(in_sight(tab) and in_sight(button) and grid["right"] <= grid["width"] and month in
              months_in_view(driver), f"{HALF[0]}, {month}月 chosen: the graph's tab and 印　刷 in sight, "
              f"months {months_in_view(driver)} inside the width")

    # 1,000 px and wider: the window's layout, every box where it stands at
    # 1,000 px, and the window 977 px wide.
    boxes = {}
    for screen in DESKTOPS:
        open_on(driver, site, screen)
        boxes[screen[0]] = driver.execute_script(BOXES)
    first = DESKTOPS[0][0]
    width = next(b for b in boxes[first] if b[0] == "sun")[3]
    for name, got in boxes.items():
        moved = [a for a, b in zip(boxes[first], got) if a != b]
        check(len(got) == len(boxes[first]) and not moved and width == 977,
              f"{name}: every box of the page as at 1000 px, the window {width} px wide"
              + (f"; moved {moved[:3]}" if moved else ""))


def swipe(driver, x0, x1, y):
    steps = 6
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x0, "y": y}]})
    for i in range(1, steps + 1):
        x = x0 + (x1 - x0) * i / steps
        driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                               {"type": "touchMove", "touchPoints": [{"x": x, "y": y + i}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def check_turning(driver, site, tool):
    """The month buttons and the swipe on a phone, each showing that month's
    own times."""
    open_on(driver, site, PHONE_390)
    out = subprocess.run([tool, "RJTT", "2026"], check=True, capture_output=True, text=True).stdout
    first_days = {int(l[5:7]): l.split(",")[1:] for l in out.split("\n") if l[8:10] == "01"}
    pressed = lambda: driver.execute_script(  # noqa: E731
        "return [...document.querySelectorAll('#months [aria-pressed=true]')].map((b) => b.textContent)")
    y = driver.execute_script(
        "const r = document.querySelectorAll('#grid tbody tr')[9].getBoundingClientRect();"
        "return (r.top + r.bottom) / 2;")
    for action, want in (("8月", 8), ("swipe left", 9), ("swipe left", 10), ("swipe right", 9),
                         ("12月", 12), ("swipe left", 12), ("1月", 1), ("swipe right", 1)):
        if action.startswith("swipe"):
            swipe(driver, 320, 80, y) if action.endswith("left") else swipe(driver, 80, 320, y)
        else:
            driver.find_element("xpath", f"//div[@id='months']/button[text()='{action}']").click()
        got = months_in_view(driver)
        check(got == [want] and visible_times(driver, 1) == first_days[want] and pressed() == [f"{want}月"],
              f"{PHONE_390[0]}: {action} shows {want}月 alone ({got}, pressed {pressed()}), "
              f"its first day {visible_times(driver, 1)} as the tool's {first_days[want]}")
    # A vertical move scrolls and turns nothing.
    swipe_down = [{"x": 200, "y": y}, {"x": 210, "y": y - 120}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [swipe_down[0]]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [swipe_down[1]]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    check(months_in_view(driver) == [1], f"{PHONE_390[0]}: a move up the table turns no month")


# Each value label's caption and its date as shown, with their boxes, and
# whether the date shows.
LABEL_DATES = """
  const svg = document.getElementById('Picture1');
  const graph = svg.getBoundingClientRect();
  return [...svg.querySelectorAll('.value-label')].map((g) => {
    const box = g.querySelector('rect').getBoundingClientRect();
    const date = g.querySelector('.value-date');
    const d = date.getBoundingClientRect();
    return {name: g.getAttribute('class').replace(' dated', ''), caption: g.querySelector('text').textContent,
            date: date.textContent, shown: getComputedStyle(date).display !== 'none' && d.width > 0,
            beside: d.width > 0 && Math.abs((d.top + d.bottom) / 2 - (box.top + box.bottom) / 2) < 2 &&
                    (d.left >= box.right - 1 || d.right <= box.left + 1),
            inside: d.left >= graph.left - 1 && d.right <= graph.right + 1};
  });
"""


def check_graph_dates(driver, site, tool):
    """The value labels' dates, which a touch screen never shows as
    tooltips: beside each label on a narrow screen and on a screen whose
    pointer cannot hover, on a tap or click on the window's layout."""
    rows = browser_test.native_rows(tool, ["RJTT", "2026"])
    want = {}
    for curve, index, origin in (("sunrise", 0, 180), ("sunset", 1, 900)):
        for which, (caption, tooltip) in browser_test.expected_labels(rows, index, origin).items():
            want[f"value-label {curve} {which}"] = (caption, tooltip.strip())
    for screen in NARROW + (TABLET_LANDSCAPE,):
        open_on(driver, site, screen)
        driver.find_element("id", "tab1").click()
        got = driver.execute_script(LABEL_DATES)
        wrong = [g for g in got if (g["caption"], g["date"]) != want.get(g["name"]) or
                 not (g["shown"] and g["beside"] and g["inside"])]
        check(len(got) == 4 and not wrong, f"{screen[0]}: each value label's date beside it, inside the "
              f"graph: {[(g['caption'], g['date']) for g in got]}" + (f"; not {wrong}" if wrong else ""))
    open_on(driver, site, DESKTOPS[1])
    driver.find_element("id", "tab1").click()
    hidden = not any(g["shown"] for g in driver.execute_script(LABEL_DATES))
    for name in want:
        chromium.click_at(driver, driver.find_element("css selector", "." + name.replace(" ", ".") + " rect"))
    got = driver.execute_script(LABEL_DATES)
    wrong = [g for g in got if (g["caption"], g["date"]) != want.get(g["name"]) or
             not (g["shown"] and g["beside"] and g["inside"])]
    chromium.click_at(driver, driver.find_element("css selector", ".value-label.sunrise.latest rect"))
    again = {g["name"]: g["shown"] for g in driver.execute_script(LABEL_DATES)}
    check(hidden and len(got) == 4 and not wrong and not again["value-label sunrise latest"] and
          again["value-label sunset earliest"],
          f"{DESKTOPS[1][0]}: no date at first, as in the window; a click on a label shows its date "
          "beside it, another hides it" + (f"; not {wrong}" if wrong else ""))


def main():
    site, tool = sys.argv[1], sys.argv[2]
    status = checks.lacking(chromium)
    if status is not None:
        return status
    driver = chromium.start()
    try:
        chromium.fix_clock(driver, 2026, 6, 21)
        check_screens(driver, site, tool)
        check_turning(driver, site, tool)
        check_graph_dates(driver, site, tool)
    finally:
        driver.quit()
    return checks.summary()


if __name__ == "__main__":
    checks.run(main)
