#!/usr/bin/python3
"""Sets minasera-table's precise times beside PyEphem's and astropy's.

For every station of the catalogue (or every sixth, with --sample) and every
JST day of a year, `minasera-table --ephemeris precise` is run to the second
(--seconds --utc) and to the minute, and both are compared with the same
events by PyEphem and by astropy under the same definition
(tools/ephem/references.py), computed here: the observatory's upper limb
with its refraction of 35'08" (--horizon observatory), the station table's
centre 0.9033 degrees below (--horizon station), or a twilight's centre
(--twilight; dawn and dusk). astropy's root is sought from PyEphem's
instant, never from minasera's.

    tools/ephem/precise_compare.py [YEAR] [--tool PATH] [--sample] [--jobs N]
        [--horizon station|observatory | --twilight civil|nautical|astronomical]
        [--require-seconds S] [--require-minutes PCT]

Prints, for each reference: the events compared; how far the seconds lie
from the reference's instant (largest, and the share within 1 s); the share
of minutes that agree with the reference's instant rounded to the nearest
minute (halves up), and of those that do not, how many lie within 2 s of
the rounding boundary; and the sunsets and sunrises that fall on the unsafe
side (a sunset later, a sunrise earlier than the reference's minute) with
the reference's seconds farther than 2 s from the boundary.

With --require-seconds or --require-minutes it is a test, exiting 1 when
any event lies farther than S seconds from a reference, when fewer than PCT
percent of minutes agree, when a disagreeing minute is not at a rounding
boundary (the reference within 2 s of it) or off by more than one, when an
observatory sunset is late by that rule, or when minasera and a reference
disagree on whether an event happens. Exit 77 (skipped) when a reference is
missing, except under CI=true.
"""

import argparse
import collections
import csv
import datetime
import io
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import references  # noqa: E402  pylint: disable=wrong-import-position
# The station list and the tool are read as the model's comparison reads them.
from compare import run_tool, stations  # noqa: E402  pylint: disable=wrong-import-position

JST = 9 * 3600
BOUNDARY = 2.0  # seconds: how near the rounding boundary a miss may lie


def instant(text):
    """POSIX seconds of "2026-01-01T06:50:07Z", or the marker itself."""
    if not text[:1].isdigit():
        return text
    t = datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ")
    return t.replace(tzinfo=datetime.timezone.utc).timestamp()


def minute_of(hhmm):
    return hhmm if not hhmm.isdigit() else int(hhmm[:2]) * 60 + int(hhmm[2:])


def jst_midnight(date):
    return datetime.datetime(date.year, date.month, date.day,
                             tzinfo=datetime.timezone.utc).timestamp() - JST


def station_rows(job):
    """One station's events: (station, date, event, ours seconds, ours
    minute, PyEphem's instant or marker)."""
    tool, name, lat, lon, year, rule, columns, kind = job
    base = ["--ephemeris", "precise", *rule, name, str(year)]
    exact = list(csv.DictReader(io.StringIO(run_tool(tool, "--seconds", "--utc", *base))))
    rounded = list(csv.DictReader(io.StringIO(run_tool(tool, *base))))
    ephem = references.PyEphem()
    starts = [jst_midnight(datetime.date.fromisoformat(r["date"])) for r in exact]
    theirs = ephem.days(lat, lon, kind, starts)
    rows = []
    for e, r, start, pair in zip(exact, rounded, starts, theirs):
        for k, column in enumerate(columns):
            rows.append((name, lat, lon, e["date"], column, start, instant(e[column]),
                         minute_of(r[column]), pair[k]))
    return rows


def jst_minute(t, start):
    """The JST minute of the day of instant t, rounded halves up, and the
    seconds into its minute."""
    into = t - start
    return int((into + 30) // 60), into % 60


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("year", nargs="?", type=int, default=2026)
    parser.add_argument(
        "--tool",
        default=os.path.join(HERE, "..", "..", "build", "tools", "table", "minasera-table"))
    parser.add_argument("--sample", action="store_true",
                        help="every sixth station of the list: 31 of the 186")
    parser.add_argument("--jobs", type=int, default=1, help="stations computed side by side")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--horizon", choices=("station", "observatory"), default="observatory")
    which.add_argument("--twilight", choices=("civil", "nautical", "astronomical"))
    parser.add_argument("--require-seconds", type=float, metavar="S")
    parser.add_argument("--require-minutes", type=float, metavar="PCT")
    args = parser.parse_args()
    testing = args.require_seconds is not None or args.require_minutes is not None
    references.require("ephem", "python3-ephem", testing)
    astropy = references.Astropy(testing)

    if args.twilight:
        rule, columns, kind = ["--twilight", args.twilight], ("dawn", "dusk"), args.twilight
        rising = {"dawn": True, "dusk": False}
    else:
        rule, columns, kind = ["--horizon", args.horizon], ("sunrise", "sunset"), args.horizon
        rising = {"sunrise": True, "sunset": False}
    jobs = [(args.tool, name, lat, lon, args.year, rule, columns, kind)
            for name, _, lat, lon in stations(args.tool, args.sample)]
    if args.jobs > 1:
        with multiprocessing.Pool(args.jobs) as pool:
            per_station = pool.map(station_rows, jobs)
    else:
        per_station = [station_rows(j) for j in jobs]
    rows = [r for rs in per_station for r in rs]

    failures = []
    found = [r for r in rows if not isinstance(r[6], str) and isinstance(r[8], float)]
    one_sided = [r for r in rows if isinstance(r[6], str) != (not isinstance(r[8], float))]
    for r in one_sided[:5]:
        failures.append(f"{r[0]} {r[3]} {r[4]}: ours {r[6]}, PyEphem {r[8]}")
    astro = astropy.roots([r[1] for r in found], [r[2] for r in found], [kind] * len(found),
                          [r[8] for r in found])

    print(f"year {args.year}, {' '.join(rule)}: {len(rows)} events at {len(jobs)} stations, "
          f"{len(found)} compared")
    for name, refs in (("PyEphem", [r[8] for r in found]), ("astropy", list(astro))):
        largest = (0.0, None)
        within1 = 0
        minutes = collections.Counter()
        at_boundary = 0
        farthest = 0.0
        unsafe = collections.Counter()
        for r, ref in zip(found, refs):
            station, _, _, date, column, start, ours, ours_minute, _ = r
            diff = ours - ref
            if abs(diff) > abs(largest[0]):
                largest = (diff, f"{station} {date} {column}")
            within1 += abs(diff) <= 1
            if args.require_seconds is not None and abs(diff) > args.require_seconds:
                failures.append(f"{name}: {station} {date} {column}: {diff:+.3f} s")
            ref_minute, seconds = jst_minute(ref, start)
            near = abs(seconds - 30) <= BOUNDARY
            d = ours_minute - ref_minute
            minutes[d] += 1
            if d != 0:
                at_boundary += near
                farthest = max(farthest, abs(seconds - 30))
                if testing and (abs(d) > 1 or not near):
                    failures.append(f"{name}: {station} {date} {column}: minute {d:+d}, the "
                                    f"reference {seconds:.2f} s into its minute")
            late = d > 0 if not rising[column] else d < 0
            if late and not near:
                unsafe[column] += 1
                if testing and args.horizon == "observatory" and not args.twilight and \
                        not rising[column]:
                    failures.append(f"{name}: {station} {date} sunset a minute late")
        n = len(refs)
        equal = minutes[0]
        print(f"  against {name}:")
        print(f"    seconds: largest difference {abs(largest[0]):.3f} s ({largest[1]}), "
              f"within 1 s {100 * within1 / n:.2f} %")
        print(f"    minutes: equal {equal} ({100 * equal / n:.3f} %), " + ", ".join(
            f"{d:+d}: {minutes[d]}" for d in sorted(minutes) if d) +
            f"; of those, at a rounding boundary (the reference within {BOUNDARY:.0f} s "
            f"of it): {at_boundary}, the farthest {farthest:.3f} s from it")
        print("    on the unsafe side, off the boundary: " + ", ".join(
            f"{c} {unsafe[c]}" for c in columns))
        if args.require_minutes is not None and 100 * equal / n < args.require_minutes:
            failures.append(f"{name}: {100 * equal / n:.3f} % of minutes equal, below "
                            f"{args.require_minutes} %")
    mid = datetime.datetime(args.year, 7, 2, tzinfo=datetime.timezone.utc).timestamp()
    ephem = references.require("ephem", "python3-ephem", testing)
    print(f"  Delta T in mid-year: PyEphem {ephem.delta_t(ephem.Date(mid / 86400 + 25567.5)):.1f}"
          f" s, astropy (TT - UTC, no leap second ahead) {astropy.delta_t([mid])[0]:.1f} s")
    if one_sided:
        print(f"  events on one side only: {len(one_sided)}")
    for f in failures[:30]:
        print(f"FAIL: {f}")
    if len(failures) > 30:
        print(f"FAIL: ... and {len(failures) - 30} more")
    if testing and failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
