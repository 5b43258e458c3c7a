// The binding's loader: starts the module (js/minasera.js, the core compiled
// to WebAssembly) and gives its functions as plain calls that return
// objects. Nothing here computes; see web/binding.h for what each returns.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  // "MS SECONDS ..." for the moments: each moment's offset from UTC in
  // zone, read off the browser's own tz data. Throws a RangeError for a
  // zone the browser does not know.
  function offsetsIn(zone, moments) {
    const format = new Intl.DateTimeFormat("en-US", {
      timeZone: zone, hourCycle: "h23", year: "numeric", month: "numeric", day: "numeric",
      hour: "numeric", minute: "numeric", second: "numeric",
    });
    const parts = [];
    for (const ms of moments) {
      const p = {};
      for (const { type, value } of format.formatToParts(new Date(ms))) {
        p[type] = Number(value);
      }
      const local = Date.UTC(p.year, p.month - 1, p.day, p.hour, p.minute, p.second);
      const second = Math.floor(ms / 1000) * 1000;
      parts.push(ms + " " + Math.round((local - second) / 1000));
    }
    return parts.join(" ");
  }

  const LONE_OR_NUL = /\0|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;

  function wrap(module) {
    const limit = module.ccall("minasera_text_limit", "number", [], []);
    // Texts go to the module through its heap, never its stack, where
    // ccall's own "string" puts them: the stack is 5 MB, and a text of
    // 1.3 M characters ran past its end, over the module's data, and left
    // the module broken for every later call. A text over the binding's
    // limit is cut to just over it, so that the binding still refuses it
    // and the rest never comes in.
    // The binding reads a text up to its first NUL, so a NUL (?at=43,141%00,35)
    // would cut it short and the rest go unseen; it comes in as U+FFFD,
    // which no station, place or year holds, and the text is refused whole.
    // So does a lone surrogate, which has no UTF-8: the module's encoder
    // would join it with the next character ("\ud800RJTT" echoed as "𐁒JTT").
    function toModule(text, whole) {
      const s = String(text).replace(LONE_OR_NUL, "\uFFFD");
      const bounded = !whole && s.length > limit ? s.slice(0, limit + 1) : s;
      const size = module.lengthBytesUTF8(bounded) + 1;
      const p = module._malloc(size);
      if (p === 0) {
        throw new Error("the module has no memory left for a text of " + size + " bytes");
      }
      module.stringToUTF8(bounded, p, size);
      return p;
    }
    // types: "text", "number", or "offsets" (a text the core makes the page
    // write, never cut) for each argument.
    function call(name, types, args) {
      const texts = [];
      try {
        const cArgs = args.map((a, i) => {
          if (types[i] !== "text" && types[i] !== "offsets") {
            return a;
          }
          const p = toModule(a, types[i] === "offsets");
          texts.push(p);
          return p;
        });
        const answer = module.ccall(name, "number", types.map(() => "number"), cArgs);
        return JSON.parse(module.UTF8ToString(answer));
      } finally {
        texts.forEach((p) => module._free(p));
      }
    }
    // A call of name (minasera_place_year or minasera_place_csv) for a place
    // on zone, once more with the zone's offsets where the core asks for
    // them.
    function onZone(name, at, yearText, zone) {
      const types = ["text", "text", "text", "offsets"];
      const answer = call(name, types, [at, yearText, zone, ""]);
      if (answer.ok || answer.kind !== "moments") {
        return answer;
      }
      let offsets;
      try {
        offsets = offsetsIn(zone, answer.moments);
      } catch (e) {
        return call("minasera_zone_unknown", ["text"], [zone]);
      }
      return call(name, types, [at, yearText, zone, offsets]);
    }
    return {
      version: () => module.ccall("minasera_version", "string", [], []),
      textLimit: limit,
      facts: () => call("minasera_facts", [], []),
      tableWords: () => call("minasera_table_words", [], []),
      stationList: () => call("minasera_station_list", [], []),
      findStation: (text) => call("minasera_find_station", ["text"], [text]),
      readYear: (text) => call("minasera_read_year", ["text"], [text]),
      monthNames: () => call("minasera_month_names", [], []),
      stationYear: (name, yearText) => call("minasera_station_year", ["text", "text"], [name, yearText]),
      // zone: "" (JST, or UTC for a place outside the JST day), a fixed
      // offset ("UTC+05:30") or an IANA name, whose offsets the browser's
      // own tz data gives for the moments the core asks for.
      placeYear: (at, yearText, zone = "") => onZone("minasera_place_year", at, yearText, zone),
      // The shown year as minasera-table --bom's CSV, and its file's name.
      stationCsv: (name, yearText) => call("minasera_station_csv", ["text", "text"], [name, yearText]),
      placeCsv: (at, yearText, zone = "") => onZone("minasera_place_csv", at, yearText, zone),
      today: (unixMilliseconds, yearText) =>
        call("minasera_today", ["number", "text"], [unixMilliseconds, yearText]),
    };
  }

  // The factory comes from js/minasera.js in a page and from require() in node.
  Minasera.loadCore = function (factory) {
    const create = factory || global.createMinaseraModule;
    return create().then(wrap);
  };

  if (typeof module === "object" && module.exports) {
    module.exports = Minasera;
  }
})(typeof window === "object" ? window : globalThis);
