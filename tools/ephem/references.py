"""The sun by two ephemerides independent of minasera's: PyEphem and astropy.

PyEphem (Debian's python3-ephem) has its own theory of the sun, its own
Delta T and its own rise and set search. astropy (python3-astropy) takes the
IAU's routines, as minasera does, through a chain of frames of its own
(get_sun, then AltAz). Both are set to minasera's definitions:

- the event's horizon: the sun's centre, or its upper limb with its apparent
  semidiameter of 959.63" at 1 au (PyEphem's own radius of the sun; with
  astropy from its distance), at a geometric altitude, with no refraction
  computed (pressure 0), the observer on the WGS84 ellipsoid at height 0;
- astropy with UT1 = UTC and no polar motion, the two quantities minasera
  neglects, from a table of zeros in place of the IERS tables (nothing is
  downloaded: auto_download is off); its TT comes from its leap-second
  table, so its Delta T is 32.184 s + TAI - UTC.

Instants are POSIX seconds (UTC, 86,400 s a day), as minasera-table's
ephemeris probe and the tool's --seconds give them.
"""

import math
import os
import signal
import sys
import warnings

SKIPPED = 77

# The altitude of the centre, or with the upper limb of the limb, in degrees.
HORIZONS = {
    "observatory": (-(35 + 8 / 60) / 60, True),
    "station": (-0.9033, False),
    "civil": (-6.0, False),
    "nautical": (-12.0, False),
    "astronomical": (-18.0, False),
}

SEMIDIAMETER_AT_1AU_DEG = 959.63 / 3600

# POSIX time 0 as PyEphem's date (days from 1899-12-31 12:00 UT).
EPHEM_EPOCH = 25567.5
DAY = 86400.0


def require(module, package, testing=True):
    """Imports a reference's module; a missing one skips a test (exit 77),
    except under CI=true, where it fails."""
    try:
        return __import__(module)
    except ImportError:
        message = f"{package} is not installed (scripts/install-deps.sh installs it)"
        if not testing:
            sys.exit(message)
        if os.environ.get("CI") == "true":
            sys.exit(f"FAIL: {message} (CI=true: this must not be skipped)")
        print(f"skip: {message}")
        sys.exit(SKIPPED)


class NoAnswer(Exception):
    """PyEphem's search did not return within its time."""


def _no_answer(*_):
    raise NoAnswer()


# PyEphem's rise and set search can loop for ever on a day a polar day ends
# (89.9 N, 24 September 2026); an answer takes milliseconds.
SEARCH_SECONDS = 2


class PyEphem:
    """Rise and set by PyEphem, one place at a time."""

    def __init__(self, testing=True):
        self.ephem = require("ephem", "python3-ephem", testing)
        self.sun = self.ephem.Sun()
        self.unanswered = []
        signal.signal(signal.SIGALRM, _no_answer)

    def observer(self, lat, lon, horizon):
        altitude, upper = HORIZONS[horizon]
        o = self.ephem.Observer()
        o.lat = math.radians(lat)
        o.lon = math.radians(lon)
        o.elevation = 0
        o.pressure = 0
        o.horizon = math.radians(altitude)
        return o, not upper

    def next_event(self, place, start, setting):
        """The first rise (or set) at or after start: POSIX seconds, or "up"
        or "down" where PyEphem finds the sun always above or below that day,
        or "no answer" where its search does not return."""
        o, use_center = place
        o.date = self.ephem.Date(start / DAY + EPHEM_EPOCH)
        find = o.next_setting if setting else o.next_rising
        signal.setitimer(signal.ITIMER_REAL, SEARCH_SECONDS)
        try:
            when = find(self.sun, use_center=use_center)
        except self.ephem.AlwaysUpError:
            return "up"
        except self.ephem.NeverUpError:
            return "down"
        except NoAnswer:
            self.unanswered.append((math.degrees(o.lat), math.degrees(o.lon), start, setting))
            return "no answer"
        finally:
            signal.setitimer(signal.ITIMER_REAL, 0)
        return (float(when) - EPHEM_EPOCH) * DAY

    def days(self, lat, lon, horizon, starts):
        """For each day [start, start + 1 day): (rise, set), each an instant
        within the day, "up" or "down", or None where the next event falls on
        a later day."""
        place = self.observer(lat, lon, horizon)
        out = []
        for start in starts:
            pair = []
            for setting in (False, True):
                e = self.next_event(place, start, setting)
                if not isinstance(e, str) and e >= start + DAY:
                    e = None
                pair.append(e)
            out.append(tuple(pair))
        return out


class Astropy:
    """The sun's topocentric altitude by astropy, and roots of it."""

    def __init__(self, testing=True):
        require("astropy", "python3-astropy", testing)
        # pylint: disable=import-outside-toplevel
        import numpy as np
        from astropy import units as u
        from astropy.coordinates import AltAz, EarthLocation, get_sun
        from astropy.table import QTable
        from astropy.time import Time
        from astropy.utils import iers

        iers.conf.auto_download = False
        # Zeros for UT1 - UTC and polar motion over 1900-2100: minasera's
        # neglects, and no "table too old" warnings for the years ahead.
        b = iers.IERS_B.open()
        mjd = np.arange(15020.0, 88070.0)
        zeros = QTable()
        for name in b.colnames:
            col = b[name]
            if name == "MJD":
                zeros[name] = mjd * u.d
            elif name in ("year", "month", "day"):
                zeros[name] = np.zeros(len(mjd), dtype=int)
            elif getattr(col, "unit", None) is not None:
                zeros[name] = np.zeros(len(mjd)) * col.unit
            else:
                zeros[name] = np.zeros(len(mjd))
        iers.earth_orientation_table.set(iers.IERS_B(zeros))
        warnings.filterwarnings("ignore", module="erfa")
        warnings.filterwarnings("ignore", category=iers.IERSStaleWarning)
        self.np, self.u = np, u
        self.AltAz, self.EarthLocation, self.get_sun, self.Time = AltAz, EarthLocation, get_sun, Time

    def _seen(self, lats, lons, instants):
        np, u = self.np, self.u
        t = self.Time(np.asarray(instants, dtype=float), format="unix", scale="utc")
        where = self.EarthLocation.from_geodetic(np.asarray(lons) * u.deg, np.asarray(lats) * u.deg,
                                                 np.zeros(len(instants)) * u.m)
        return self.get_sun(t).transform_to(
            self.AltAz(obstime=t, location=where, pressure=0 * u.hPa))

    def altitude(self, lats, lons, instants):
        """The centre's geometric altitude (degrees) and distance (au) for
        each place and POSIX instant."""
        seen = self._seen(lats, lons, instants)
        return seen.alt.deg, seen.distance.au

    def delta_t(self, instants):
        """Its TT - UT1 (seconds) at POSIX instants."""
        t = self.Time(self.np.asarray(instants, dtype=float), format="unix", scale="utc")
        return (t.tt.jd1 - t.ut1.jd1 + (t.tt.jd2 - t.ut1.jd2)) * DAY

    def roots(self, lats, lons, horizons, guesses, tolerance=1e-3):
        """The root of the height above each event's horizon nearest each
        guess (POSIX seconds, within a few minutes of it): Newton's method
        with the height's rate from the azimuth, cos(latitude) sin(azimuth)
        times the hour angle's 360 degrees a day, every event at once. Raises
        where one has not come within tolerance after six steps."""
        np = self.np
        t = np.asarray(guesses, dtype=float).copy()
        lats = np.asarray(lats, dtype=float)
        lons = np.asarray(lons, dtype=float)
        shift = np.array([HORIZONS[h][0] for h in horizons])
        upper = np.array([HORIZONS[h][1] for h in horizons])
        todo = np.arange(len(t))
        for _ in range(6):
            if len(todo) == 0:
                return t
            seen = self._seen(lats[todo], lons[todo], t[todo])
            height = (seen.alt.deg + np.where(upper[todo], SEMIDIAMETER_AT_1AU_DEG /
                                              seen.distance.au, 0) - shift[todo])
            rate = (np.cos(np.radians(lats[todo])) * np.sin(seen.az.rad) * 360 / DAY)
            move = -height / rate
            t[todo] += move
            todo = todo[np.abs(move) >= tolerance]
        if len(todo):
            raise RuntimeError(f"astropy: {len(todo)} roots did not converge, the first at "
                               f"{lats[todo[0]]},{lons[todo[0]]} near {t[todo[0]]}")
        return t
