// The page's CSV download against the native tool, byte for byte: the
// module's CSV (the binding's minasera_station_csv and minasera_place_csv,
// as the page calls them through js/core.js) against `minasera-table --bom`
// run now, for every station in a common and a leap year, for places in JST,
// for places outside the JST day (the tool's --utc) and on their own zones
// (--zone, the zone's offsets from node's own tz data as the browser's);
// the names the files are saved under; and the refusals, the same as the
// year's. Prints each check and ends with "N passed, N failed"; exit status
// 1 when anything differs.
//   node tests/web/csv_test.js SITE_DIR MINASERA_TABLE
"use strict";
const fs = require("fs");
const path = require("path");
const { spawnSync } = require("child_process");

const BOM = Buffer.from([0xef, 0xbb, 0xbf]);

function loadCore(site) {
  const Minasera = require(path.resolve(site, "js/core.js"));
  return Minasera.loadCore(require(path.resolve(site, "js/minasera.js")));
}

function worldPlaces() {
  const text = fs.readFileSync(path.join(__dirname, "..", "support", "world_places.txt"), "utf8");
  return text.split("\n").filter((l) => l.trim() && !l.startsWith("#")).map((l) => l.split("|"));
}

// Where two byte strings first differ, with a little of each around it.
function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) {
    ++i;
  }
  if (i === a.length && i === b.length) {
    return null;
  }
  const around = (x) => JSON.stringify(x.subarray(Math.max(0, i - 20), i + 20).toString("utf8"));
  return `byte ${i} of ${a.length} (module) / ${b.length} (tool): ${around(a)} vs ${around(b)}`;
}

// Places: [--at text, year, zone for the page ("" for its own choice),
// the tool's clock arguments, the file name, why it is here].
const PLACES = [
  ["35.55,139.78", 2026, "", [], "35.55N_139.78E-2026.csv", "near RJTT, in JST"],
  ["35 33 12 N,139 46 52 E", 2028, "", [], "353312N_1394652E-2028.csv",
    "RJTT's coordinates in the station data's form, a leap year"],
  ["13.4443,144.7937", 2026, "", [], "13.4443N_144.7937E-2026.csv", "Guam, inside the JST day"],
  ["78.2232,15.6267", 2027, "", ["--utc"], "78.2232N_15.6267E-2027-UTC.csv",
    "outside the JST day, polar markers: UTC dates"],
  ["51.4775,-0.4614", 2026, "", ["--utc"], "51.4775N_0.4614W-2026-UTC.csv",
    "London outside the JST day: UTC dates"],
  ["64.73,177.5", 2026, "", ["--utc"], "64.73N_177.5E-2026-UTC.csv",
    "east of Japan, where a sunrise once came a day late"],
  ["51.4775,-0.4614", 2026, "Europe/London", ["--zone", "Europe/London"],
    "51.4775N_0.4614W-2026-Europe_London.csv", "a zone with summer time"],
  ["-34.8222,-58.5358", 2026, "America/Argentina/Buenos_Aires",
    ["--zone", "America/Argentina/Buenos_Aires"], "34.8222S_58.5358W-2026-America_Argentina_Buenos_Aires.csv",
    "a zone of three parts"],
  ["28.5562,77.1", 2026, "UTC+05:30", ["--zone", "UTC+05:30"], "28.5562N_77.1E-2026-UTC+0530.csv",
    "a fixed offset"],
  ["0,-179.9", 2026, "UTC-12", ["--zone", "UTC-12"], "0N_179.9W-2026-UTC-1200.csv",
    "a fixed offset written short"],
  ["35.55,139.78", 2026, "UTC", ["--zone", "UTC"], "35.55N_139.78E-2026-UTC.csv",
    "a place inside the JST day on UTC as a zone: local times"],
];

async function main() {
  const [site, tool] = process.argv.slice(2);
  if (!site || !tool) {
    console.error("usage: node csv_test.js SITE_DIR MINASERA_TABLE");
    process.exit(2);
  }
  let passed = 0;
  let failed = 0;
  const check = (ok, what) => {
    console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
    ok ? ++passed : ++failed;
  };
  const native = (args) => spawnSync(tool, ["--bom", ...args]);
  const core = await loadCore(site);

  // The comparison itself finds one byte changed.
  {
    const a = Buffer.from(core.stationCsv("東京(羽田)", "2026").csv, "utf8");
    const b = Buffer.from(a);
    b[5000] ^= 1;
    check(firstDifference(a, a) === null && firstDifference(a, b) !== null &&
      firstDifference(a, a.subarray(0, -1)) !== null, "the comparison finds a changed and a missing byte");
  }

  // Every station, in a common year and a leap year.
  const stations = core.stationList().filter((s) => !s.separator);
  const names = new Set();
  for (const year of [2026, 2028]) {
    const differing = [];
    let starts = 0;
    for (const s of stations) {
      const answer = core.stationCsv(s.name, String(year));
      const run = native([s.name, String(year)]);
      const mine = Buffer.from(answer.ok ? answer.csv : "", "utf8");
      const diff = run.status === 0 ? firstDifference(mine, run.stdout) : `tool status ${run.status}`;
      if (!answer.ok || diff !== null) {
        differing.push(`${s.name}: ${answer.ok ? diff : answer.message}`);
      }
      if (mine.subarray(0, 3).equals(BOM) && mine.subarray(3, 23).toString() === "date,sunrise,sunset\n") {
        ++starts;
      }
      if (answer.ok) {
        names.add(answer.fileName);
      }
    }
    differing.slice(0, 5).forEach((d) => console.log("  " + d));
    check(differing.length === 0 && stations.length === 186,
      `${year}: the CSV of each of the ${stations.length} stations is the tool's --bom CSV byte for byte` +
      (differing.length ? ` (${differing.length} differ)` : ""));
    check(starts === 186, `${year}: each starts with EF BB BF and the header date,sunrise,sunset (${starts})`);
  }
  const safe = [...names].filter((n) => /^[^\\/:*?"<>|\u0000-\u001f]+-20(26|28)\.csv$/.test(n));
  check(names.size === 2 * 186 && safe.length === names.size,
    `the stations' ${names.size} file names are distinct and hold no character Windows refuses`);
  for (const [name, year, file] of [["東京(羽田)", 2026, "東京(羽田)-2026.csv"],
    ["旭川(JSDF)", 2027, "旭川(JSDF)-2027.csv"], ["朝日・川越(H)", 2026, "朝日・川越(H)-2026.csv"],
    ["RJCC", 2028, "新千歳-2028.csv"]]) {
    const got = core.stationCsv(name, String(year)).fileName;
    check(got === file, `${name} ${year} is saved as ${JSON.stringify(got)} (want ${JSON.stringify(file)})`);
  }

  // Places in JST, outside it, and on the zone the user names.
  for (const [at, year, zone, clock, file, why] of PLACES) {
    const answer = core.placeCsv(at, String(year), zone);
    const run = native([...clock, "--at", at, String(year)]);
    const mine = Buffer.from(answer.ok ? answer.csv : "", "utf8");
    const diff = run.status === 0 ? firstDifference(mine, run.stdout) : `tool status ${run.status}`;
    check(answer.ok && diff === null && answer.fileName === file,
      `${at} ${year} ${zone || "(the page's own clock)"}, ${why}: the tool's ` +
      `--bom ${clock.join(" ")} CSV (${answer.ok ? diff || `${mine.length} bytes` : answer.message}), ` +
      `saved as ${answer.fileName}`);
  }
  // The page shows each place on the clock the CSV is on.
  for (const [at, year, zone, clock] of PLACES) {
    const shown = core.placeYear(at, String(year), zone).clock;
    const want = clock.length === 0 ? "JST" : clock[0] === "--utc" ? "UTC" : null;
    check(want === null ? shown !== "JST" : shown === want,
      `${at} ${year} ${zone}: the page shows it on ${shown}, the CSV's clock ${clock.join(" ") || "JST"}`);
  }
  const differing = [];
  for (const [name, at, zone] of worldPlaces()) {
    const answer = core.placeCsv(at, "2026", zone);
    const run = native(["--zone", zone, "--at", at, "2026"]);
    const diff = run.status === 0 ? firstDifference(Buffer.from(answer.ok ? answer.csv : "", "utf8"), run.stdout)
      : `tool status ${run.status}`;
    if (!answer.ok || diff !== null) {
      differing.push(`${name} ${zone}: ${answer.ok ? diff : answer.kind + " " + answer.message}`);
    }
  }
  differing.forEach((d) => console.log("  " + d));
  check(differing.length === 0, `the ${worldPlaces().length} places of every continent on their own zones: ` +
    `the tool's --bom --zone CSV byte for byte`);

  // What the year refuses, the CSV refuses alike.
  for (const [what, csv, year] of [
    ["the separator", () => core.stationCsv("---", "2026"), () => core.stationYear("---", "2026")],
    ["an unknown station", () => core.stationCsv("XXXX", "2026"), () => core.stationYear("XXXX", "2026")],
    ["a shared indicator", () => core.stationCsv("RJAH", "2026"), () => core.stationYear("RJAH", "2026")],
    ["a station's year 2100", () => core.stationCsv("RJTT", "2100"), () => core.stationYear("RJTT", "2100")],
    ["a bad place", () => core.placeCsv("95,10", "2026"), () => core.placeYear("95,10", "2026")],
    ["a place's year 1900", () => core.placeCsv("35,139", "1900"), () => core.placeYear("35,139", "1900")],
    ["an offset out of range", () => core.placeCsv("0,0", "2026", "UTC+15"),
      () => core.placeYear("0,0", "2026", "UTC+15")],
    ["an unknown zone", () => core.placeCsv("0,0", "2026", "Europe/Londn"),
      () => core.placeYear("0,0", "2026", "Europe/Londn")],
  ]) {
    const a = csv();
    const b = year();
    check(a.ok === false && JSON.stringify(a) === JSON.stringify(b),
      `${what}: refused as the year is (${JSON.stringify(a).slice(0, 100)})`);
  }

  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  console.log("0 passed, 1 failed");
  process.exit(1);
});
