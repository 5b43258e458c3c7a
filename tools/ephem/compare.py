#!/usr/bin/python3
"""Compares minasera's times with a high-precision ephemeris.

For every station of the catalogue (or every sixth, with --sample) and every
day of a year, the times that minasera-table gives are set beside the minute
at which, by PyEphem (Debian's python3-ephem), the centre of the sun stands
at the same depression below the horizon: the same definition, computed
without the closed-form model's approximations. No refraction is added
(pressure 0; each depression already allows for what it allows for), the
station's elevation is not used, and the ephemeris time is rounded to the
nearest minute of Japan Standard Time.

    tools/ephem/compare.py [YEAR] [--tool PATH] [--sample]
                           [--horizon station|observatory
                            | --twilight civil|nautical|astronomical]
                           [--require-exact PCT] [--require-within PCT]

The events compared are sunrise and sunset at the horizon of --horizon
(the station table's 0.9033 degrees by default; the observatory's 50'), or
with --twilight the dawn and dusk of that twilight (6, 12 or 18 degrees).
YEAR defaults to 2026. The tool defaults to build/tools/table/minasera-table.
Prints the share of events that agree exactly and within one minute, how the
differences (minasera minus ephemeris) are spread for each event, and the
largest one with its station, date and event.

With --require-exact or --require-within the comparison is a test: it exits
1 when a share falls below the percentage given, or when an event is polar
on one side only, and 77 (skipped) when python3-ephem is missing, except
under CI=true, where a missing ephemeris fails.
"""

import argparse
import collections
import csv
import datetime
import io
import os
import subprocess
import sys

JST = datetime.timedelta(hours=9)

# The depression of the sun's centre of each convention, as PyEphem's
# horizon takes it (degrees:minutes).
HORIZONS = {
    "station": "-0:54.198",  # 0.9033 degrees
    "observatory": "-0:50",
}
TWILIGHTS = {
    "civil": "-6",
    "nautical": "-12",
    "astronomical": "-18",
}

SKIPPED = 77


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


def stations(tool, sample):
    lines = run_tool(tool, "--list").splitlines()
    for line in lines[::6] if sample else lines:
        name, indicator, lat, lon = line.split("\t")[:4]
        yield name, indicator, degrees(lat), degrees(lon)


def model_times(tool, name, year, options, columns):
    rows = csv.DictReader(io.StringIO(run_tool(tool, *options, name, str(year))))
    for row in rows:
        yield datetime.date.fromisoformat(row["date"]), [row[c] for c in columns]


def minutes_of(hhmm):
    """Minutes after local midnight, or None for a polar marker."""
    if not hhmm.isdigit():
        return None
    return int(hhmm[:2]) * 60 + int(hhmm[2:])


def ephemeris_minutes(ephem, observer, sun, day, setting):
    """Minutes after the day's JST midnight of the event on that JST date."""
    midnight_utc = datetime.datetime(day.year, day.month, day.day) - JST
    observer.date = ephem.Date(midnight_utc)
    find = observer.next_setting if setting else observer.next_rising
    try:
        when = find(sun, use_center=True).datetime()
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    return round((when - midnight_utc).total_seconds() / 60)


def import_ephem(testing):
    try:
        import ephem  # pylint: disable=import-outside-toplevel
    except ImportError:
        message = "python3-ephem is not installed (scripts/install-deps.sh installs it)"
        if not testing:
            sys.exit(message)
        if os.environ.get("CI") == "true":
            sys.exit(f"FAIL: {message} (CI=true: this must not be skipped)")
        print(f"skip: {message}")
        sys.exit(SKIPPED)
    return ephem


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("year", nargs="?", type=int, default=2026)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument(
        "--tool",
        default=os.path.join(here, "..", "..", "build", "tools", "table", "minasera-table"),
        help="the minasera-table to ask (default: the main build's)",
    )
    parser.add_argument("--sample", action="store_true",
                        help="every sixth station of the list: 31 of the 186")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--horizon", choices=HORIZONS, default="station",
                       help="sunrise and sunset at this horizon (default: station)")
    which.add_argument("--twilight", choices=TWILIGHTS,
                       help="dawn and dusk of this twilight instead")
    parser.add_argument("--require-exact", type=float, metavar="PCT",
                        help="fail when fewer events agree exactly")
    parser.add_argument("--require-within", type=float, metavar="PCT",
                        help="fail when fewer events agree within one minute")
    args = parser.parse_args()
    testing = args.require_exact is not None or args.require_within is not None
    ephem = import_ephem(testing)

    if args.twilight:
        options = ["--twilight", args.twilight]
        columns = ["dawn", "dusk"]
        depression = TWILIGHTS[args.twilight]
        what = f"{args.twilight} twilight"
    else:
        options = ["--horizon", args.horizon]
        columns = ["sunrise", "sunset"]
        depression = HORIZONS[args.horizon]
        what = f"the {args.horizon} horizon"

    sun = ephem.Sun()
    spread = {c: collections.Counter() for c in columns}
    largest = None
    unmatched = 0
    one_sided = 0
    station_count = 0
    for name, indicator, lat, lon in stations(args.tool, args.sample):
        station_count += 1
        observer = ephem.Observer()
        observer.lat = str(lat)
        observer.lon = str(lon)
        observer.elevation = 0
        observer.pressure = 0
        observer.horizon = depression
        for day, texts in model_times(args.tool, name, args.year, options, columns):
            for event, text in zip(columns, texts):
                model = minutes_of(text)
                reference = ephemeris_minutes(ephem, observer, sun, day, event == columns[1])
                if model is None or reference is None:
                    unmatched += 1
                    one_sided += (model is None) != (reference is None)
                    continue
                diff = model - reference
                spread[event][diff] += 1
                if largest is None or abs(diff) > abs(largest[0]):
                    largest = (diff, name, indicator, day, event, text, reference)

    total = collections.Counter()
    for counter in spread.values():
        total.update(counter)
    events = sum(total.values())
    if events == 0:
        sys.exit("no events to compare")
    exact = total[0]
    within = sum(n for d, n in total.items() if abs(d) <= 1)
    exact_pct = 100 * exact / events
    within_pct = 100 * within / events
    print(f"year {args.year}, {what} ({depression} degrees): "
          f"{events} events at {station_count} stations")
    print(f"  agree exactly:          {exact:7d}  {exact_pct:6.2f} %")
    print(f"  agree within 1 minute:  {within:7d}  {within_pct:6.2f} %")
    for event in columns:
        counter = spread[event]
        n = sum(counter.values())
        print(f"  {event + ', minasera - ephemeris:':24s}" +
              ", ".join(f"{d:+d} min: {counter[d]} ({100 * counter[d] / n:.1f} %)"
                        for d in sorted(counter)))
    diff, name, indicator, day, event, text, reference = largest
    where = f"{name} ({indicator})" if indicator else name
    count = sum(n for d, n in total.items() if abs(d) == abs(diff))
    print(f"  largest difference:     {abs(diff)} min, {count} events; the first: "
          f"{where}, {day} {event}, {text} against {reference // 60:02d}{reference % 60:02d}")
    if unmatched:
        print(f"  not compared (polar on either side): {unmatched}, "
              f"on one side only: {one_sided}")

    failures = []
    if args.require_exact is not None and exact_pct < args.require_exact:
        failures.append(f"{exact_pct:.2f} % exact, below {args.require_exact} %")
    if args.require_within is not None and within_pct < args.require_within:
        failures.append(f"{within_pct:.2f} % within 1 minute, below {args.require_within} %")
    if testing and one_sided:
        failures.append(f"{one_sided} events polar on one side only")
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
