#!/usr/bin/python3
"""Checks printing's folder rules on what the build compiled and linked.

    folder_rules_test.py SOURCE_DIR BUILD_DIR OBJECTS HELPER

OBJECTS lists every compiled target of the build, one a line: its name, then
its object files, tab-separated. Each object's prerequisites come from the
compiler's dependency file beside it (OBJECT.d), or from ninja's log where
the build is ninja's. The rules:

  - no object outside printing/cups/ includes a libcups header; the one
    exception is the tests' private CUPS fixture (tests/print/private_cups.cpp),
    which inspects the daemon it runs as an outsider would;
  - an object of printing/page/ includes nothing of printing/ but page/ and
    the words (print_words.h and the outcome, trouble and notice it speaks
    of); an object of the words includes only the words;
  - the PDF helper (HELPER) is linked without libcups.

A rule that finds nothing to look at fails too: a build whose objects or
dependency files cannot be found proves nothing.
"""

import os
import re
import subprocess
import sys

SOURCE, BUILD, OBJECTS, HELPER = (os.path.realpath(a) for a in sys.argv[1:5])
PRINTING = os.path.join(SOURCE, "printing")
WORDS = {os.path.join(PRINTING, name) for name in
         ("print_words.h", "print_words.cpp", "print_trouble.h", "print_outcome.h",
          "print_notice.h")}
FIXTURE = os.path.join(SOURCE, "tests", "print", "private_cups.cpp")
LIBCUPS_HEADER = re.compile(r"/include/cups/[^/]+\.h$")

failures = []


def check(what, ok):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)


def ninja_deps(obj):
    rel = os.path.relpath(obj, BUILD)
    done = subprocess.run(["ninja", "-C", BUILD, "-t", "deps", rel], capture_output=True,
                          text=True, check=False)
    if done.returncode != 0 or "deps not found" in done.stdout:
        return None
    lines = done.stdout.splitlines()[1:]
    return [os.path.realpath(os.path.join(BUILD, l.strip())) for l in lines if l.strip()]


def prerequisites(obj):
    """The files the object was compiled from. None when the build kept no
    record of them."""
    depfile = obj + ".d"
    if os.path.exists(depfile):
        with open(depfile, encoding="utf-8", errors="surrogateescape") as f:
            text = f.read().replace("\\\n", " ")
        rule = text.split("\n\n")[0]
        _, _, after = rule.partition(": ")
        # A path with blanks is written with each blank escaped.
        parts = re.findall(r"(?:\\ |[^\s])+", after)
        return [os.path.realpath(os.path.join(BUILD, p.replace("\\ ", " "))) for p in parts]
    if os.path.exists(os.path.join(BUILD, ".ninja_deps")):
        return ninja_deps(obj)
    return None


def under(path, folder):
    return path.startswith(folder + os.sep)


targets = {}
with open(OBJECTS, encoding="utf-8") as f:
    for line in f:
        fields = line.rstrip("\n").split("\t")
        if fields[0]:
            targets[fields[0]] = [o for o in fields[1:] if o]

objects = 0
unrecorded = []
broken = []
page_objects = 0
words_objects = 0
for target, objs in sorted(targets.items()):
    for obj in objs:
        files = prerequisites(obj)
        if files is None:
            unrecorded.append(obj)
            continue
        objects += 1
        # CMake names an object after its source (dir/x.cpp.o); what a
        # compiler lists before it (a sanitizer's ignore list) is no source.
        named = os.path.basename(obj)[: -len(".o")]
        source = next((p for p in files if os.path.basename(p) == named), "")
        if not source:
            broken.append(f"{obj} ({target}) names no source among its prerequisites")
            continue
        name = f"{os.path.relpath(source, SOURCE)} ({target})"
        if not under(source, os.path.join(PRINTING, "cups")) and source != FIXTURE:
            for p in files:
                if LIBCUPS_HEADER.search(p):
                    broken.append(f"{name} includes the libcups header {p}")
                    break
        if under(source, os.path.join(PRINTING, "page")):
            page_objects += 1
            for p in files:
                if (under(p, PRINTING) and p not in WORDS
                        and not under(p, os.path.join(PRINTING, "page"))):
                    broken.append(f"{name} of printing/page/ includes {p}")
                    break
        if source in WORDS:
            words_objects += 1
            for p in files:
                if under(p, PRINTING) and p not in WORDS:
                    broken.append(f"{name} of the words includes {p}")
                    break

for b in broken:
    print("FAIL: " + b)
check(f"no object breaks the include rules ({len(broken)} do)", not broken)
check(f"every object's prerequisites are recorded ({len(unrecorded)} are not"
      + (f", the first {unrecorded[0]})" if unrecorded else ")"), not unrecorded)
check(f"the objects of the whole build were looked at ({objects})", objects >= 100)
check(f"the objects of printing/page/ were looked at ({page_objects})", page_objects >= 5)
check(f"the words were looked at ({words_objects})", words_objects >= 1)

needed = subprocess.run(["readelf", "-d", HELPER], capture_output=True, text=True, check=False)
check("readelf reads the PDF helper", needed.returncode == 0 and "NEEDED" in needed.stdout)
libcups = [l for l in needed.stdout.splitlines() if "NEEDED" in l and "libcups" in l]
check("the PDF helper needs no libcups" + (f": {libcups[0].strip()}" if libcups else ""),
      not libcups)
# Linked with --as-needed a library that is named but not used would not
# show above: the link line itself names none either.
link = os.path.join(BUILD, "tools", "table", "CMakeFiles", "minasera-table-pdf.dir", "link.txt")
if os.path.exists(link):
    with open(link, encoding="utf-8") as f:
        line = f.read()
    check("the PDF helper's link line names no libcups", not re.search(r"libcups|-lcups", line))

if failures:
    print(f"{len(failures)} of the folder rules are broken")
    sys.exit(1)
print("printing's folder rules hold")
