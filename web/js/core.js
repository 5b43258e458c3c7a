// The binding's loader: starts the module (js/minasera.js, the core compiled
// to WebAssembly) and gives its functions as plain calls that return
// objects. Nothing here computes; see web/binding.h for what each returns.
(function (global) {
  "use strict";
  const Minasera = (global.Minasera = global.Minasera || {});

  function wrap(module) {
    const limit = module.ccall("minasera_text_limit", "number", [], []);
    // Texts go to the module through its heap, never its stack, where
    // ccall's own "string" puts them: the stack is 5 MB, and a text of
    // 1.3 M characters ran past its end, over the module's data, and left
    // the module broken for every later call. A text over the binding's
    // limit is cut to just over it, so that the binding still refuses it
    // and the rest never comes in.
    function toModule(text) {
      const s = String(text);
      const bounded = s.length > limit ? s.slice(0, limit + 1) : s;
      const size = module.lengthBytesUTF8(bounded) + 1;
      const p = module._malloc(size);
      if (p === 0) {
        throw new Error("the module has no memory left for a text of " + size + " bytes");
      }
      module.stringToUTF8(bounded, p, size);
      return p;
    }
    // types: "text" or "number" for each argument.
    function call(name, types, args) {
      const texts = [];
      try {
        const cArgs = args.map((a, i) => {
          if (types[i] !== "text") {
            return a;
          }
          const p = toModule(a);
          texts.push(p);
          return p;
        });
        const answer = module.ccall(name, "number", types.map(() => "number"), cArgs);
        return JSON.parse(module.UTF8ToString(answer));
      } finally {
        texts.forEach((p) => module._free(p));
      }
    }
    return {
      version: () => module.ccall("minasera_version", "string", [], []),
      textLimit: limit,
      facts: () => call("minasera_facts", [], []),
      tableWords: () => call("minasera_table_words", [], []),
      stationList: () => call("minasera_station_list", [], []),
      findStation: (text) => call("minasera_find_station", ["text"], [text]),
      monthNames: () => call("minasera_month_names", [], []),
      stationYear: (name, yearText) => call("minasera_station_year", ["text", "text"], [name, yearText]),
      placeYear: (at, yearText) => call("minasera_place_year", ["text", "text"], [at, yearText]),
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
