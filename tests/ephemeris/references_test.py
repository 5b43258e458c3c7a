#!/usr/bin/python3
"""The ephemeris library beside PyEphem and astropy, both computed here.

    references_test.py PROBE [--tool MINASERA_TABLE] [--report]

PROBE is the built ephemeris_probe. Three checks, each failing with the rows
that miss, and with --tool the third once more through minasera-table
--utc on UTC dates:

1. the sun's topocentric altitude at 300 places and instants of 1972-2099
   (leap seconds' days left out, which astropy and POSIX time count
   differently) against astropy's, minasera given astropy's own Delta T so
   that both take the sun at the same TT: within 0.02";
2. rise and set at every horizon (the observatory's, the station table's,
   the three twilights) on 400 local days at places between 60 S and 60 N
   from 1901 to 2099: within 1 s of PyEphem, and, from 1962 and but for the
   leap seconds' days, within 0.1 s of the root of astropy's altitude, minasera given astropy's Delta T again
   (with its own, the two part by up to 130 s of Delta T by 2099, a second
   or so of a twilight at 60 degrees);
3. the polar markers at 78.2232,15.6267, -77.85,166.67 and 89.9,0 over 2026,
   at the observatory's horizon and for civil twilight: "up" and "down"
   wherever PyEphem finds the sun always up or never up, the events
   within 2 s wherever it finds them that day; a disagreement only on a
   day where PyEphem's own answer changes from the day before or after (a
   polar day's or night's first or last day), and never on two days in a
   row.

Exit 77 (skipped) when a reference is missing, except under CI=true.
"""

import argparse
import datetime
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "ephem"))

import references  # noqa: E402  pylint: disable=wrong-import-position

DAY = references.DAY


def ask(probe, questions):
    done = subprocess.run([probe], input="".join(q + "\n" for q in questions),
                          capture_output=True, text=True, check=True)
    answers = done.stdout.splitlines()
    if len(answers) != len(questions):
        sys.exit(f"FAIL: {len(questions)} questions, {len(answers)} answers")
    return answers


def local_day_start(lon, date):
    """0h of the date on a clock whole hours from UTC that suits the longitude."""
    midnight = datetime.datetime(date.year, date.month, date.day,
                                 tzinfo=datetime.timezone.utc).timestamp()
    return midnight - round(lon / 15) * 3600


def instant(value):
    return value if value in ("up", "down") else float(value)


def when(t):
    if isinstance(t, str) or t is None:
        return str(t)
    return datetime.datetime.fromtimestamp(t, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.%fZ")


def check_altitudes(probe, astropy, rng, failures, report):
    rows = []
    for _ in range(300):
        lat = rng.uniform(-90, 90)
        lon = rng.uniform(-180, 180)
        t = rng.uniform(datetime.datetime(1972, 1, 1, tzinfo=datetime.timezone.utc).timestamp(),
                        datetime.datetime(2099, 12, 31, tzinfo=datetime.timezone.utc).timestamp())
        day = datetime.datetime.fromtimestamp(t, datetime.timezone.utc)
        if (day.month, day.day) in ((6, 30), (12, 31)):
            continue
        rows.append((lat, lon, t))
    lats, lons, ts = zip(*rows)
    alt, dist = astropy.altitude(lats, lons, ts)
    delta_t = astropy.delta_t(ts)
    answers = ask(probe, [f"altitude {lat!r} {lon!r} {t!r} {d!r}"
                          for (lat, lon, t), d in zip(rows, delta_t)])
    worst = 0
    for (lat, lon, t), a, d, answer in zip(rows, alt, dist, answers):
        ours_alt, ours_dist = map(float, answer.split())
        diff = (ours_alt - a) * 3600
        worst = max(worst, abs(diff))
        if abs(diff) > 0.02 or abs(ours_dist - d) > 1e-7:
            failures.append(f"altitude at {lat:.4f},{lon:.4f} {when(t)}: ours {ours_alt:.9f} "
                            f"deg {ours_dist:.9f} au, astropy {a:.9f} deg {d:.9f} au "
                            f"({diff:+.4f}\")")
    report(f"altitude: {len(rows)} instants, largest difference from astropy {worst:.4f}\"")


def check_events(probe, ephem, astropy, rng, failures, report):
    cases = []
    for _ in range(80):
        lat = rng.uniform(-60, 60)
        lon = rng.uniform(-180, 180)
        for _ in range(5):
            date = datetime.date(1901, 1, 1) + datetime.timedelta(days=rng.randrange(199 * 365))
            cases.append((lat, lon, date))
    questions, rows = [], []
    for lat, lon, date in cases:
        start = local_day_start(lon, date)
        for horizon in references.HORIZONS:
            questions.append(f"events {lat!r} {lon!r} {start!r} {start + DAY!r} {horizon}")
            rows.append((lat, lon, date, start, horizon))
    ours = [tuple(map(instant, a.split())) for a in ask(probe, questions)]
    delta_t = astropy.delta_t([start for _, _, date, start, _ in rows])
    ours_astropy_dt = [tuple(map(instant, a.split())) for a in ask(
        probe, [f"{q} {d!r}" for q, d in zip(questions, delta_t)])]
    theirs = [ephem.days(lat, lon, horizon, [start])[0] for lat, lon, _, start, horizon in rows]

    # astropy's roots, from PyEphem's instants (never from ours)
    seeds, where = [], []
    for i, ((lat, lon, date, start, horizon), pair) in enumerate(zip(rows, theirs)):
        for k, t in enumerate(pair):
            if (not isinstance(t, str) and t is not None and date.year >= 1962 and
                    (date.month, date.day) not in ((6, 30), (12, 31))):
                seeds.append(t)
                where.append((i, k))
    roots = astropy.roots([rows[i][0] for i, _ in where], [rows[i][1] for i, _ in where],
                          [rows[i][4] for i, _ in where], seeds)
    astro = {key: r for key, r in zip(where, roots)}

    worst = {"PyEphem": 0.0, "astropy": 0.0}
    compared = {"PyEphem": 0, "astropy": 0}
    for i, (row, ours_pair, their_pair) in enumerate(zip(rows, ours, theirs)):
        lat, lon, date, _, horizon = row
        for k, name in enumerate(("rise", "set")):
            refs = {"PyEphem": (their_pair[k], ours_pair[k], 1.0)}
            if (i, k) in astro:
                refs["astropy"] = (astro[(i, k)], ours_astropy_dt[i][k], 0.1)
            for ref_name, (ref, o, tolerance) in refs.items():
                if isinstance(o, str) or isinstance(ref, str) or ref is None:
                    if not (isinstance(o, str) and o == ref):
                        failures.append(f"{name} at {lat:.4f},{lon:.4f} {date} {horizon}: "
                                        f"ours {when(o)}, {ref_name} {when(ref)}")
                    continue
                diff = o - ref
                compared[ref_name] += 1
                worst[ref_name] = max(worst[ref_name], abs(diff))
                if abs(diff) > tolerance:
                    failures.append(f"{name} at {lat:.4f},{lon:.4f} {date} {horizon}: ours "
                                    f"{when(o)}, {ref_name} {when(ref)} ({diff:+.3f} s)")
    for ref_name in worst:
        report(f"events: {compared[ref_name]} against {ref_name}, largest difference "
               f"{worst[ref_name]:.3f} s")


POLAR = [("longyearbyen", 78.2232, 15.6267), ("mcmurdo", -77.85, 166.67),
         ("near the pole", 89.9, 0.0)]


def status(value):
    if value is None:
        return "later"
    return value if isinstance(value, str) else "found"


def check_polar(probe, ephem, failures, report):
    days = [datetime.date(2026, 1, 1) + datetime.timedelta(days=k) for k in range(365)]
    for name, lat, lon in POLAR:
        starts = [local_day_start(lon, d) for d in days]
        for horizon in ("observatory", "civil"):
            theirs = ephem.days(lat, lon, horizon, starts)
            ours = [tuple(map(instant, a.split())) for a in ask(
                probe, [f"events {lat!r} {lon!r} {s!r} {s + DAY!r} {horizon}" for s in starts])]
            for k, event in enumerate(("rise", "set")):
                their_status = [status(p[k]) for p in theirs]
                missed = []
                largest = 0.0
                for i, (o, t) in enumerate(zip((p[k] for p in ours), (p[k] for p in theirs))):
                    agree = (o == t) if isinstance(t, str) else (
                        not isinstance(o, str) and t is not None and abs(o - t) <= 2)
                    if not isinstance(o, str) and not isinstance(t, str) and t is not None:
                        largest = max(largest, abs(o - t))
                    if agree:
                        continue
                    changes = ((i > 0 and their_status[i - 1] != their_status[i]) or
                               (i + 1 < len(days) and their_status[i + 1] != their_status[i]))
                    missed.append(i)
                    if not changes:
                        failures.append(f"{name} {horizon} {event} {days[i]}: ours {when(o)}, "
                                        f"PyEphem {when(t)}, and not a transition day")
                for a, b in zip(missed, missed[1:]):
                    if b == a + 1:
                        failures.append(f"{name} {horizon} {event}: disagree on {days[a]} and "
                                        f"{days[b]}, two days in a row")
                report(f"polar: {name} {horizon} {event}: {len(missed)} transition days "
                       f"differ ({', '.join(str(days[i]) for i in missed) or 'none'}); events "
                       f"within {largest:.3f} s of PyEphem")


def check_tool_polar(tool, ephem, failures, report):
    """The same places through minasera-table --utc, on UTC dates."""
    days = [datetime.date(2026, 1, 1) + datetime.timedelta(days=k) for k in range(365)]
    starts = [local_day_start(0, d) for d in days]
    for name, lat, lon in POLAR:
        out = subprocess.run([tool, "--ephemeris", "precise", "--horizon", "observatory",
                              "--seconds", "--utc", "--at", f"{lat},{lon}", "2026"],
                             capture_output=True, text=True, check=True).stdout.splitlines()[1:]
        theirs = ephem.days(lat, lon, "observatory", starts)
        for k, event in enumerate(("sunrise", "sunset")):
            their_status = [status(p[k]) for p in theirs]
            missed = []
            for i, (line, pair) in enumerate(zip(out, theirs)):
                cell = line.split(",")[1 + k]
                t = pair[k]
                if cell in ("****", "----"):
                    agree = t == ("up" if cell == "****" else "down")
                elif cell == "":
                    agree = t is None
                else:
                    first = datetime.datetime.strptime(cell.split()[0], "%Y-%m-%dT%H:%M:%SZ")
                    ours = first.replace(tzinfo=datetime.timezone.utc).timestamp()
                    agree = not isinstance(t, str) and t is not None and abs(ours - t) <= 2
                if agree:
                    continue
                missed.append(i)
                changes = ((i > 0 and their_status[i - 1] != their_status[i]) or
                           (i + 1 < len(days) and their_status[i + 1] != their_status[i]))
                if not changes:
                    failures.append(f"minasera-table at {name} {event} {days[i]}: {cell!r}, "
                                    f"PyEphem {when(t)}, and not a transition day")
            for a, b in zip(missed, missed[1:]):
                if b == a + 1:
                    failures.append(f"minasera-table at {name} {event}: disagree on {days[a]} "
                                    f"and {days[b]}, two days in a row")
            report(f"tool: {name} {event}: {len(missed)} transition days differ "
                   f"({', '.join(str(days[i]) for i in missed) or 'none'})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("probe")
    parser.add_argument("--tool", help="minasera-table, to check the polar places through it")
    parser.add_argument("--report", action="store_true", help="print the figures measured")
    args = parser.parse_args()
    ephem = references.PyEphem()
    astropy = references.Astropy()

    def report(line):
        if args.report:
            print(line)

    failures = []
    rng = random.Random(2026)
    check_altitudes(args.probe, astropy, rng, failures, report)
    check_events(args.probe, ephem, astropy, rng, failures, report)
    check_polar(args.probe, ephem, failures, report)
    if args.tool:
        check_tool_polar(args.tool, ephem, failures, report)
    for f in failures[:40]:
        print(f"FAIL: {f}")
    if len(failures) > 40:
        print(f"FAIL: ... and {len(failures) - 40} more")
    if failures:
        sys.exit(1)
    print("the ephemeris agrees with PyEphem and astropy")


if __name__ == "__main__":
    main()
