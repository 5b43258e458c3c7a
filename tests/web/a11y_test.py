#!/usr/bin/python3
"""The page for a screen reader and the keyboard, as Chromium's
accessibility tree gives it; headless Chromium from file://.

    /usr/bin/python3 tests/web/a11y_test.py SITE_DIR MINASERA_TABLE

The table's name, the events under each month, every time's name as a
reader hears it ("8月23日 日出 0506", today's with 今日), the graph's text
alternative with its four value labels and their dates; the focus at
opening and the Tab order on the window's layout and a phone's; and a
table of inputs against the message each gives, where it stands and that
it is announced whole. Exit status 1 on a failure, 77 when Chromium is
missing outside CI.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import checks  # noqa: E402
import chromium  # noqa: E402
from checks import check  # noqa: E402

CLOCK = (2026, 6, 21)


def ax_nodes(driver):
    return driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]


def role(n):
    return n.get("role", {}).get("value")


def text(n, key="name"):
    return n.get(key, {}).get("value", "")


def heard(rows, today):
    """Every time cell's name in the table's order, as the window says it:
    "8月23日 日出 0506", "今日" after today's two."""
    names = []
    for d in range(1, 32):
        for m in range(1, 13):
            for k, event in ((0, "日出"), (1, "日没")):
                if (m, d) in rows:
                    name = f"{m}月{d}日 {event} {rows[(m, d)][k]}"
                    names.append(name + (" 今日" if (m, d) == today else ""))
    return names


def check_reader(driver, site, tool):
    stations = [line.split("\t")[0] for line in subprocess.run(
        [tool, "--list"], check=True, capture_output=True, text=True).stdout.strip().split("\n")]
    for query, args, name, today in (
            ("?station=RJTT&year=2026", ["RJTT", "2026"], stations[[s for s in stations].index("東京(羽田)")],
             (6, 21)),
            ("?station=RJCC&year=2028", ["RJCC", "2028"], "新千歳", None),
            ("?at=35.5533,139.7811&year=2026", ["--at", "35.5533,139.7811", "2026"],
             "35.5533 N 139.7811 E", (6, 21))):
        chromium.open_page(driver, site, query)
        year = args[-1]
        rows = browser_test.native_rows(tool, args)
        nodes = ax_nodes(driver)
        tables = [text(n) for n in nodes if role(n) == "table"]
        check(tables == [f"{name} {year}年 日出・日没"], f"{query}: the table is named {tables}")
        cells = [text(n) for n in nodes if role(n) == "cell" and text(n)]
        want = heard(rows, today)
        wrong = [(a, b) for a, b in zip(cells, want) if a != b]
        check(cells == want, f"{query}: all {len(want)} times named as heard, first "
              f"{cells[:1]}, today's {[c for c in cells if c.endswith('今日')]}"
              + (f"; not {wrong[:3]}, {len(cells)} named" if cells != want else ""))
        # Under each month its two events, in the columns of its times.
        events = driver.execute_script("""
          return [...document.querySelectorAll('#grid thead tr.month-row th.month, #grid thead th.month')]
            .filter((th, i, all) => all.indexOf(th) === i)
            .map((th) => [th.textContent, [...document.querySelectorAll('#grid tr.events th')]
              .filter((e) => e.dataset.m === th.dataset.m).map((e) => e.textContent)]);""")
        headers = [text(n) for n in nodes if role(n) == "columnheader" and text(n) in ("日出", "日没")]
        check(len(events) == 12 and all(e[1] == ["日出", "日没"] for e in events) and len(headers) == 24,
              f"{query}: 日出 and 日没 under each of the 12 months, {len(headers)} column headers for a reader")

    # The graph: its text alternative names the four value labels with
    # their dates, and points to the table.
    chromium.open_page(driver, site, "?station=RJTT&year=2026")
    driver.find_element("id", "tab1").click()
    rows = browser_test.native_rows(tool, ["RJTT", "2026"])
    parts = []
    for event, index, origin in (("日出", 0, 180), ("日没", 1, 900)):
        labels = browser_test.expected_labels(rows, index, origin)
        (late, late_date), (early, early_date) = labels["latest"], labels["earliest"]
        parts.append(f"{event}が最も遅いのは{late_date.strip()}の{late}、"
                     f"最も早いのは{early_date.strip()}の{early}。")
    want = "".join(parts) + "毎日の時刻は時刻一覧の表にあります。"
    graph = [(text(n), text(n, "description")) for n in ax_nodes(driver)
             if role(n) == "image" and text(n) == "年間推移グラフ"]
    check(graph == [("年間推移グラフ", want)], f"the graph's text alternative: {graph}")


def focus(driver):
    return driver.execute_script(
        "const e = document.activeElement; const r = e.getBoundingClientRect();"
        "return [e.id || e.dataset.month && e.textContent || e.tagName, r.top, r.left];")


def check_keyboard(driver, site):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys

    for query in ("", "?station=RJCC&year=2026", "?at=35.55,139.78&year=2026", "?station=XXXX"):
        chromium.open_page(driver, site, query)
        first = focus(driver)[0]
        ActionChains(driver).send_keys("RJTT").perform()
        chosen = driver.execute_script("return document.getElementById('cmb0').value")
        check(first == "cmb0" and chosen == "東京(羽田)",
              f"opened at {query or 'no address'!r}: the station list has the focus ({first}), and "
              f"R J T T typed at once chooses {chosen}")

    # Tab walks the page in its reading order: top to bottom, and left to
    # right along a row.
    for screen, months in ((("window 1280x900", 1280, 900, False, 1), []),
                           (("phone 390x844", 390, 844, True, 3), [f"{m}月" for m in range(1, 13)])):
        name, w, h, mobile, scale = screen
        chromium.emulate(driver, w, h, mobile, scale)
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        want = ["cmb0", "cmb1", "cmd0", "csv", "tab0", "page0", *months, "at", "zone", "showPlace"]
        walk = [focus(driver)]
        for _ in range(len(want) - 1):
            ActionChains(driver).send_keys(Keys.TAB).perform()
            walk.append(focus(driver))
        order = [f[0] for f in walk]
        reading = all((b[1], b[2]) >= (a[1], a[2]) or b[1] > a[1] + 2 for a, b in zip(walk, walk[1:])
                      if abs(b[1] - a[1]) > 2 or b[2] < a[2]) and \
            all(b[1] >= a[1] - 2 for a, b in zip(walk, walk[1:]))
        check(order == want and reading, f"{name}: Tab walks {order}, down the page")
    chromium.emulate(driver, 1000, 800)


def check_messages(driver, site):
    """Input x message: each refusal stands by the controls it answers,
    whole, and in a live region a reader hears."""
    long_place = "35.5533,139.7811," + "9" * 300
    for screen in (("window 1366x768", 1366, 768, False, 1), ("phone 390x844", 390, 844, True, 3)):
        name, w, h, mobile, scale = screen
        chromium.emulate(driver, w, h, mobile, scale)
        for what, query, typed, where, begins in (
                ("a year outside 1901-2099", "?station=RJTT&year=2100", None, "message",
                 "2100年の日の出・日の入りは計算できません。"),
                ("an unknown station", "?station=羽田&year=2026", None, "message", "「羽田」という局はありません。"),
                ("a bad place in the address", "?at=95,0&year=2026", None, "placeMessage",
                 "地点の指定が正しくありません（"),
                ("a long bad place typed", "?station=RJTT&year=2026", long_place, "placeMessage",
                 "地点の指定が正しくありません（")):
            chromium.open_page(driver, site, query)
            if typed:
                driver.execute_script("document.getElementById('at').value = arguments[0];"
                                      "document.getElementById('showPlace').click();", typed)
            got = driver.execute_script("""
              const m = document.getElementById(arguments[0]);
              const r = m.getBoundingClientRect();
              const near = arguments[0] === 'message'
                ? [document.getElementById('cmb0').getBoundingClientRect().bottom,
                   document.querySelector('[role=tablist]').getBoundingClientRect().top]
                : [document.getElementById('place').getBoundingClientRect().bottom,
                   document.getElementById('place').getBoundingClientRect().bottom + 40];
              let clipped = false;
              for (let e = m; e; e = e.parentElement) {
                const s = getComputedStyle(e);
                if (e !== m && s.overflow !== 'visible') {
                  const b = e.getBoundingClientRect();
                  clipped = clipped || r.bottom > b.bottom + 0.5 || r.right > b.right + 0.5;
                }
              }
              return {text: m.textContent, role: m.getAttribute('role'), top: r.top, bottom: r.bottom,
                      right: r.right, near, clipped,
                      lines: (() => { const range = document.createRange(); range.selectNodeContents(m);
                        return new Set([...range.getClientRects()].map((q) => Math.round(q.bottom))).size; })(),
                      pageHeight: document.documentElement.scrollHeight,
                      pageWidth: document.documentElement.scrollWidth, width: innerWidth,
                      height: innerHeight};""", where)
            whole = not got["clipped"] and got["bottom"] <= got["pageHeight"] and \
                got["right"] <= got["width"] and got["pageWidth"] <= got["width"]
            by = got["near"][0] - 1 <= got["top"] <= got["near"][1]
            lines_ok = got["lines"] >= 2 if typed else got["lines"] >= 1
            # On the window's layout the whole message is on the screen as
            # the page opens or the place is shown.
            if not mobile:
                whole = whole and got["bottom"] <= got["height"]
            check(got["text"].startswith(begins) and got["role"] == "alert" and whole and by and lines_ok,
                  f"{name}, {what}: {got['text'][:40]!r}… in the {where} alert by its controls "
                  f"(top {got['top']:.0f} within {got['near'][0]:.0f}..{got['near'][1]:.0f}), all "
                  f"{got['lines']} line(s) whole, not cut")
    chromium.emulate(driver, 1000, 800)


def main():
    site, tool = sys.argv[1], sys.argv[2]
    status = checks.lacking(chromium)
    if status is not None:
        return status
    driver = chromium.start()
    try:
        chromium.fix_clock(driver, *CLOCK)
        check_reader(driver, site, tool)
        check_keyboard(driver, site)
        check_messages(driver, site)
    finally:
        driver.quit()
    return checks.summary()


if __name__ == "__main__":
    checks.run(main)
