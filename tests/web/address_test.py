#!/usr/bin/python3
"""The page's address, its history, its title and its loading, in
headless Chromium from file://.

    /usr/bin/python3 tests/web/address_test.py SITE_DIR MINASERA_TABLE

A table of addresses against their outcome: the table or the message, the
year list, the station list, the browser's title. Then three choices
walked back and forward through the browser's history, each restoring its
table, its lists, its place entry and its title. Then the two ways a
page fails to load: the page before it is built (web/index.html of the
source tree) and a browser without WebAssembly. Exit status 1 on a
failure, 77 when Chromium is missing outside CI.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import checks  # noqa: E402
import chromium  # noqa: E402
from checks import check  # noqa: E402

CLOCK = (2026, 6, 21)
CLOCK_YEARS = [str(y) for y in range(2025, 2037)]
SOURCE_PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../web")

STATE = """
  return {query: location.search, title: document.title,
          station: document.getElementById('cmb0').value,
          year: document.getElementById('cmb1').value,
          years: [...document.querySelectorAll('#cmb1 option')].map((o) => o.value),
          at: document.getElementById('at').value,
          message: document.getElementById('message').textContent,
          placeMessage: document.getElementById('placeMessage').textContent,
          times: [...document.querySelectorAll('#grid tbody td')].filter((c) => c.textContent).length};
"""


def tool_rows(tool, args):
    return browser_test.expected_matrix(browser_test.native_rows(tool, args))


def check_addresses(driver, site, tool, caption):
    """Address x outcome."""
    rjtt = tool_rows(tool, ["RJTT", "2026"])
    for query, want in (
            ("", {"title": caption, "times": 0, "station": "", "years": CLOCK_YEARS}),
            ("?station=RJTT&year=2026", {"title": "東京(羽田) 2026年 — ミナセラ", "table": rjtt}),
            ("?station=RJCC&year=2028", {"title": "新千歳 2028年 — ミナセラ",
                                         "table": tool_rows(tool, ["RJCC", "2028"])}),
            ("?at=35.5533,139.7811&year=2026", {"title": "35.5533 N 139.7811 E 2026年 — ミナセラ",
                                                "table": tool_rows(tool, ["--at", "35.5533,139.7811", "2026"])}),
            ("?station=RJTT&year=02026", {"table": rjtt, "query": "?station=RJTT&year=2026", "year": "2026",
                                          "years": CLOCK_YEARS}),
            ("?station=RJTT&year=%EF%BC%92%EF%BC%90%EF%BC%92%EF%BC%96", {"table": rjtt, "year": "2026",
                                                                        "years": CLOCK_YEARS}),
            ("?station=RJTT&year=1950", {"table": tool_rows(tool, ["RJTT", "1950"]), "year": "1950",
                                         "years": ["1950"] + CLOCK_YEARS}),
            ("?station=RJTT&year=000000", {"message": "000000年の日の出・日の入りは計算できません。"}),
            ("?station=RJTT&year=999999", {"message": "999999年の日の出・日の入りは計算できません。"}),
            ("?station=RJTT&year=1900", {"message": "1900年の日の出・日の入りは計算できません。"}),
            ("?station=RJTT&year=2100", {"message": "2100年の日の出・日の入りは計算できません。"}),
            ("?station=RJTT&year=1e9", {"message": "年の指定が正しくありません: 1e9"}),
            ("?station=RJTT&year=-2026", {"message": "年の指定が正しくありません: -2026"}),
            ("?at=35.5533,139.7811&year=1900", {"message": "1900年の日の出・日の入りは計算できません。",
                                                "at": "35.5533,139.7811", "station": ""})):
        chromium.open_page(driver, site, query)
        got = driver.execute_script(STATE)
        table = browser_test.read_table(driver)
        if "message" in want:
            # Refused: no table, nothing added to the list, the station (or
            # place) still chosen, the program's caption as the title.
            want = dict({"times": 0, "years": CLOCK_YEARS, "year": "2026", "title": caption,
                         "station": "東京(羽田)", "at": ""}, **want)
        wrong = {k: (got.get(k), v) for k, v in want.items() if k != "table" and got.get(k) != v}
        if "table" in want and table != want["table"]:
            wrong["table"] = "differs from the tool's"
        check(not wrong, f"{query or 'no address'}: " +
              (f"the tool's table, titled {got['title']!r}" if "table" in want else
               f"{got['message'] or 'nothing'!r}, {got['times']} times, year list {got['years'][0]}.."
               f"{got['years'][-1]}, station {got['station']!r}, title {got['title']!r}")
              + (f"; not {wrong}" if wrong else ""))


def wait_for(driver, query):
    for _ in range(50):
        if driver.execute_script("return location.search") == query:
            return
        time.sleep(0.05)


def check_history(driver, site, tool):
    """Three choices, each its own entry of the history: Back and Forward
    restore each with its table, lists, place entry and title."""
    from selenium.webdriver.common.keys import Keys

    chromium.open_page(driver, site, "?station=RJTT&year=2026")
    start = driver.execute_script("return history.length")
    driver.find_element("id", "cmb0").send_keys("RJCC")
    driver.find_element("id", "cmb1").send_keys("2028")
    driver.find_element("id", "at").send_keys("43,141" + Keys.ENTER)
    steps = [("?station=RJTT&year=2026", "東京(羽田)", "2026", "", ["RJTT", "2026"], "東京(羽田) 2026年"),
             ("?station=RJCC&year=2026", "新千歳", "2026", "", ["RJCC", "2026"], "新千歳 2026年"),
             ("?station=RJCC&year=2028", "新千歳", "2028", "", ["RJCC", "2028"], "新千歳 2028年"),
             ("?at=43,141&year=2028", "", "2028", "43,141", ["--at", "43,141", "2028"], "43 N 141 E 2028年")]
    grown = driver.execute_script("return history.length") - start
    check(grown == 3, f"three choices add three entries to the history ({grown})")
    order = [3, 2, 1, 0, 1, 2, 3]
    for prev, index in zip(order, order[1:]):
        (driver.back if index < prev else driver.forward)()
        query, station, year, at, args, name = steps[index]
        wait_for(driver, query)
        got = driver.execute_script(STATE)
        same = browser_test.read_table(driver) == tool_rows(tool, args)
        want = {"query": query, "station": station, "year": year, "at": at,
                "title": f"{name} — ミナセラ"}
        wrong = {k: (got[k], v) for k, v in want.items() if got[k] != v}
        check(same and not wrong, f"{'Back' if index < prev else 'Forward'} to {query}: the tool's table, "
              f"{station or at!r} {year}, titled {got['title']!r}" + (f"; not {wrong}" if wrong else ""))


ENGLISH = ("must", "needs", "not a place", "latitude", "longitude", "degrees such", "too long")


def check_place_entry(driver, site, tool):
    """Input x outcome in the place entry: what a Japanese input method
    types taken as its ASCII, with the tool's table; a refusal said in
    Japanese by the entry, for a text the tool refuses too; a NUL in the
    address refused; the entry emptied when a station is chosen."""
    from selenium.webdriver.common.keys import Keys

    for typed, ascii_form in (("３５．５５，１３９．７８", "35.55,139.78"), ("35.55，139.78", "35.55,139.78"),
                              ("35.55、139.78", "35.55,139.78"),
                              ("３５　３３　１２　Ｎ，１３９　４６　５２　Ｅ", "35 33 12 N,139 46 52 E"),
                              ("95,0", None), ("35.5,", None), ("35 33 60 N,139 46 52 E", None),
                              ("35.55、139.78、1", None)):
        chromium.open_page(driver, site, "?year=2026")
        entry = driver.find_element("id", "at")
        entry.send_keys(typed + Keys.ENTER)
        got = driver.execute_script(STATE)
        if ascii_form is not None:
            same = browser_test.read_table(driver) == tool_rows(tool, ["--at", ascii_form, "2026"])
            check(same and got["placeMessage"] == "" and got["times"] > 0,
                  f"typed {typed!r}: the tool's table of --at {ascii_form!r}")
        else:
            folded = typed.replace("、", ",")
            run = subprocess.run([tool, "--at", folded, "2026"], capture_output=True, text=True)
            said = got["placeMessage"]
            japanese = said.startswith("地点の指定が正しくありません（") and said.endswith("）") and \
                not any(w in said for w in ENGLISH)
            check(run.returncode == 2 and got["times"] == 0 and japanese,
                  f"typed {typed!r}: no table, and in Japanese {said!r} (the tool: {run.stderr.strip()!r})")

    # A NUL can cut no text short: the place is refused, not taken as 43,141.
    chromium.open_page(driver, site, "?at=43,141%00,35&year=2026")
    got = driver.execute_script(STATE)
    check(got["times"] == 0 and got["placeMessage"].startswith("地点の指定が正しくありません（"),
          f"?at=43,141%00,35: no table, and {got['placeMessage']!r}")

    # Choosing a station empties the entry, which no longer names what is shown.
    chromium.open_page(driver, site, "?at=43,141&year=2026")
    before = driver.execute_script(STATE)["at"]
    driver.find_element("id", "cmb0").send_keys("ROAH")
    got = driver.execute_script(STATE)
    check(before == "43,141" and got["at"] == "" and got["station"] == "那覇" and
          got["query"] == "?station=ROAH&year=2026",
          f"a place, then 那覇 chosen: the entry {before!r} emptied ({got['at']!r}), {got['query']}")


def check_loading(site):
    """A module that cannot load says so, and why, instead of loading for
    ever."""
    for what, page_dir, flags, reason in (
            ("the page before it is built", SOURCE_PAGE, (), "bash scripts/web.sh"),
            # V8 without its compilers has no WebAssembly (--noexpose_wasm no
            # longer takes it away from Chromium 156).
            ("a browser without WebAssembly", site, ("--js-flags=--jitless",), "WebAssembly")):
        driver = chromium.start(flags=flags)
        try:
            driver.get(chromium.page_url(page_dir, "?station=RJTT&year=2026"))
            for _ in range(100):
                state = driver.execute_script("return document.getElementById('sun').dataset.state")
                if state:
                    break
                time.sleep(0.05)
            got = driver.execute_script(
                "return [document.getElementById('message').textContent,"
                " document.getElementById('loading').hidden, document.getElementById('cmb0').disabled]")
            check(state == "unloaded" and got[0].startswith("計算部を読み込めませんでした（") and reason in got[0]
                  and got[1] and got[2],
                  f"{what}: {got[0]!r}, no 読み込み中…, the lists off")
        finally:
            driver.quit()


def main():
    site, tool = sys.argv[1], sys.argv[2]
    status = checks.lacking(chromium)
    if status is not None:
        return status
    version = subprocess.run([tool, "--version"], check=True, capture_output=True,
                             text=True).stdout.split()[-1]
    caption = f" ミナセラ  Version {version}"
    driver = chromium.start()
    try:
        chromium.fix_clock(driver, *CLOCK)
        # The browser gives document.title with its blanks folded.
        check_addresses(driver, site, tool, " ".join(caption.split()))
        check_history(driver, site, tool)
        check_place_entry(driver, site, tool)
    finally:
        driver.quit()
    check_loading(site)
    return checks.summary()


if __name__ == "__main__":
    checks.run(main)
