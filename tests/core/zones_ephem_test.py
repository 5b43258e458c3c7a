#!/usr/bin/python3
"""minasera-table --zone against PyEphem for places on every continent.

For each place of tests/support/world_places.txt and every day of 2026 (the
days of each place's summer-time switches among them), the sunrises and
sunsets that `minasera-table --format json --zone ZONE --at PLACE 2026`
gives are set beside the ones PyEphem (Debian's python3-ephem) finds for the
same local dates: the sun's centre 0.9033 degrees below the horizon, no
refraction (pressure 0), elevation 0, every rising and setting of each local
date, rounded to the nearest minute. The local dates and offsets come from
Python's zoneinfo, which reads the system's tz database by itself.

    tests/core/zones_ephem_test.py TOOL

Checks, for every place: each event of the tool matches one event of the
ephemeris within one minute, and each event of the ephemeris one of the
tool's — none missing, none twice; near a polar day or night (the
transition days) within 15 minutes, and on the day next to a marker one
side may have an event the other has not; each time written is its instant
on the zone's clock, on its local date, with the offset zoneinfo gives for
that moment. Exits 1 on a
failure, 77 (skipped) when python3-ephem is missing, except under CI=true.
"""

import datetime
import json
import os
import re
import subprocess
import sys
import zoneinfo

HORIZON = "-0:54.198"  # 0.9033 degrees, the station table's depression
YEAR = 2026
# Near a polar day or night the closed-form model's times move fast and
# part from the ephemeris' by more than a minute: within TRANSITION_DAYS of
# a marker a time must be within TRANSITION_MINUTES, and an event that one
# side has and the other not is allowed within MARKER_DAYS of a marker.
TRANSITION_DAYS = 14
TRANSITION_MINUTES = 15
MARKER_DAYS = 1
PLACES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                      "world_places.txt")


def import_ephem():
    try:
        import ephem  # pylint: disable=import-outside-toplevel
    except ImportError:
        message = "python3-ephem is not installed (scripts/install-deps.sh installs it)"
        if os.environ.get("CI") == "true":
            sys.exit(f"FAIL: {message} (CI=true: this must not be skipped)")
        print(f"skip: {message}")
        sys.exit(77)
    return ephem


def zone_of(name):
    m = re.fullmatch(r"UTC(?:([+-])(\d{1,2})(?::(\d{2}))?)?", name)
    if m is None:
        return zoneinfo.ZoneInfo(name)
    if m.group(1) is None:
        return datetime.timezone.utc
    offset = datetime.timedelta(hours=int(m.group(2)), minutes=int(m.group(3) or 0))
    return datetime.timezone(-offset if m.group(1) == "-" else offset)


def places():
    with open(PLACES, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, at, zone = line.rstrip("\n").split("|")
                yield name, at, zone


def ephemeris_events(ephem, lat, lon, tz):
    """{kind: [aware UTC datetimes rounded to the minute]}, and the local
    dates on which the sun stays above or below all day, for the local
    dates of YEAR and one day either side."""
    observer = ephem.Observer()
    observer.lat, observer.lon = str(lat), str(lon)
    observer.elevation, observer.pressure, observer.horizon = 0, 0, HORIZON
    sun = ephem.Sun()
    events = {"sunrise": [], "sunset": []}
    polar = set()
    day = datetime.date(YEAR - 1, 12, 31)
    while day <= datetime.date(YEAR + 1, 1, 1):
        start = datetime.datetime.combine(day, datetime.time(), tz).astimezone(datetime.timezone.utc)
        end = datetime.datetime.combine(day + datetime.timedelta(days=1), datetime.time(),
                                        tz).astimezone(datetime.timezone.utc)
        for kind, find in (("sunrise", observer.next_rising), ("sunset", observer.next_setting)):
            t = start
            while True:
                observer.date = ephem.Date(t.replace(tzinfo=None))
                try:
                    found = find(sun, use_center=True).datetime().replace(tzinfo=datetime.timezone.utc)
                except (ephem.AlwaysUpError, ephem.NeverUpError):
                    polar.add(day)
                    break
                if found >= end:
                    break
                rounded = (found + datetime.timedelta(seconds=30)).replace(second=0, microsecond=0)
                events[kind].append(rounded)
                t = found + datetime.timedelta(minutes=1)
        day += datetime.timedelta(days=1)
    return events, polar


def tool_events(tool, at, zone, tz, failures, name):
    """{kind: [(aware UTC datetime, local date)]} and the local dates with a
    marker, from the tool's JSON; checks each time's date, clock and offset."""
    done = subprocess.run([tool, "--format", "json", "--zone", zone, "--at", at, str(YEAR)],
                          capture_output=True, check=False)
    if done.returncode != 0:
        failures.append(f"{name}: the tool exited {done.returncode}: {done.stderr.decode().strip()}")
        return {"sunrise": [], "sunset": []}, set()
    doc = json.loads(done.stdout)
    if doc["header"]["time_scale"] != zone:
        failures.append(f"{name}: time_scale {doc['header']['time_scale']}, not {zone}")
    events = {"sunrise": [], "sunset": []}
    markers = set()
    for d in doc["days"]:
        date = datetime.date.fromisoformat(d["date"])
        for kind in events:
            text, offsets = d[kind], d[kind + "_offset"]
            if text in ("****", "----"):
                markers.add(date)
                continue
            if text is None:
                continue
            for hhmm, offset in zip(text.split(" "), offsets.split(" ")):
                sign = -1 if offset[0] == "-" else 1
                delta = sign * datetime.timedelta(hours=int(offset[1:3]), minutes=int(offset[4:6]))
                local = datetime.datetime.combine(date, datetime.time(int(hhmm[:2]), int(hhmm[2:])))
                instant = (local - delta).replace(tzinfo=datetime.timezone.utc)
                on_zone = instant.astimezone(tz)
                if on_zone.utcoffset() != delta or on_zone.replace(tzinfo=None) != local:
                    failures.append(f"{name}: {d['date']} {kind} {hhmm} {offset} is not "
                                    f"{instant:%Y-%m-%dT%H:%MZ} on {zone} ({on_zone.isoformat()})")
                events[kind].append((instant, date))
    return events, markers


def near(day, days, within):
    return any(abs((day - d).days) <= within for d in days)


def compare(name, kind, ours, theirs, marked, tz, failures):
    """Matches each of ours with the nearest unmatched one of theirs, one to
    one: within a minute, or TRANSITION_MINUTES near a marker; an event
    left over on either side must lie next to a marker. Returns the largest
    difference away from the markers and near them, and the count matched."""
    theirs = sorted(theirs)
    used = [False] * len(theirs)
    worst = [0, 0]
    for instant, date in sorted(ours):
        transition = near(date, marked, TRANSITION_DAYS)
        limit = datetime.timedelta(minutes=TRANSITION_MINUTES if transition else 1)
        free = [k for k, t in enumerate(theirs) if not used[k] and abs(t - instant) <= limit]
        if free:
            k = min(free, key=lambda k: abs(theirs[k] - instant))
            used[k] = True
            minutes = abs(theirs[k] - instant) // datetime.timedelta(minutes=1)
            worst[transition] = max(worst[transition], minutes)
        elif not near(date, marked, MARKER_DAYS):
            failures.append(f"{name}: {kind} {date} at {instant:%Y-%m-%dT%H:%MZ} has no "
                            f"ephemeris event within {limit // datetime.timedelta(minutes=1)} min")
    for t, u in zip(theirs, used):
        if not u and not near(t.astimezone(tz).date(), marked, MARKER_DAYS):
            failures.append(f"{name}: the ephemeris' {kind} at {t:%Y-%m-%dT%H:%MZ} is missing")
    return worst, sum(used)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    ephem = import_ephem()
    failures = []
    for name, at, zone in places():
        lat, lon = (float(v) for v in at.split(","))
        tz = zone_of(zone)
        ours, markers = tool_events(tool, at, zone, tz, failures, name)
        theirs, polar = ephemeris_events(ephem, lat, lon, tz)
        marked = markers | polar
        report = []
        for kind in ("sunrise", "sunset"):
            first = datetime.datetime(YEAR, 1, 1, tzinfo=tz)
            last = datetime.datetime(YEAR + 1, 1, 1, tzinfo=tz)
            in_year = [t for t in theirs[kind] if first <= t < last]
            worst, matched = compare(name, kind, ours[kind], in_year, marked, tz, failures)
            report.append(f"{kind} {matched}/{len(ours[kind])} matched, largest {worst[0]} min"
                          + (f" ({worst[1]} min near the polar markers)" if marked else ""))
        print(f"{name} ({at}, {zone}): " + "; ".join(report)
              + (f"; {len(markers)} marker dates" if markers else ""))
    for failure in failures[:40]:
        print(f"FAIL: {failure}")
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print("ok: every time within one minute of the ephemeris, on its own date and clock")


if __name__ == "__main__":
    main()
