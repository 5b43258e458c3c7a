"""Headless Chromium for the page's tests, benchmark and screenshot.

Debian's chromium and chromium-driver through python3-selenium. The
sandbox is left on except for root, which Chromium refuses to sandbox.
"""
import base64
import os
import pathlib
import shutil

SKIP = 77  # CTest's and the stages' code for a test that cannot run here


def missing():
    """What is missing for a browser test, or None."""
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium"
    for program, package in (("chromium", "chromium"), ("chromedriver", "chromium-driver")):
        if shutil.which(program) is None:
            return package
    return None


def start(width=1000, height=800, flags=(), env=None):
    """A headless Chromium, with more command-line flags and, for the
    browser's process, more environment variables (FONTCONFIG_FILE)."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for flag in ("--headless=new", "--disable-gpu", "--disable-dev-shm-usage",
                 f"--window-size={width},{height}", "--lang=ja", *flags):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service(shutil.which("chromedriver"), env=dict(os.environ, **env) if env else None)
    return webdriver.Chrome(service=service, options=options)


def emulate(driver, width, height, mobile=False, scale=1):
    """A screen of width x height CSS px: a phone's or a tablet's with
    mobile=True (its viewport meta honoured, touch), else a window's."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": mobile, "maxTouchPoints": 5 if mobile else 1})


def click_at(driver, element):
    """A real press and release of the mouse's button on the middle of an
    element, whatever lies over it there."""
    x, y = driver.execute_script(
        "const r = arguments[0].getBoundingClientRect(); return [(r.left + r.right) / 2, (r.top + r.bottom) / 2];",
        element)
    for kind in ("mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                               {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


def screen_png(driver, path):
    """What the screen shows, as a PNG file."""
    data = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
    pathlib.Path(path).write_bytes(base64.b64decode(data))


def page_url(site, query=""):
    return pathlib.Path(site, "index.html").resolve().as_uri() + query


def fix_clock(driver, year, month, day):
    """Every page opened after this reads its clock as noon of that local date."""
    fix_instant(driver, f"new Date({year}, {month - 1}, {day}, 12, 0, 0).getTime()")


def fix_instant(driver, milliseconds, zone=None):
    """Every page opened after this reads its clock as that instant (a
    number of milliseconds since 1970 UTC, or a script giving one), in the
    time zone zone (an IANA name; None leaves the browser's own)."""
    source = f"""(() => {{
      const Real = Date;
      const fixed = {milliseconds};
      class FixedDate extends Real {{
        constructor(...a) {{ if (a.length) {{ super(...a); }} else {{ super(fixed); }} }}
        static now() {{ return fixed; }}
      }}
      globalThis.Date = FixedDate;
    }})();"""
    old = getattr(driver, "minasera_clock_script", None)
    if old is not None:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": old})
    driver.minasera_clock_script = driver.execute_cdp_cmd(
        "Page.addScriptToEvaluateOnNewDocument", {"source": source})["identifier"]
    if zone is not None:
        # Chromium refuses a second override while one is in effect.
        driver.execute_cdp_cmd("Emulation.setTimezoneOverride", {"timezoneId": ""})
        driver.execute_cdp_cmd("Emulation.setTimezoneOverride", {"timezoneId": zone})


def open_page(driver, site, query="", timeout=20):
    from selenium.webdriver.support.ui import WebDriverWait

    driver.get(page_url(site, query))
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script("return document.getElementById('sun').dataset.ready === 'true'"))


def message(driver):
    """The page's messages as shown: the one by the lists, then the one by
    the place entry, whichever has a text."""
    return driver.execute_script(
        "return ['message', 'placeMessage'].map((id) => document.getElementById(id).innerText)"
        ".filter(Boolean).join('\\n')")


def print_pdf(driver, load_face=True):
    """The page as the browser prints it, at the size its @page asks for;
    with load_face, once the printed table's face is loaded, as 印　刷
    loads it."""
    if load_face:
        driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "document.fonts.load('9pt \"IPAGothic web\"').then(() => done(true), () => done(false));")
    result = driver.execute_cdp_cmd("Page.printToPDF",
                                    {"preferCSSPageSize": True, "printBackground": True})
    return base64.b64decode(result["data"])
