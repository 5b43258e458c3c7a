// The binding's loader: starts the module (js/minasera.js, the core compiled
// to WebAssembly) and gives its functions as plain calls that return
// objects. Nothing here computes; see web/binding.h for what each returns.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  function wrap(module) {
    const call = (name, types, args) => JSON.parse(module.ccall(name, "string", types, args));
    return {
      version: () => module.ccall("minasera_version", "string", [], []),
      stationList: () => call("minasera_station_list", [], []),
      monthNames: () => call("minasera_month_names", [], []),
      stationYear: (name, yearText) =>
        call("minasera_station_year", ["string", "string"], [name, yearText]),
      placeYear: (at, yearText) => call("minasera_place_year", ["string", "string"], [at, yearText]),
      today: (year, month, day, yearText) =>
        call("minasera_today", ["number", "number", "number", "string"], [year, month, day, yearText]),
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
