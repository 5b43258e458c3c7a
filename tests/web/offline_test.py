#!/usr/bin/python3
"""The page served over HTTP as an application, and opened with no
network: headless Chromium against a static server on 127.0.0.1.

    /usr/bin/python3 tests/web/offline_test.py SITE_DIR MINASERA_TABLE

A copy of the built page is served by python3 -m http.server bound to
127.0.0.1. Loaded once, the page has its manifest (name, standalone,
icons; Chromium finds it installable) and its service worker, whose cache
holds every file of the build. Then the server is stopped, the browser's
HTTP cache emptied and the network taken away (Chromium's offline mode):
the page opens on another bookmark with the tool's table, and prints its
table in the shipped face. Then a new build is served: at the next opening
online the page opens on it and the old cache is gone. From file:// the
page has neither manifest nor worker. Exit status 1 on a failure, 77 when
Chromium is missing outside CI.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import checks  # noqa: E402
import chromium  # noqa: E402
from checks import check  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../web")


class Server:
    """python3 -m http.server on 127.0.0.1, on a free port or a given one."""

    def __init__(self, folder, port=0):
        self.process = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", str(port), "--bind", "127.0.0.1",
             "--directory", folder], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        self.port = int(re.search(r"port (\d+)", line).group(1))

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def build_name(folder):
    with open(os.path.join(folder, "sw.js"), encoding="utf-8") as f:
        return re.search(r'const kBuild = "([0-9a-f]+)";', f.read()).group(1)


def wait_ready(driver, timeout=20):
    from selenium.webdriver.support.ui import WebDriverWait
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script("const s = document.getElementById('sun');"
                                   "return s && s.dataset.ready === 'true'"))


def controlled(driver):
    """Waits until the service worker controls the page; its script's URL."""
    return driver.execute_async_script("""
      const done = arguments[arguments.length - 1];
      const sw = navigator.serviceWorker;
      const give = () => done(sw.controller ? sw.controller.scriptURL : null);
      if (sw.controller) { give(); return; }
      sw.addEventListener('controllerchange', give);
      setTimeout(give, 15000);""")


CACHES = """
  const done = arguments[arguments.length - 1];
  caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n).then((c) => c.keys())
    .then((k) => [n, k.map((r) => new URL(r.url).pathname.replace(/^\\//, ''))])))).then(done);
"""


def check_online(driver, url, served, site_files):
    driver.get(url + "?station=RJTT&year=2026")
    wait_ready(driver)
    script = controlled(driver)
    kept = dict(driver.execute_async_script(CACHES))
    name = "minasera-" + build_name(served)
    check(script and script.endswith("/sw.js") and list(kept) == [name] and
          sorted(kept[name]) == sorted(site_files),
          f"loaded once over HTTP: the worker {script} controls the page, its cache {list(kept)} holds "
          f"the build's {len(site_files)} files ({len(kept.get(name, []))})")
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    data = json.loads(manifest.get("data") or "{}")
    icons = [(i.get("src"), i.get("sizes")) for i in data.get("icons", [])]
    errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}).get("installabilityErrors")
    check(manifest.get("url", "").endswith("/manifest.webmanifest") and data.get("name") == "ミナセラ" and
          data.get("display") == "standalone" and ("minasera.svg", "any") in icons and
          ("minasera-48.png", "48x48") in icons and errors == [],
          f"its manifest: {data.get('name')!r}, {data.get('display')}, icons {icons}; installable "
          f"({errors})")


def check_offline(driver, url, tool):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.clearBrowserCache", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    # A file the worker does not keep has to come from the server, which
    # is gone.
    gone = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "fetch('not-kept.txt', {cache: 'no-store'}).then(() => done(false), () => done(true));")
    driver.get(url + "?station=RJCC&year=2028")
    wait_ready(driver)
    table = browser_test.read_table(driver)
    want = browser_test.expected_matrix(browser_test.native_rows(tool, ["RJCC", "2028"]))
    check(gone and table == want, "with the server stopped and the network gone: another bookmark "
          "opens with the tool's table of RJCC 2028")
    driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})
    status = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "document.fonts.load('9pt \"IPAGothic web\"').then((f) => done(f.length && f[0].status),"
        " (e) => done(String(e)));")
    check(status == "loaded", f"and its printed table's face comes from the worker's cache ({status})")
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def check_new_build(driver, url, served, old_build):
    """A new build replaces the kept one at the next opening online."""
    page = os.path.join(served, "index.html")
    with open(page, encoding="utf-8") as f:
        html = f.read()
    with open(page, "w", encoding="utf-8") as f:
        f.write(html.replace("</body>", "<!-- a new build -->\n</body>"))
    subprocess.run(["cmake", f"-DSITE={served}", f"-DTEMPLATE={SOURCE}/sw.js", "-P",
                    f"{SOURCE}/tools/service_worker.cmake"], check=True)
    new_build = build_name(served)
    driver.get(url + "?station=RJTT&year=2026")
    shown = False
    for _ in range(100):
        try:
            shown = driver.execute_script(
                "return document.documentElement.outerHTML.includes('a new build') &&"
                " document.getElementById('sun').dataset.ready === 'true'")
        except Exception:  # noqa: BLE001 - the page is reloading
            shown = False
        if shown:
            break
        time.sleep(0.1)
    kept = [n for n, _ in driver.execute_async_script(CACHES)]
    check(new_build != old_build and shown and kept == ["minasera-" + new_build],
          f"a new build ({old_build} to {new_build}) shows at the next opening online, and the cache is "
          f"the new one alone ({kept})")


def check_file(site):
    driver = chromium.start()
    try:
        chromium.open_page(driver, site, "?station=RJTT&year=2026")
        got = driver.execute_script(
            "return [document.querySelectorAll('link[rel=manifest]').length,"
            " Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)]")
        check(got == [0, False], f"from file://: no manifest ({got[0]}) and no worker ({got[1]})")
    finally:
        driver.quit()


def main():
    site, tool = sys.argv[1], sys.argv[2]
    status = checks.lacking(chromium)
    if status is not None:
        return status
    folder = tempfile.mkdtemp()
    served = os.path.join(folder, "site")
    shutil.copytree(site, served)
    site_files = sorted(os.path.relpath(os.path.join(d, f), served)
                        for d, _, fs in os.walk(served) for f in fs if f != "sw.js")
    server = Server(served)
    port = server.port
    url = f"http://127.0.0.1:{port}/index.html"
    driver = chromium.start()
    try:
        check_online(driver, url, served, site_files)
        old_build = build_name(served)
        server.stop()
        check_offline(driver, url, tool)
        server = Server(served, port)
        check_new_build(driver, url, served, old_build)
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)
    check_file(site)
    return checks.summary()


if __name__ == "__main__":
    checks.run(main)
