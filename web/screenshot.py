#!/usr/bin/python3
"""The README's pictures of the page: headless Chromium, RJTT 2026, under a
fixed clock (21 June 2026, so today's cells show).

    /usr/bin/python3 web/screenshot.py SITE_DIR OUT.png [graph] [phone|tablet]

With phone or tablet, the screen of a phone (390 x 844) or of a tablet
held upright (768 x 1024), the phone at twice its CSS px; else the window's layout
at 1000 px.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../tests/web"))
import chromium  # noqa: E402

SCREENS = {"phone": (390, 844), "tablet": (768, 1024)}
# Device px a CSS px: the phone's at twice, the tablet's at its own size,
# which keeps its picture under 300 KB.
SCALE = {(390, 844): 2, (768, 1024): 1}


def main():
    site, out = sys.argv[1], sys.argv[2]
    screen = next((SCREENS[a] for a in sys.argv[3:] if a in SCREENS), None)
    driver = chromium.start(1000, 900)
    try:
        chromium.fix_clock(driver, 2026, 6, 21)
        if screen:
            chromium.emulate(driver, *screen, mobile=True, scale=SCALE[screen])
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        if "graph" in sys.argv[3:]:
            driver.find_element("id", "tab1").click()
        driver.execute_script("document.activeElement && document.activeElement.blur()")
        if screen:
            chromium.screen_png(driver, out)
        else:
            driver.find_element("id", "sun").screenshot(out)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
