#!/usr/bin/python3
"""The built page in a real browser: headless Chromium opens it from file://.

    /usr/bin/python3 tests/web/browser_test.py SITE_DIR MINASERA_TABLE

For three station-years (a common year with today's cells under a fixed
clock, a leap year, a place beyond the polar circle with markers) it
chooses with the keyboard, reads every table cell against the native
tool, checks today's cells, the graph's dots, colours and value labels,
prints the page to PDF and reads it back, and opens the bookmarked address
again. Then the refusals: a year outside 1901-2099, a bad place, an
unknown station; the station data and the title line against the tool's
title line; the addresses of stations as the tool takes or refuses them;
today in Japan under two clocks and two time zones; and a place text of
1.4 M characters. Ends with "N passed, N failed"; exit status 1 on a
failure, 77 when Chromium or selenium is missing outside CI (in CI, with
CI=true, that is a failure).
"""
import calendar
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402

CLOCK = (2026, 6, 21)  # the fixed clock: 21 June 2026
SUNRISE_RED = "rgb(192, 0, 0)"
SUNSET_BLUE = "rgb(0, 0, 192)"
TODAY_SUNRISE_BACK = "rgb(255, 192, 192)"
TODAY_SUNSET_BACK = "rgb(192, 192, 255)"
BLACK = "rgb(0, 0, 0)"
SUNRISE_DOT = "rgb(190, 0, 0)"
SUNSET_DOT = "rgb(0, 0, 190)"

# The printed page of the desktop, in points from the sheet's corner: the
# printable area starts 10 pt in, and twips / 20 are points.
A4_LANDSCAPE = (841.89, 595.28)


def sheet_x(col):
    return (440 * col + 200) / 20 + 10


def sheet_y(row):
    return (330 * row + 920) / 20 + 10


results = {"passed": 0, "failed": 0}


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    results["passed" if ok else "failed"] += 1
    return ok


def native_rows(tool, args):
    """{(month, day): (sunrise, sunset)} from the tool's CSV; of a date with
    two times the first, which its cell shows."""
    out = subprocess.run([tool, *args], check=True, capture_output=True, text=True).stdout
    rows = {}
    for line in out.strip().split("\n")[1:]:
        date, rise, set_ = line.split(",")
        _, m, d = date.split("-")
        rows[(int(m), int(d))] = (rise.split(" ")[0], set_.split(" ")[0])
    return rows


def expected_matrix(rows):
    """Rows 1..31 of the table the window shows for those days."""
    matrix = []
    for d in range(1, 32):
        row = [str(d)] + [""] * 35
        for m in range(1, 13):
            if (m, d) in rows:
                row[3 * m - 2], row[3 * m - 1] = rows[(m, d)]
        matrix.append(row)
    return matrix


def read_table(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#grid tbody tr')]"
        ".map(tr => [...tr.children].map(c => c.textContent));")


def cell_style(driver, row, col):
    return driver.execute_script(
        "const c = document.querySelectorAll('#grid tbody tr')[arguments[0] - 1].children[arguments[1]];"
        "const s = getComputedStyle(c); return [s.backgroundColor, s.color];", row, col)


def minutes(text):
    """Minutes of a cell text as the graph reads it: the leading number of
    characters 1-2 and of 3-4, 0 where there is none ("****" gives 0)."""
    def number(half):
        m = re.match(r"\s*([+-]?\d+)", half)
        return int(m.group(1)) if m else 0
    return number(text[:2]) * 60 + number(text[2:4])


def expected_labels(rows, index, origin):
    """The latest and earliest value label of one curve: the largest and
    smallest time, the first in calendar order among equals, with the
    tooltip " 6月21日 "."""
    days = sorted(rows)
    latest = earliest = None
    for m, d in days:
        k = minutes(rows[(m, d)][index]) - origin
        if latest is None or k > latest[0]:
            latest = (k, rows[(m, d)][index], f" {m}月{d}日 ")
        if earliest is None or k < earliest[0]:
            earliest = (k, rows[(m, d)][index], f" {m}月{d}日 ")
    return {"latest": latest[1:], "earliest": earliest[1:]}


def show_graph(driver):
    """Brings the graph's tab to the front, where the page draws the graph."""
    driver.find_element("id", "tab1").click()


def read_graph(driver):
    show_graph(driver)
    return driver.execute_script("""
      const svg = document.getElementById('Picture1');
      const curve = (name) => {
        const path = svg.querySelector('path.dots.' + name);
        const d = path.getAttribute('d');
        const first = d.match(/^M(-?[0-9.]+) (-?[0-9.]+)/);
        const moves = d.match(/M(-?[0-9.]+) /g) || [];
        const labels = {};
        for (const which of ['latest', 'earliest']) {
          const g = svg.querySelector('.value-label.' + name + '.' + which);
          labels[which] = g && [g.querySelector('text').textContent, g.querySelector('title').textContent,
                                getComputedStyle(g.querySelector('text')).fill];
        }
        return {count: moves.length, fill: getComputedStyle(path).fill, labels,
                first: first && [Number(first[1]), Number(first[2])],
                lastX: moves.length ? Number(moves[moves.length - 1].slice(1)) : null};
      };
      const marker = svg.querySelector('line.marker');
      return {sunrise: curve('sunrise'), sunset: curve('sunset'),
              marker: [marker.getAttribute('visibility'), Number(marker.getAttribute('x1'))]};
    """)


def pdf_words(pdf):
    """(page width, height, pages, [(xMin, yMin, xMax, yMax, text)])."""
    with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
        f.write(pdf)
        f.flush()
        html = subprocess.run(["pdftotext", "-bbox", f.name, "-"], check=True,
                              capture_output=True, text=True).stdout
        info = subprocess.run(["pdfinfo", f.name], check=True, capture_output=True, text=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    w, h = map(float, re.search(r'<page width="([\d.]+)" height="([\d.]+)"', html).groups())
    words = [(float(a), float(b), float(c), float(d), t) for a, b, c, d, t in re.findall(
        r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', html)]
    return w, h, pages, words


def check_print(driver, name, matrix, title):
    # The table page is what prints with the table in front.
    driver.find_element("id", "tab0").click()
    w, h, pages, words = pdf_words(chromium.print_pdf(driver))
    check(pages == 1 and abs(w - A4_LANDSCAPE[0]) < 1 and abs(h - A4_LANDSCAPE[1]) < 1,
          f"{name}: printed as {pages} page(s) of {w:.1f} x {h:.1f} pt (A4 landscape 841.9 x 595.3)")
    title_words = [x for x in words if x[1] < sheet_y(0) - 10]
    inside = all(0 <= x[0] and x[2] <= w and 0 <= x[1] and x[3] <= h for x in title_words)
    check(inside and "".join(x[4] for x in title_words) == title.replace(" ", ""),
          f"{name}: the title line stands whole inside the page, x {min(x[0] for x in title_words):.1f}"
          f"..{max(x[2] for x in title_words):.1f} pt")
    # Every cell at the desktop's place (half a point of slack for the
    # browser's layout), with its text, and every time at least 2 pt from
    # its neighbour in the row.
    misplaced, closest = [], None
    for r in range(1, 32):
        y = sheet_y(r)
        line = sorted((x for x in words if abs(x[1] - y) < 2), key=lambda x: x[0])
        want = [(c, t) for c, t in enumerate(matrix[r - 1]) if t]
        got = [(x[0], x[4]) for x in line]
        if len(got) != len(want) or any(abs(gx - sheet_x(c)) > 0.5 or gt != t
                                        for (c, t), (gx, gt) in zip(want, got)):
            misplaced.append(r)
        if any(abs(x[1] - y) > 0.5 for x in line):
            misplaced.append(r)
        for a, b in zip(line, line[1:]):
            gap = b[0] - a[2]
            closest = gap if closest is None else min(closest, gap)
    check(not misplaced, f"{name}: every printed cell at (440 c + 200, 330 r + 920) twips with its text"
          + (f"; not rows {sorted(set(misplaced))}" if misplaced else ""))
    check(closest is not None and closest >= 2, f"{name}: neighbouring printed texts at least 2 pt apart "
          f"(closest {closest:.2f} pt)")
    months = [x for x in words if abs(x[1] - ((850 / 20) + 10)) < 1]
    check([x[4] for x in months] == ["January", "February", "March", "April", "May", "June", "July",
                                     "August", "September", "October", "November", "December"]
          and all(abs(x[0] - sheet_x(3 * i + 1)) < 0.5 for i, x in enumerate(months)),
          f"{name}: the month names over their sunrise columns")


def tool_title(tool, args):
    """The first line of the tool's --format table: the printed title line."""
    return subprocess.run([tool, "--format", "table", *args], check=True, capture_output=True,
                          text=True).stdout.split("\n")[0]


def title_pieces(title):
    """lbl0, lbl37, lbl38, lbl34, lbl35, lbl36 as a title line states them:
    "2026年  ミナセラ    【RJTT  東京(羽田)】     35 33 12 N   139 46 52 E
    ELV=21    EH=MSL+15    ⊿H=-6", or a place's "【35 N   139 E】"."""
    m = re.fullmatch(r"\d+年  \S+    【(?:(\w+)  [^】]+】     (.+?)   (.+?)    ELV=(\S+)    EH=(\S+)"
                     r"    ⊿H=(\S+)|(.+?)   (.+?)】(?:    \S+)?)", title)
    if m is None:
        return None
    if m.group(1) is not None:
        return {"lbl0": m.group(1), "lbl37": m.group(2), "lbl38": m.group(3), "lbl34": m.group(4),
                "lbl35": m.group(5), "lbl36": m.group(6)}
    return {"lbl0": "", "lbl37": m.group(7), "lbl38": m.group(8), "lbl34": "", "lbl35": "MSL+15",
            "lbl36": ""}


def station_data(driver):
    """The page's station data and the title line of its printed sheet."""
    return driver.execute_script("""
      window.dispatchEvent(new Event('beforeprint'));
      const text = (id) => document.getElementById(id).textContent;
      const title = document.querySelector('#sheet .sheet-title');
      return [{lbl0: text('lbl0'), lbl37: text('lbl37'), lbl38: text('lbl38'), lbl34: text('lbl34'),
               lbl35: text('lbl35'), lbl36: text('lbl36')}, title ? title.textContent : null];
    """)


def check_year(driver, name, matrix, rows, leap, today_marked):
    table = read_table(driver)
    check(table == matrix, f"{name}: all {sum(len(r) for r in matrix)} table cells equal the native tool")
    days = 366 if leap else 365
    check(len(rows) == days, f"{name}: {days} days")
    row, col = CLOCK[2], 3 * CLOCK[1] - 2
    rise, set_ = cell_style(driver, row, col), cell_style(driver, row, col + 1)
    if today_marked:
        check(rise == [TODAY_SUNRISE_BACK, BLACK] and set_ == [TODAY_SUNSET_BACK, BLACK],
              f"{name}: today's cells pink and light blue, black text ({rise}, {set_})")
    else:
        check(rise[1] == SUNRISE_RED and set_[1] == SUNSET_BLUE and TODAY_SUNRISE_BACK not in rise
              and TODAY_SUNSET_BACK not in set_, f"{name}: another year keeps today's cells plain")
    others = cell_style(driver, row - 1, col), cell_style(driver, row - 1, col + 1)
    check(others[0][1] == SUNRISE_RED and others[1][1] == SUNSET_BLUE,
          f"{name}: sunrise texts dark red, sunset texts dark blue")

    g = read_graph(driver)
    first_rise = rows[min(rows)][0]
    first_y = 6645 - 20 * (minutes(first_rise) - 180)
    # A dot a cell that has a time or a marker, as the window's graph walks
    # its cells: a day whose event passed midnight on the place's clock has
    # an empty cell and no dot.
    dots = [sum(1 for v in rows.values() if v[e]) for e in (0, 1)]
    last_x = round(12960 / days * (dots[0] - 1) + 660)
    check(g["sunrise"]["count"] == dots[0] and g["sunset"]["count"] == dots[1],
          f"{name}: {dots} dots per curve ({g['sunrise']['count']}, {g['sunset']['count']})")
    check(g["sunrise"]["fill"] == SUNRISE_DOT and g["sunset"]["fill"] == SUNSET_DOT,
          f"{name}: dots RGB(190, 0, 0) and RGB(0, 0, 190)")
    # A dot is 30 twips square, centred on its place.
    check(g["sunrise"]["first"] == [660 - 15, first_y - 15] and g["sunrise"]["lastX"] == last_x - 15,
          f"{name}: the first dot at (660, {first_y}) twips, the last at X {last_x}")
    if all(minutes(v[0]) > 180 for v in rows.values()):
        for curve, index, origin, color in (("sunrise", 0, 180, SUNRISE_RED),
                                            ("sunset", 1, 900, SUNSET_BLUE)):
            want = expected_labels(rows, index, origin)
            got = g[curve]["labels"]
            check(all(got[k] == [want[k][0], want[k][1], color] for k in ("latest", "earliest")),
                  f"{name}: {curve} value labels {want['latest']} and {want['earliest']} ({got})")
    marker_x = (CLOCK[1] - 1) * 1080 + 660 + round(1080 / 30 * CLOCK[2])
    if today_marked:
        check(g["marker"] == ["visible", marker_x], f"{name}: the today marker at X {marker_x}")
    else:
        check(g["marker"][0] == "hidden", f"{name}: no today marker in another year")


def query(driver):
    return driver.execute_script("return location.search")


def main():
    site, tool = sys.argv[1], sys.argv[2]
    lack = chromium.missing()
    if lack:
        print(f"browser test: {lack} is not installed")
        if os.environ.get("CI") == "true":
            print("0 passed, 1 failed")
            return 1
        return chromium.SKIP
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys

    driver = chromium.start()
    try:
        chromium.fix_clock(driver, *CLOCK)
        chromium.open_page(driver, site)
        years = [o.text for o in driver.find_elements(By.CSS_SELECTOR, "#cmb1 option")]
        check(years == [str(y) for y in range(2025, 2037)] and
              driver.find_element(By.ID, "cmb1").get_attribute("value") == "2026",
              f"the year list runs from the clock's year - 1 to + 10 and starts on it ({years[0]}..{years[-1]})")
        stations = driver.execute_script(
            "return [...document.querySelectorAll('#cmb0 option')].map(o => o.textContent)")
        listed = subprocess.run([tool, "--list"], check=True, capture_output=True,
                                text=True).stdout.strip().split("\n")
        names = [line.split("\t")[0] for line in listed]
        check(len(stations) == 188 and stations[129] == "---" and stations[139] == "---" and
              [s for s in stations if s != "---"] == names,
              "the station list holds the 186 stations in the tool's order with --- at 130 and 140")

        cases = []
        # 1. RJTT in the clock's year, typed as an indicator.
        station_list = driver.find_element(By.ID, "cmb0")
        station_list.send_keys("RJTT")
        rows = native_rows(tool, ["RJTT", "2026"])
        check(station_list.get_attribute("value") == "東京(羽田)" and
              driver.find_element(By.ID, "lbl0").text == "RJTT",
              "typing R J T T in the station list chooses 東京(羽田)")
        cases.append(("RJTT 2026", rows, False, True, "?station=RJTT&year=2026"))
        check_year(driver, "RJTT 2026", expected_matrix(rows), rows, False, True)
        title = subprocess.run([tool, "--format", "table", "RJTT", "2026"], check=True,
                               capture_output=True, text=True).stdout.split("\n")[0]
        check_print(driver, "RJTT 2026", expected_matrix(rows), title)
        check(query(driver) == "?station=RJTT&year=2026", f"the address says {query(driver)}")

        # 2. A leap year: RJCC, then 2028 by the year list's own typing,
        # with the graph in front as they are chosen.
        show_graph(driver)
        station_list.send_keys("RJCC")
        year_list = driver.find_element(By.ID, "cmb1")
        year_list.send_keys("2028")
        check(year_list.get_attribute("value") == "2028", "typing 2028 in the year list chooses it")
        rows = native_rows(tool, ["RJCC", "2028"])
        check_year(driver, "RJCC 2028", expected_matrix(rows), rows, True, False)
        title = subprocess.run([tool, "--format", "table", "RJCC", "2028"], check=True,
                               capture_output=True, text=True).stdout.split("\n")[0]
        check_print(driver, "RJCC 2028", expected_matrix(rows), title)
        cases.append(("RJCC 2028", rows, True, False, "?station=RJCC&year=2028"))

        # 3. Beyond the polar circle, typed into the place entry: markers.
        # The table in front again, so the graph drawn for RJCC goes stale.
        driver.find_element(By.ID, "tab0").click()
        year_list.send_keys(Keys.ARROW_UP)
        check(year_list.get_attribute("value") == "2027", "the arrow key steps the year list to 2027")
        place = "78.2232,15.6267"
        entry = driver.find_element(By.ID, "at")
        entry.send_keys(place + Keys.ENTER)
        # Its times fall outside the JST day: a UTC table on UTC dates, as
        # the tool's, with the tool's note.
        rows = native_rows(tool, ["--zone", "UTC", "--at", place, "2027"])
        markers = sum(1 for v in rows.values() for t in v if t in ("****", "----"))
        check(markers > 0 and driver.find_element(By.ID, "lbl37").text == "78.2232 N",
              f"the place {place} shows {markers} marker cells, and its latitude")
        check_year(driver, "78.2232,15.6267 2027", expected_matrix(rows), rows, False, False)
        lines = subprocess.run([tool, "--format", "table", "--utc", "--at", place, "2027"],
                               check=True, capture_output=True, text=True).stdout.split("\n")
        title = lines[0]
        note = driver.find_element(By.ID, "placeMessage").text
        check(title.endswith("    UTC") and note == lines[1],
              f"the place outside the JST day says UTC in its title and the tool's note: {note!r}")
        check_print(driver, "78.2232,15.6267 2027", expected_matrix(rows), title)
        check(query(driver) == "?at=78.2232,15.6267&year=2027", f"the address says {query(driver)}")
        cases.append(("78.2232,15.6267 2027", rows, False, False, "?at=78.2232,15.6267&year=2027"))

        # A place on its own zone, from the address: the tool's times on that
        # zone's dates, never an hour past 23.
        chromium.open_page(driver, site, "?at=51.4775,-0.4614&zone=Europe/London&year=2026")
        rows = native_rows(tool, ["--zone", "Europe/London", "--at", "51.4775,-0.4614", "2026"])
        table = read_table(driver)
        hours = [int(t[:2]) for row in table for t in row[1:] if t[:2].isdigit()]
        check(table == expected_matrix(rows) and hours and max(hours) <= 23,
              f"London on Europe/London: every cell as the tool's --zone, the latest hour {max(hours)}")
        cases.append(("London Europe/London 2026", rows, False, False,
                      "?at=51.4775,-0.4614&zone=Europe/London&year=2026"))

        # The bookmarks, opened afresh.
        for name, rows, leap, marked, q in cases:
            chromium.open_page(driver, site, q)
            check(read_table(driver) == expected_matrix(rows), f"the bookmark {q} gives the same table")

        # Refusals: never a wrong table.
        for q, want in (("?station=RJTT&year=2100", "2100年の日の出・日の入りは計算できません。"),
                        ("?station=RJTT&year=1900", "1900年の日の出・日の入りは計算できません。"),
                        ("?at=95,0&year=2026", "地点の指定が正しくありません（「95」: 緯度は -90 から 90 までです）"),
                        ("?station=XXXX&year=2026", "「XXXX」という局はありません。"),
                        ("?station=RJTT&year=20x6", "年の指定が正しくありません")):
            chromium.open_page(driver, site, q)
            message = chromium.message(driver)
            times = [t for row in read_table(driver) for t in row[1:] if t]
            show_graph(driver)
            dots = driver.execute_script(
                "return document.querySelector('#Picture1 path.dots.sunrise').getAttribute('d')")
            check(want in message and not times and not dots,
                  f"{q}: no table, no graph, and the message '{message}'")

        # The station data and the title line against the window's texts as
        # the tool prints them (its --format table title line holds every
        # one of them): an indicator, a positive and a negative ⊿H, a place.
        for q, args in (("?station=RJTT&year=2026", ["RJTT", "2026"]),
                        ("?station=RJST&year=2027", ["RJST", "2027"]),
                        ("?station=RJCC&year=2028", ["RJCC", "2028"]),
                        ("?at=78.2232,15.6267&year=2027", ["--utc", "--at", "78.2232,15.6267", "2027"]),
                        ("?at=51.4775,-0.4614&zone=Europe/London&year=2026",
                         ["--zone", "Europe/London", "--at", "51.4775,-0.4614", "2026"])):
            chromium.open_page(driver, site, q)
            title = tool_title(tool, args)
            want = title_pieces(title)
            labels, sheet_title = station_data(driver)
            check(want is not None and labels == want and sheet_title == title,
                  f"{q}: the station data {labels} and the title line {sheet_title!r} are the "
                  f"window's {want} and {title!r}")

        # The address takes a station as the tool does: case, full-width
        # forms and blanks forgiven; what the tool refuses, the page
        # refuses, naming the same stations.
        chromium.open_page(driver, site)
        caption = driver.execute_script("return document.title")
        version = subprocess.run([tool, "--version"], check=True, capture_output=True,
                                 text=True).stdout.split()[-1]
        check(caption == f"ミナセラ Version {version}" and driver.find_element(By.ID, "lbl2").text == "ミナセラ",
              f"with nothing chosen, the title {caption!r} (the window's \" ミナセラ  Version {version}\" "
              "as a browser reads it, blanks folded) and the name in the header")
        for typed, in_address in (("ＲＪＴＴ", "%EF%BC%B2%EF%BC%AA%EF%BC%B4%EF%BC%B4"),
                                  ("東京（羽田）", "東京（羽田）"), (" RJTT ", "%20RJTT%20"),
                                  ("rjtt", "rjtt"), ("ｒｊｃｃ", "ｒｊｃｃ"), ("旭川", "旭川"),
                                  ("RJAH", "RJAH"), ("羽田", "羽田"), ("XXXX", "XXXX")):
            q = f"?station={in_address}&year=2026"
            run = subprocess.run([tool, typed, "2026"], capture_output=True, text=True)
            chromium.open_page(driver, site, q)
            message = chromium.message(driver)
            table = read_table(driver)
            if run.returncode == 0:
                rows = {}
                for line in run.stdout.strip().split("\n")[1:]:
                    date, rise, set_ = line.split(",")
                    rows[(int(date[5:7]), int(date[8:10]))] = (rise, set_)
                indicator = title_pieces(tool_title(tool, [typed, "2026"]))["lbl0"]
                check(table == expected_matrix(rows) and message == "" and
                      driver.find_element(By.ID, "lbl0").text == indicator,
                      f"{q}: the tool's table of {typed!r} ({indicator}), the address now {query(driver)}")
            else:
                named = re.findall(r"(?:did you mean |shared by |, )(.+?)(?= \(|, |\?|;|$)", run.stderr)
                times = [t for row in table for t in row[1:] if t]
                check(run.returncode == 2 and not times and message != "" and
                      all(n in message for n in named),
                      f"{q}: refused as the tool refuses it ({run.stderr.strip()!r}), with the message "
                      f"{message!r} naming {named}")

        # Today is the date in Japan, whatever the browser's zone: the year
        # list starts on Japan's year, today's cells and the marker stand
        # on Japan's date.
        for utc, zone, jst in (((2027, 1, 1, 20), "UTC", (2027, 1, 2)),
                               ((2027, 1, 1, 20), "America/Los_Angeles", (2027, 1, 2)),
                               ((2026, 12, 31, 20), "UTC", (2027, 1, 1)),
                               ((2026, 12, 31, 20), "America/Los_Angeles", (2027, 1, 1))):
            instant = calendar.timegm((*utc, 0, 0)) * 1000
            chromium.fix_instant(driver, instant, zone)
            chromium.open_page(driver, site, "?station=RJTT")
            local = driver.execute_script(
                "const d = new Date(); return [d.getFullYear(), d.getMonth() + 1, d.getDate(),"
                " Intl.DateTimeFormat().resolvedOptions().timeZone]")
            year = driver.find_element(By.ID, "cmb1").get_attribute("value")
            first = driver.find_element(By.CSS_SELECTOR, "#cmb1 option").text
            m, d = jst[1], jst[2]
            rise = cell_style(driver, d, 3 * m - 2)
            days_in_month = 31  # January
            marker_x = (m - 1) * 1080 + 660 + round(1080 / days_in_month * d)
            g = read_graph(driver)
            driver.find_element(By.ID, "tab0").click()
            check(year == str(jst[0]) and first == str(jst[0] - 1) and
                  rise == [TODAY_SUNRISE_BACK, BLACK] and g["marker"] == ["visible", marker_x],
                  f"{utc[0]}-{utc[1]:02}-{utc[2]:02} {utc[3]}:00 UTC in {zone} (the browser's date "
                  f"{local[:3]}, zone {local[3]}): the year {year} from {first}, today's cell "
                  f"{jst[2]} {m} {rise}, the marker {g['marker']} (want {jst}, X {marker_x})")
        chromium.fix_clock(driver, *CLOCK)

        # A place text of 1.4 M characters: refused with the page's message,
        # and the page goes on as sound as before (it once kept a broken
        # module, which showed RJTT's times for the next station).
        long_place = "1" * 1400000 + ",1"
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        driver.execute_script("document.getElementById('at').value = arguments[0];"
                              "document.getElementById('showPlace').click();", long_place)
        message = chromium.message(driver)
        check(message.startswith("地点の指定が正しくありません（「111") and "長すぎます。1000 バイトまでです" in message
              and not [t for row in read_table(driver) for t in row[1:] if t],
              f"1.4 M characters in the place entry: no table, and the message '{message[:80]}'")
        driver.find_element(By.ID, "cmb0").send_keys("RJCC")
        rows = native_rows(tool, ["RJCC", "2026"])
        check(read_table(driver) == expected_matrix(rows) and
              driver.find_element(By.ID, "lbl0").text == "RJCC",
              "then typing RJCC shows 新千歳's own table")
        try:
            chromium.open_page(driver, site, "?at=" + long_place + "&year=2026")
            message = chromium.message(driver)
        except Exception as e:  # noqa: BLE001 - the page never became ready
            message = f"not ready: {type(e).__name__}"
        check(message.startswith("地点の指定が正しくありません（「111") and "長すぎます。1000 バイトまでです" in message,
              f"?at= with 1.4 M characters becomes ready with the message '{message[:80]}'")
    finally:
        driver.quit()
    print(f"{results['passed']} passed, {results['failed']} failed")
    return 0 if results["failed"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
