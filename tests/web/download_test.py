#!/usr/bin/python3
"""The page's CSV download in a real browser: headless Chromium opens the
built page from file:// and saves into a temporary folder
(Browser.setDownloadBehavior).

    /usr/bin/python3 tests/web/download_test.py SITE_DIR MINASERA_TABLE

For a station chosen with the keyboard and its button pressed with the
keyboard, a place typed into the place entry, a place outside the JST day
and places on a zone and a fixed offset from the address, the saved file
must be byte for byte `minasera-table --bom` of the same station or place,
year and clock, run now, under the name the page gives it. The button is
off while no table is shown, the page's pixels outside it are the same
with it as without it, and the graph's printed page, the window as shown,
leaves it out. Ends with "N passed, N failed"; exit status 1 on a
failure, 77 when Chromium or selenium is missing outside CI (in CI, with
CI=true, that is a failure).
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import chromium  # noqa: E402

CLOCK = (2026, 6, 21)

results = {"passed": 0, "failed": 0}


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    results["passed" if ok else "failed"] += 1
    return ok


def saved(folder, timeout=10):
    """The one file the browser has finished saving in folder, as (name,
    bytes), or (None, None) when none came in time."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        names = os.listdir(folder)
        done = [n for n in names if not n.endswith(".crdownload")]
        if len(done) == 1 and len(names) == 1:
            with open(os.path.join(folder, done[0]), "rb") as f:
                return done[0], f.read()
        time.sleep(0.05)
    return None, None


def first_difference(a, b):
    i = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
    if i == len(a) == len(b):
        return None
    return f"byte {i} of {len(a)} (saved) / {len(b)} (tool): {a[max(0, i - 20):i + 20]!r} vs {b[max(0, i - 20):i + 20]!r}"


def pixels_outside(driver, shots, box):
    """How many pixels differ between two PNG screenshots outside box
    (x, y, width, height in the shots' pixels), and how many inside it,
    read back by the browser's own canvas."""
    return driver.execute_async_script("""
      const [a, b, box, done] = arguments;
      const load = (data) => new Promise((resolve, reject) => {
        const image = new Image();
        image.onload = () => resolve(image);
        image.onerror = reject;
        image.src = 'data:image/png;base64,' + data;
      });
      Promise.all([load(a), load(b)]).then(([x, y]) => {
        if (x.width !== y.width || x.height !== y.height) {
          done([-1, -1]);
          return;
        }
        const read = (image) => {
          const canvas = document.createElement('canvas');
          canvas.width = image.width;
          canvas.height = image.height;
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          return context.getImageData(0, 0, image.width, image.height).data;
        };
        const p = read(x), q = read(y);
        let outside = 0, inside = 0;
        for (let i = 0; i < p.length; i += 4) {
          const px = (i / 4) % x.width, py = Math.floor(i / 4 / x.width);
          if (p[i] !== q[i] || p[i + 1] !== q[i + 1] || p[i + 2] !== q[i + 2] || p[i + 3] !== q[i + 3]) {
            const within = px >= box[0] && px < box[0] + box[2] && py >= box[1] && py < box[1] + box[3];
            within ? ++inside : ++outside;
          }
        }
        done([outside, inside]);
      }, () => done([-2, -2]));
    """, shots[0], shots[1], box)


def main():
    site, tool = sys.argv[1], sys.argv[2]
    lack = chromium.missing()
    if lack:
        print(f"download test: {lack} is not installed")
        if os.environ.get("CI") == "true":
            print("0 passed, 1 failed")
            return 1
        return chromium.SKIP
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys

    folder = tempfile.mkdtemp(prefix="minasera-download-")
    driver = chromium.start()
    try:
        driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": folder})
        chromium.fix_clock(driver, *CLOCK)
        chromium.open_page(driver, site)
        button = driver.find_element(By.ID, "csv")
        check(button.get_attribute("disabled") is not None and button.text != "",
              f"with nothing chosen the button {button.text!r} is off")

        def download(how, args, name):
            """Presses the button as how says ("click" or "keys": Tab from
            印　刷, then Enter) and compares the file saved with the tool's."""
            for n in os.listdir(folder):
                os.remove(os.path.join(folder, n))
            button = driver.find_element(By.ID, "csv")
            if how == "keys":
                driver.find_element(By.ID, "cmd0").send_keys(Keys.TAB)
                focused = driver.execute_script("return document.activeElement.id")
                check(focused == "csv", f"{name}: Tab from 印　刷 goes to the button ({focused!r})")
                driver.switch_to.active_element.send_keys(Keys.ENTER)
            else:
                button.click()
            got, data = saved(folder)
            want = subprocess.run([tool, "--bom", *args], check=True, capture_output=True).stdout
            diff = first_difference(data, want) if data is not None else "no file saved"
            check(got == name and diff is None and data[:3] == b"\xef\xbb\xbf",
                  f"{name}: saved as {got!r}, byte for byte minasera-table --bom {' '.join(args)}"
                  + (f"; {diff}" if diff else f" ({len(data)} bytes, EF BB BF first)"))

        # A station typed as its indicator, the button pressed with the keyboard.
        station_list = driver.find_element(By.ID, "cmb0")
        station_list.send_keys("RJTT")
        check(driver.find_element(By.ID, "csv").get_attribute("disabled") is None,
              "once a table is shown the button is on")
        download("keys", ["RJTT", "2026"], "東京(羽田)-2026.csv")

        # A place typed into the place entry.
        driver.find_element(By.ID, "at").send_keys("35.55,139.78" + Keys.ENTER)
        download("click", ["--at", "35.55,139.78", "2026"], "35.55N_139.78E-2026.csv")

        # A place outside the JST day (the page's UTC table), on a zone and
        # on a fixed offset, from the address.
        for query, args, name in (
                ("?at=78.2232,15.6267&year=2027", ["--utc", "--at", "78.2232,15.6267", "2027"],
                 "78.2232N_15.6267E-2027-UTC.csv"),
                ("?at=51.4775,-0.4614&zone=Europe/London&year=2026",
                 ["--zone", "Europe/London", "--at", "51.4775,-0.4614", "2026"],
                 "51.4775N_0.4614W-2026-Europe_London.csv"),
                ("?at=28.5562,77.1&zone=UTC%2B05:30&year=2028",
                 ["--zone", "UTC+05:30", "--at", "28.5562,77.1", "2028"], "28.5562N_77.1E-2028-UTC+0530.csv")):
            chromium.open_page(driver, site, query)
            download("click", args, name)

        # No table, no download: a refused year, then the separator.
        chromium.open_page(driver, site, "?station=RJTT&year=2100")
        check(driver.find_element(By.ID, "csv").get_attribute("disabled") is not None,
              "?station=RJTT&year=2100: no table, and the button is off")
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        driver.execute_script(
            "const s = document.getElementById('cmb0'); s.selectedIndex = 129;"
            "s.dispatchEvent(new Event('change'));")
        check(driver.find_element(By.ID, "csv").get_attribute("disabled") is not None,
              "choosing the separator --- empties the table and turns the button off")

        # The button moves nothing: the page with it and with it taken away
        # differ only inside its own box, and it lies inside the window's
        # header, clear of 印　刷 and the station data.
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        window = driver.find_element(By.ID, "sun")
        rect = driver.execute_script(
            "const r = (id) => document.getElementById(id).getBoundingClientRect();"
            "const s = r('sun'), b = r('csv'), p = r('cmd0'), d = r('Frame');"
            "return [[b.left - s.left, b.top - s.top, b.width, b.height], [s.width],"
            " [p.left - s.left, p.right - s.left], [d.right - s.left]];")
        box, (width,), (print_left, print_right), data_right = rect
        check(box[0] >= print_right and box[0] + box[2] <= width and box[0] > data_right[0] and
              box[2] > 0 and box[3] > 0,
              f"the button at x {box[0]:.0f}..{box[0] + box[2]:.0f}, beside 印　刷 "
              f"({print_left:.0f}..{print_right:.0f}), inside the window's {width:.0f} px")
        with_button = window.screenshot_as_base64
        driver.execute_script("document.getElementById('csv').remove()")
        without = window.screenshot_as_base64
        outside, inside = pixels_outside(driver, (with_button, without), [round(v) for v in box])
        check(outside == 0 and inside > 0,
              f"the page's pixels outside the button are the same without it ({outside} differ; "
              f"{inside} inside its box)")
        if outside != 0:
            for label, shot in (("with", with_button), ("without", without)):
                path = os.path.join(tempfile.gettempdir(), f"minasera-csv-{label}-{os.getpid()}.png")
                with open(path, "wb") as f:
                    f.write(base64.b64decode(shot))
                print(f"  kept {path}")

        # The graph in front prints the window as shown, and the window has
        # no CSV出力: its header prints, the button does not.
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        driver.find_element(By.ID, "tab1").click()
        words = [w[4] for w in browser_test.pdf_words(chromium.print_pdf(driver))[3]]
        check("ミナセラ" in words and not [w for w in words if "CSV" in w],
              f"the graph's printed page holds the header ({'ミナセラ' in words}) but no CSV出力 "
              f"({[w for w in words if 'CSV' in w]})")
    finally:
        driver.quit()
        shutil.rmtree(folder, ignore_errors=True)
    print(f"{results['passed']} passed, {results['failed']} failed")
    return 0 if results["failed"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
