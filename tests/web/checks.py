"""The browser tests' tally: each check prints one line, and the run ends
with "N passed, N failed" and its exit status."""
import os
import sys

results = {"passed": 0, "failed": 0}


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    results["passed" if ok else "failed"] += 1
    return ok


def lacking(chromium):
    """None when the browser can run; else the exit status to end with: a
    failure in CI (CI=true), a skip elsewhere."""
    lack = chromium.missing()
    if not lack:
        return None
    print(f"browser test: {lack} is not installed")
    if os.environ.get("CI") == "true":
        print("0 passed, 1 failed")
        return 1
    return chromium.SKIP


def summary():
    print(f"{results['passed']} passed, {results['failed']} failed", flush=True)
    return 0 if results["failed"] == 0 else 1


def run(main):
    sys.exit(main())
