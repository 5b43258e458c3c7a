// The page's own call for a station-year under node: core.stationYear
// (the table, the graph's dots and labels, handed over as JSON and parsed),
// beside the bare computation of station_year_bench.js.
//   node web/bench/module_bench.js SITE_DIR [REPETITIONS]
"use strict";
const path = require("path");
const site = process.argv[2];
const repetitions = Number(process.argv[3] || 9);
const Minasera = require(path.resolve(site, "js/core.js"));
Minasera.loadCore(require(path.resolve(site, "js/minasera.js"))).then((core) => {
  const perCall = [];
  for (let r = 0; r < repetitions; ++r) {
    const start = performance.now();
    let n = 0;
    while (performance.now() - start < 1000) {
      core.stationYear("東京(羽田)", "2013");
      ++n;
    }
    perCall.push(((performance.now() - start) * 1000) / n);
  }
  perCall.sort((a, b) => a - b);
  console.log(`core.stationYear (module + JSON, node): median ${perCall[perCall.length >> 1].toFixed(1)} us ` +
    `over ${repetitions} repetitions (${perCall[0].toFixed(1)} .. ${perCall[perCall.length - 1].toFixed(1)})`);
});
