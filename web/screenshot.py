#!/usr/bin/python3
"""The README's picture of the page: headless Chromium, RJTT 2026, under a
fixed clock (21 June 2026, so today's cells show).

    /usr/bin/python3 web/screenshot.py SITE_DIR OUT.png [graph]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../tests/web"))
import chromium  # noqa: E402


def main():
    site, out = sys.argv[1], sys.argv[2]
    driver = chromium.start(1000, 900)
    try:
        chromium.fix_clock(driver, 2026, 6, 21)
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        if len(sys.argv) > 3 and sys.argv[3] == "graph":
            driver.find_element("id", "tab1").click()
        driver.find_element("id", "sun").screenshot(out)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
