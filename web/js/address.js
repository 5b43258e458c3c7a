// The address is the page's state: ?station=RJTT&year=2026 for a station
// (its indicator where it is the only one with it, its name otherwise) and
// ?at=35.55,139.78&year=2026 for a place, with &zone=Europe/London for a
// place on a zone of its own. A reload, a bookmark and a test all start
// from it.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  // {station, at, zone, year} from a query text, each null when absent.
  function read(search) {
    const q = new URLSearchParams(search);
    return { station: q.get("station"), at: q.get("at"), zone: q.get("zone"), year: q.get("year") };
  }

  // The query text for a station name or a place, and a year text.
  function write(choice, stations) {
    const q = new URLSearchParams();
    if (choice.at != null) {
      q.set("at", choice.at);
      if (choice.zone) {
        q.set("zone", choice.zone);
      }
    } else if (choice.station != null) {
      q.set("station", shortName(choice.station, stations));
    }
    if (choice.year != null) {
      q.set("year", choice.year);
    }
    // URLSearchParams writes a blank as "+" and escapes the comma; neither
    // needs it in a query, and the plain form is the one people bookmark.
    return "?" + q.toString().replace(/%2C/gi, ",");
  }

  function shortName(name, stations) {
    const entry = stations.find((s) => s.name === name);
    if (!entry || !entry.indicator) {
      return name;
    }
    const sharing = stations.filter((s) => s.indicator === entry.indicator);
    return sharing.length === 1 ? entry.indicator : name;
  }

  Minasera.address = { read, write };
})(window);
