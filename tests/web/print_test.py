#!/usr/bin/python3
"""What the page prints, and when it fetches its printed face; headless
Chromium from file://.

    /usr/bin/python3 tests/web/print_test.py SITE_DIR MINASERA_TABLE

What is in front x how the print is asked for (印　刷, Ctrl+P, the
browser's own print) against what goes to the printer: the table page with
the table in front, the window with its graph on one A4 landscape sheet
with the graph in front, and with nothing chosen a message by the lists
(印　刷 and Ctrl+P print nothing) or the sentence on the sheet (the
browser's own print). Then the 6 MB face: fetched only for a printed
table, on a system with a Japanese face; fetched at opening and taken for
the screen on one without (a Chromium whose fontconfig knows DejaVu only).
Exit status 1 on a failure, 77 when Chromium is missing outside CI.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import checks  # noqa: E402
import chromium  # noqa: E402
from checks import check  # noqa: E402

A4_LANDSCAPE = (841.89, 595.28)
# The printable area's corner on the sheet (@page margin) and the window's
# 977 x 564 px scaled onto the 820 x 570 pt it leaves.
MARGIN_PT = 10
SCALE = min(820 / 977, 570 / 564) / 0.75  # px of the print per px of the window

# Stands in for the browser's print dialog: records what was chosen.
RECORD_PRINTS = """
  window.minaseraPrints = [];
  window.print = () => window.minaseraPrints.push([document.documentElement.dataset.print,
    document.getElementById('sheet').textContent.slice(0, 40)]);
"""

FACE = """
  return [document.documentElement.classList.contains('web-face'),
          [...document.fonts].filter((f) => f.family.replace(/"/g, '') === 'IPAGothic web')
            .map((f) => f.status).join(),
          getComputedStyle(document.getElementById('lbl2')).fontFamily];
"""

# Whether a Japanese character draws as a glyph in the title's face: its
# picture differs from that of a character no face has.
DRAWS_JAPANESE = """
  const ctx = document.createElement('canvas').getContext('2d');
  ctx.canvas.width = ctx.canvas.height = 48;
  ctx.font = '36px ' + getComputedStyle(document.getElementById('lbl2')).fontFamily;
  const draw = (t) => { ctx.clearRect(0, 0, 48, 48); ctx.fillText(t, 4, 40);
                        return ctx.getImageData(0, 0, 48, 48).data.join(); };
  return draw('日') !== draw('\\uffff') && draw('日') !== draw('');
"""


def words_of(pdf):
    return browser_test.pdf_words(pdf)


def window_x(driver, selector):
    """Where an element's text begins in the window, CSS px from the
    window's left."""
    return driver.execute_script(
        "const range = document.createRange();"
        "range.selectNodeContents(document.querySelector(arguments[0]));"
        "return range.getBoundingClientRect().left - document.getElementById('sun')"
        ".getBoundingClientRect().left", selector)


def check_graph_page(driver, tool):
    """The graph in front prints the window with its graph, scaled onto one
    A4 landscape sheet from the printable area's corner: the header's and
    the graph's texts at the window's places times the scale, the four
    value labels, and none of the table's times."""
    rows = browser_test.native_rows(tool, ["RJTT", "2026"])
    captions = set()
    for index, origin in ((0, 180), (1, 900)):
        for caption, _ in browser_test.expected_labels(rows, index, origin).values():
            captions.add(caption)
    driver.find_element("id", "tab1").click()
    places = {"ミナセラ": window_x(driver, "#lbl2"), "RJTT": window_x(driver, "#lbl0"),
              "JAN": window_x(driver, "#Picture1 text.month"),
              "DEC": window_x(driver, "#Picture1 text.month:last-of-type")}
    w, h, pages, words = words_of(chromium.print_pdf(driver))
    check(pages == 1 and abs(w - A4_LANDSCAPE[0]) < 1 and abs(h - A4_LANDSCAPE[1]) < 1,
          f"graph in front: printed as {pages} page(s) of {w:.1f} x {h:.1f} pt (A4 landscape)")
    misplaced = []
    for text, x in places.items():
        want = MARGIN_PT + x * SCALE * 0.75
        got = [wd[0] for wd in words if wd[4] == text]
        if len(got) != 1 or abs(got[0] - want) > 1:
            misplaced.append((text, got, round(want, 1)))
    check(not misplaced, "graph in front: the window's name, the indicator and the graph's JAN and DEC "
          "at the window's places, scaled to the sheet's width" + (f"; not {misplaced}" if misplaced else ""))
    times = {wd[4] for wd in words if re.fullmatch(r"\d{4}", wd[4])}
    check(times == captions | {"2026"}, f"graph in front: of four-digit texts only the value labels "
          f"{sorted(captions)} and the year: {sorted(times)}")
    right = max(wd[2] for wd in words)
    check(right <= A4_LANDSCAPE[0] - MARGIN_PT + 0.5, f"graph in front: nothing past the printable area "
          f"(rightmost text ends at {right:.1f} pt)")
    driver.find_element("id", "tab0").click()
    return {wd[4]: wd[0] for wd in words if wd[4] in places}


def check_phone_prints(driver, site, window_places):
    """A phone, whose screen has the narrow layout, prints the window's
    pages all the same: the graph's with the window's texts where the
    window's screen puts them, the table's as the desktop's sheet."""
    chromium.emulate(driver, 390, 844, True, 3)
    chromium.open_page(driver, site, "?station=RJTT&year=2026")
    driver.find_element("id", "tab1").click()
    w, h, pages, words = words_of(chromium.print_pdf(driver))
    got = {wd[4]: wd[0] for wd in words if wd[4] in window_places}
    moved = {t: (got.get(t), x) for t, x in window_places.items() if got.get(t) is None or abs(got[t] - x) > 0.5}
    check(pages == 1 and not moved, f"a phone, graph in front: one page, the window's texts where the "
          f"window prints them" + (f"; not {moved}" if moved else ""))
    driver.find_element("id", "tab0").click()
    w, h, pages, words = words_of(chromium.print_pdf(driver))
    months = [wd for wd in words if wd[4] == "January"]
    check(pages == 1 and len(months) == 1 and abs(months[0][0] - browser_test.sheet_x(1)) < 0.5,
          f"a phone, table in front: one page, the desktop's sheet (January at "
          f"{months[0][0] if months else None} pt)")
    chromium.emulate(driver, 1000, 800)


def check_asks(driver, site):
    """印　刷 and Ctrl+P print what is in front; with nothing chosen they say
    so by the lists and print nothing."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys

    def ctrl_p():
        ActionChains(driver).key_down(Keys.CONTROL).send_keys("p").key_up(Keys.CONTROL).perform()

    def press_print():
        driver.execute_script("document.getElementById('cmd0').disabled = false;"
                              "document.getElementById('cmd0').click()")

    nothing = driver.execute_script("return Minasera.loadCore().then((c) => c.facts().nothingChosen)")
    for front, query, ask, how, want in (
            ("nothing", "", ctrl_p, "Ctrl+P", None),
            ("nothing", "", press_print, "印　刷 (enabled by force)", None),
            ("table", "?station=RJTT&year=2026", ctrl_p, "Ctrl+P", "table"),
            ("table", "?station=RJTT&year=2026", press_print, "印　刷", "table"),
            ("graph", "?station=RJTT&year=2026", ctrl_p, "Ctrl+P", "graph"),
            ("graph", "?station=RJTT&year=2026", press_print, "印　刷", "graph")):
        chromium.open_page(driver, site, query)
        driver.execute_script(RECORD_PRINTS)
        if front == "graph":
            driver.find_element("id", "tab1").click()
        ask()
        # A table's print waits for its face; a refused one is at once.
        for _ in range(30 if want else 3):
            time.sleep(0.1)
            prints = driver.execute_script("return window.minaseraPrints")
            if prints:
                break
        message = driver.execute_script("return document.getElementById('message').textContent")
        if want is None:
            check(prints == [] and message == nothing,
                  f"nothing chosen, {how}: nothing printed ({prints}), the message by the lists {message!r}")
        else:
            sheet_ok = prints and (want != "table" or prints[0][1].startswith("2026年"))
            check(len(prints) == 1 and prints[0][0] == want and sheet_ok and message == "",
                  f"{front} in front, {how}: one print of the {want} ({prints})")
    chromium.open_page(driver, site)
    w, h, pages, words = words_of(chromium.print_pdf(driver))
    text = "".join(wd[4] for wd in words)
    check(pages == 1 and text == nothing, f"nothing chosen, the browser's own print: one page saying "
          f"{text!r}, not a blank page")


def check_face(driver, site):
    """The 6 MB face is not fetched at opening nor for the graph, only for a
    printed table."""
    chromium.open_page(driver, site, "?station=RJTT&year=2026")
    time.sleep(0.5)
    web_face, status, family = driver.execute_script(FACE)
    check(not web_face and status == "unloaded",
          f"a system with a Japanese face: the shipped face not fetched at opening ({status}), the "
          f"screen in the system's ({family.split(',')[0]})")
    driver.find_element("id", "tab1").click()
    chromium.print_pdf(driver, load_face=False)
    status = driver.execute_script(FACE)[1]
    check(status == "unloaded", f"nor for a printed graph ({status})")
    driver.find_element("id", "tab0").click()
    driver.execute_script(RECORD_PRINTS + "document.getElementById('cmd0').click()")
    for _ in range(50):
        if driver.execute_script("return window.minaseraPrints.length"):
            break
        time.sleep(0.1)
    status = driver.execute_script(FACE)[1]
    check(status == "loaded", f"印　刷 with the table in front fetches it before printing ({status})")


def check_no_japanese_face(site):
    """A system without a Japanese face: the page fetches the shipped one at
    opening and sets its Japanese in it rather than in boxes."""
    conf_dir = tempfile.mkdtemp()
    conf = os.path.join(conf_dir, "fonts.conf")
    with open(conf, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>'
                f"<dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>{conf_dir}/cache</cachedir>"
                "</fontconfig>\n")
    japanese = subprocess.run(["fc-list", ":lang=ja"], capture_output=True, text=True,
                              env=dict(os.environ, FONTCONFIG_FILE=conf)).stdout.strip()
    driver = chromium.start(env={"FONTCONFIG_FILE": conf})
    try:
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        for _ in range(50):
            web_face, status, family = driver.execute_script(FACE)
            if status == "loaded":
                break
            time.sleep(0.1)
        check(japanese == "" and web_face and status == "loaded" and family.startswith('"IPAGothic web"')
              and driver.execute_script(DRAWS_JAPANESE),
              f"a system whose fonts are DejaVu alone (fc-list :lang=ja {japanese!r}): the shipped face "
              f"fetched at opening ({status}) and the screen's Japanese drawn in it ({family.split(',')[0]})")
    finally:
        driver.quit()
        subprocess.run(["rm", "-rf", conf_dir], check=False)


def main():
    site, tool = sys.argv[1], sys.argv[2]
    status = checks.lacking(chromium)
    if status is not None:
        return status
    driver = chromium.start()
    try:
        chromium.fix_clock(driver, 2026, 6, 21)
        check_face(driver, site)
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        window_places = check_graph_page(driver, tool)
        check_phone_prints(driver, site, window_places)
        check_asks(driver, site)
    finally:
        driver.quit()
    check_no_japanese_face(site)
    return checks.summary()


if __name__ == "__main__":
    checks.run(main)
