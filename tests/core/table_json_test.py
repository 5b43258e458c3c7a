#!/usr/bin/python3
"""Reads minasera-table --format json back with Python's own json module.

    table_json_test.py TOOL

Each form is parsed strictly (no NaN or Infinity, no repeated member, valid
UTF-8 without a byte order mark) and set beside the CSV of the same command
line: the same days, the same times, in the same order.
"""

import csv
import io
import json
import struct
import subprocess
import sys

TOOL = sys.argv[1]
failures = []


def check(what, ok):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)


def run(*args):
    done = subprocess.run([TOOL, *args], capture_output=True, check=False)
    if done.returncode != 0:
        sys.exit(f"FAIL: {' '.join(args)} exited {done.returncode}: {done.stderr.decode()}")
    return done.stdout


def no_constants(name):
    raise ValueError(f"{name} is no JSON number")


def no_repeats(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError(f"a member given twice in {keys}")
    return dict(pairs)


def document(*args):
    raw = run("--format", "json", *args)
    check(f"{' '.join(args)}: no byte order mark, one newline at the end",
          not raw.startswith(b"\xef\xbb\xbf") and raw.endswith(b"}\n"))
    return json.loads(raw.decode("utf-8", errors="strict"), parse_constant=no_constants,
                      object_pairs_hook=no_repeats)


def csv_rows(*args):
    return list(csv.DictReader(io.StringIO(run(*args).decode("utf-8"))))


def single(value):
    """The nearest single-precision number, as the model takes a coordinate."""
    return struct.unpack("f", struct.pack("f", value))[0]


def same_days(what, doc, args):
    rows = csv_rows(*args)
    days = doc["days"]
    check(f"{what}: {len(rows)} days as in the CSV", len(days) == len(rows))
    check(f"{what}: every day's members and times as in the CSV",
          all(list(d.keys()) == list(r.keys()) and d == r for d, r in zip(days, rows)))


# A station, the whole year.
doc = document("RJTT", "2013")
check("two members, header first", list(doc.keys()) == ["header", "days"])
head = doc["header"]
check("header members",
      list(head.keys()) == ["place", "year", "horizon", "twilight", "time_scale"])
place = head["place"]
listed = run("--list").decode("utf-8").splitlines()
haneda = next(line.split("\t") for line in listed if line.split("\t")[1] == "RJTT")
check("place of a station: name, indicator, texts and elevation of --list",
      place["station"] == haneda[0] == "東京(羽田)" and place["indicator"] == "RJTT"
      and place["latitude_text"] == haneda[2] and place["longitude_text"] == haneda[3]
      and place["elevation_ft"] == float(haneda[4]))
check("coordinates: the single-precision values of 35 33 12 N, 139 46 52 E",
      single(place["latitude"]) == single(35 + 33 / 60 + 12 / 3600)
      and single(place["longitude"]) == single(139 + 46 / 60 + 52 / 3600))
check("year 2013, the station horizon, no twilight, JST",
      head["year"] == 2013 and head["horizon"] == "station" and head["twilight"] is None
      and head["time_scale"] == "JST")
check("1 January", doc["days"][0] == {"date": "2013-01-01", "sunrise": "0650", "sunset": "1639"})
same_days("RJTT 2013", doc, ["RJTT", "2013"])

# A station without an indicator, a leap year, the observatory's horizon.
doc = document("--horizon", "observatory", "阿見", "2016")
check("no indicator: null", doc["header"]["place"]["indicator"] is None
      and doc["header"]["place"]["station"] == "阿見")
check("the observatory horizon", doc["header"]["horizon"] == "observatory")
check("366 days with 29 February",
      len(doc["days"]) == 366 and doc["days"][59]["date"] == "2016-02-29")
same_days("阿見 2016, observatory", doc, ["--horizon", "observatory", "阿見", "2016"])

# A place, twilight, UTC.
args = ["--utc", "--twilight", "civil", "--at", "35.5533,139.7811", "2026"]
doc = document(*args)
head = doc["header"]
check("a place: no station, indicator or elevation",
      head["place"]["station"] is None and head["place"]["indicator"] is None
      and head["place"]["elevation_ft"] is None)
check("a place's coordinates: the single-precision values given",
      single(head["place"]["latitude"]) == single(35.5533)
      and single(head["place"]["longitude"]) == single(139.7811))
check("civil twilight in UTC", head["twilight"] == "civil" and head["time_scale"] == "UTC")
check("each day: date, dawn, sunrise, sunset, dusk",
      all(list(d.keys()) == ["date", "dawn", "sunrise", "sunset", "dusk"] for d in doc["days"]))
check("UTC instants: the sunrise of 1 January on 31 December",
      doc["days"][0]["sunrise"].startswith("2025-12-31T") and doc["days"][0]["sunrise"][-1] == "Z")
same_days("a place, civil twilight, UTC", doc, args)

# One day, and the polar markers as strings.
args = ["--twilight", "nautical", "--utc", "--at", "55,15", "--date", "2026-06-21"]
doc = document(*args)
check("--date: the date's year and one day",
      doc["header"]["year"] == 2026 and len(doc["days"]) == 1)
check("a twilight that lasts the night: ****",
      doc["days"][0]["dawn"] == "****" and doc["days"][0]["dusk"] == "****")
same_days("one day at 55 N", doc, args)
doc = document("--utc", "--at", "-80,15", "--date", "2026-06-21")
check("polar night: ----", doc["days"][0]["sunrise"] == "----" and doc["days"][0]["sunset"] == "----")

if failures:
    print(f"{len(failures)} checks failed")
    sys.exit(1)
