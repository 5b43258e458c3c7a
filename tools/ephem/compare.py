#!/usr/bin/python3
"""Compares minasera's times with a high-precision ephemeris.

For every station of the catalogue and every day of a year, the sunrise and
sunset that minasera-table gives are set beside the minute at which, by
PyEphem (Debian's python3-ephem), the centre of the sun stands 0.9033 degrees
below the horizon: the same definition, computed without the closed-form
model's approximations. No refraction is added (pressure 0; the 0.9033
degrees already allow for it), the station's elevation is not used, and the
ephemeris time is rounded to the nearest minute of Japan Standard Time.

    tools/ephem/compare.py [YEAR] [--tool PATH]

YEAR defaults to 2026. The tool defaults to build/tools/table/minasera-table.
Prints the share of events that agree exactly and within one minute, how the
differences (minasera minus ephemeris) are spread, and the largest one with
its station, date and event.
"""

import argparse
import collections
import csv
import datetime
import io
import os
import subprocess
import sys

import ephem

HORIZON = "-0:54.198"  # 0.9033 degrees below the horizon
JST = datetime.timedelta(hours=9)


def run_tool(tool, *args):
    done = subprocess.run([tool, *args], capture_output=True, check=False)
    if done.returncode != 0:
        sys.exit(f"{tool} {' '.join(args)}: {done.stderr.decode().strip()}")
    return done.stdout.decode("utf-8")


def degrees(dms_text):
    """'43 40 15 N' or '142 26 51 E' as signed decimal degrees."""
    d, m, s, hemisphere = dms_text.split()
    value = int(d) + int(m) / 60 + int(s) / 3600
    return -value if hemisphere in ("S", "W") else value


def stations(tool):
    for line in run_tool(tool, "--list").splitlines():
        name, indicator, lat, lon = line.split("\t")[:4]
        yield name, indicator, degrees(lat), degrees(lon)


def model_times(tool, name, year):
    rows = csv.DictReader(io.StringIO(run_tool(tool, name, str(year))))
    for row in rows:
        yield datetime.date.fromisoformat(row["date"]), row["sunrise"], row["sunset"]


def minutes_of(hhmm):
    """Minutes after local midnight, or None for a polar marker."""
    if not hhmm.isdigit():
        return None
    return int(hhmm[:2]) * 60 + int(hhmm[2:])


def ephemeris_minutes(observer, sun, day, sunset):
    """Minutes after the day's JST midnight of the event on that JST date."""
    midnight_utc = datetime.datetime(day.year, day.month, day.day) - JST
    observer.date = ephem.Date(midnight_utc)
    find = observer.next_setting if sunset else observer.next_rising
    try:
        when = find(sun, use_center=True).datetime()
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    return round((when - midnight_utc).total_seconds() / 60)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("year", nargs="?", type=int, default=2026)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument(
        "--tool",
        default=os.path.join(here, "..", "..", "build", "tools", "table", "minasera-table"),
        help="the minasera-table to ask (default: the main build's)",
    )
    args = parser.parse_args()

    sun = ephem.Sun()
    spread = collections.Counter()
    largest = None
    unmatched = 0
    station_count = 0
    for name, indicator, lat, lon in stations(args.tool):
        station_count += 1
        observer = ephem.Observer()
        observer.lat = str(lat)
        observer.lon = str(lon)
        observer.elevation = 0
        observer.pressure = 0
        observer.horizon = HORIZON
        for day, rise, set_ in model_times(args.tool, name, args.year):
            for event, text in (("sunrise", rise), ("sunset", set_)):
                model = minutes_of(text)
                reference = ephemeris_minutes(observer, sun, day, event == "sunset")
                if model is None or reference is None:
                    unmatched += 1
                    continue
                diff = model - reference
                spread[diff] += 1
                if largest is None or abs(diff) > abs(largest[0]):
                    largest = (diff, name, indicator, day, event, text, reference)

    events = sum(spread.values())
    if events == 0:
        sys.exit("no events to compare")
    exact = spread[0]
    within = sum(n for d, n in spread.items() if abs(d) <= 1)
    print(f"year {args.year}: {events} events at {station_count} stations")
    print(f"  agree exactly:          {exact:7d}  {100 * exact / events:6.2f} %")
    print(f"  agree within 1 minute:  {within:7d}  {100 * within / events:6.2f} %")
    print("  minasera - ephemeris:   " +
          ", ".join(f"{d:+d} min: {spread[d]}" for d in sorted(spread)))
    diff, name, indicator, day, event, text, reference = largest
    where = f"{name} ({indicator})" if indicator else name
    count = sum(n for d, n in spread.items() if abs(d) == abs(diff))
    print(f"  largest difference:     {abs(diff)} min, {count} events; the first: "
          f"{where}, {day} {event}, {text} against {reference // 60:02d}{reference % 60:02d}")
    if unmatched:
        print(f"  not compared (polar on either side): {unmatched}")


if __name__ == "__main__":
    main()
