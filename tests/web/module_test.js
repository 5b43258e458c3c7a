// The module against the native tool, bit for bit: every station's annual
// table over 1901-2099 from the page's module (the same binding calls the
// page makes) against `minasera-table --all YEAR`, and twenty places
// against `minasera-table --at` (in UTC, as `--zone UTC`, where the tool
// refuses JST for times outside the JST day), with the refusals of bad
// places; and the places of tests/support/world_places.txt on their own
// zones, the browser's tz data against the tool's (`--zone`).
//   node tests/web/module_test.js SITE_DIR MINASERA_TABLE [FIRST_YEAR LAST_YEAR]
// SITE_DIR holds the built page (js/minasera.js, js/core.js). Years run in
// worker threads, one native --all run per year. Prints each check and ends
// with "N passed, N failed"; exit status 1 when anything differs.
"use strict";
const path = require("path");
const os = require("os");
const { execFileSync, spawnSync } = require("child_process");
const { Worker, isMainThread, parentPort, workerData } = require("worker_threads");

function loadCore(site) {
  const Minasera = require(path.resolve(site, "js/core.js"));
  return Minasera.loadCore(require(path.resolve(site, "js/minasera.js")));
}

const pad = (n) => String(n).padStart(2, "0");

// The module's table as the tool's CSV lines "date,sunrise,sunset" (the
// tool's own form), one a day the table has; a day is a row whose sunrise
// cell is not empty.
function moduleLines(answer, year) {
  const lines = [];
  for (let m = 1; m <= 12; ++m) {
    for (let d = 1; d <= 31; ++d) {
      const rise = answer.cells[d][3 * m - 2];
      const set = answer.cells[d][3 * m - 1];
      if (rise !== "" || set !== "") {
        lines.push(`${year}-${pad(m)}-${pad(d)},${rise},${set}`);
      }
    }
  }
  return lines;
}

// Events (a sunrise or a sunset of one date) that differ between two lists
// of lines; a date only one side has counts both its events.
function differingEvents(native, module, report) {
  const byDate = new Map(module.map((l) => [l.slice(0, 10), l]));
  let n = 0;
  for (const line of native) {
    const other = byDate.get(line.slice(0, 10));
    byDate.delete(line.slice(0, 10));
    const a = line.split(",");
    const b = other ? other.split(",") : [a[0], null, null];
    for (const k of [1, 2]) {
      if (a[k] !== b[k]) {
        ++n;
        report(`${a[0]} ${k === 1 ? "sunrise" : "sunset"}: native ${a[k]}, module ${b[k]}`);
      }
    }
  }
  return n + 2 * byDate.size;
}

// A native CSV line with each time cut to its first (a date with two
// shows the first in its cell).
function firstTimes(line) {
  return line.split(",").map((f, i) => (i === 0 ? f : f.split(" ")[0])).join(",");
}

const OUTSIDE_JST = "the times of this place fall outside the JST day";

function worldPlaces() {
  const text = require("fs").readFileSync(path.join(__dirname, "..", "support", "world_places.txt"),
    "utf8");
  return text.split("\n").filter((l) => l.trim() && !l.startsWith("#")).map((l) => l.split("|"));
}

function daysIn(year) {
  return year % 4 === 0 ? 366 : 365;
}

// One worker: the years given, all stations each.
async function worker({ site, tool, years }) {
  const core = await loadCore(site);
  const stations = core.stationList().filter((s) => !s.separator);
  for (const year of years) {
    const csv = execFileSync(tool, ["--all", String(year)], { encoding: "utf8", maxBuffer: 1 << 26 });
    const native = new Map();
    for (const line of csv.trimEnd().split("\n").slice(1)) {
      const f = line.split(",");
      const key = f[0];
      if (!native.has(key)) {
        native.set(key, []);
      }
      native.get(key).push(f.slice(2).join(","));
    }
    let events = 0;
    let differing = 0;
    const examples = [];
    for (const s of stations) {
      const answer = core.stationYear(s.name, String(year));
      if (!answer.ok) {
        throw new Error(`${s.name} ${year}: ${answer.message}`);
      }
      const mine = moduleLines(answer, year);
      const theirs = native.get(s.name) || [];
      events += 2 * theirs.length;
      differing += differingEvents(theirs, mine, (t) => examples.length < 5 && examples.push(`${s.name} ${t}`));
    }
    parentPort.postMessage({ year, events, differing, examples, stations: native.size });
  }
}

const PLACES = [
  // [--at text, why it is here]
  ["35 33 12 N,139 46 52 E", "RJTT's coordinates in the station data's form"],
  ["43 40 15 N,142 26 51 E", "RJEC in the station data's form"],
  ["35.5533,139.7811", "decimal degrees near RJTT"],
  ["24.3448,124.1869", "the south-west of Japan"],
  ["45.5,141.9", "the north of Japan"],
  ["0,0", "the equator at Greenwich"],
  ["-0,-0", "signed zeros"],
  ["-33.8688,151.2093", "southern hemisphere"],
  ["51.4775,-0.4614", "west of Greenwich"],
  ["64.8378,-147.7164", "near the polar circle, west"],
  ["66.5622,25.0", "on the polar circle"],
  ["69.6496,18.956", "beyond the polar circle: markers"],
  ["78.2232,15.6267", "far beyond: a long polar day and night"],
  ["-77.846,166.676", "Antarctic: markers in the other season"],
  ["89.9999,0", "near the pole"],
  ["-90,180", "the south pole on the date line"],
  ["90,-180", "the north pole on the date line"],
  ["10 00 00 S,100 00 00 W", "two- and three-digit degrees of the station form, S and W"],
  ["40 42 46 N,74 00 22 W", "short degrees of the station form, padded before the step"],
  ["1.5,179.999999999", "many decimals, near the date line"],
  ["+12.345678901234567,-123.000000000000001", "signs and fifteen decimals"],
];
const PLACE_YEARS = [1901, 1904, 2026, 2099];
const REFUSED = ["95,10", "10,181", "35.5,", "abc", "35 33 60 N,139 46 52 E", "9 60 00 N,74 00 22 W",
  "91 00 00 N,139 00 00 E", "35 00 00 N,181 00 00 E", "1,2,3", ""];

// What a Japanese input method types, and the tool's form of each: the
// module takes the first as the tool takes the second.
const TYPED = [["３５．５５，１３９．７８", "35.55,139.78"], ["35.55，139.78", "35.55,139.78"],
  ["35.55、139.78", "35.55,139.78"], ["－３３．８６、１５１．２１", "-33.86,151.21"],
  ["−33.86,151.21", "-33.86,151.21"], ["３５　３３　１２　Ｎ，１３９　４６　５２　Ｅ", "35 33 12 N,139 46 52 E"]];

async function main() {
  const [site, tool, first = "1901", last = "2099"] = process.argv.slice(2);
  if (!site || !tool) {
    console.error("usage: node module_test.js SITE_DIR MINASERA_TABLE [FIRST_YEAR LAST_YEAR]");
    process.exit(2);
  }
  let passed = 0;
  let failed = 0;
  const check = (ok, what) => {
    console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
    ok ? ++passed : ++failed;
  };

  // The comparison itself: one time changed must count as one event.
  const core = await loadCore(site);
  {
    const a = core.stationYear("東京(羽田)", "2013");
    const lines = moduleLines(a, 2013);
    const altered = lines.slice();
    altered[100] = altered[100].replace(/,(\d{4})$/, (m, t) => "," + (t === "0000" ? "0001" : "0000"));
    check(lines.length === 365 && differingEvents(lines, altered, () => {}) === 1 &&
      differingEvents(lines, lines.slice(0, -1), () => {}) === 2,
      "the comparison counts a changed time and a missing day");
  }

  const years = [];
  for (let y = Number(first); y <= Number(last); ++y) {
    years.push(y);
  }
  const workers = Math.max(1, Math.min(os.cpus().length, 8, years.length));
  const started = Date.now();
  const results = await Promise.all([...Array(workers).keys()].map((w) => new Promise((resolve, reject) => {
    const mine = years.filter((_, i) => i % workers === w);
    const out = [];
    const t = new Worker(__filename, { workerData: { site, tool, years: mine } });
    t.on("message", (m) => out.push(m));
    t.on("error", reject);
    t.on("exit", (code) => (code === 0 ? resolve(out) : reject(new Error(`worker exit ${code}`))));
  })));
  const all = results.flat();
  const events = all.reduce((n, r) => n + r.events, 0);
  const differing = all.reduce((n, r) => n + r.differing, 0);
  const expected = years.reduce((n, y) => n + 186 * 2 * daysIn(y), 0);
  for (const r of all.filter((r) => r.differing > 0).slice(0, 5)) {
    console.log(`  ${r.year}: ${r.differing} differing, e.g. ${r.examples.join("; ")}`);
  }
  check(all.length === years.length && all.every((r) => r.stations === 186) && events === expected,
    `${events} events of 186 stations over ${first}-${last} compared (expected ${expected})`);
  check(differing === 0, `stations: ${differing} differing events between the module and the tool ` +
    `(${((Date.now() - started) / 1000).toFixed(1)} s, ${workers} workers)`);

  let placeEvents = 0;
  let placeDiffering = 0;
  let outsideJst = 0;
  const placeExamples = [];
  for (const [at, why] of PLACES) {
    for (const year of PLACE_YEARS) {
      let run = spawnSync(tool, ["--at", at, String(year)], { encoding: "utf8" });
      const answer = core.placeYear(at, String(year));
      const utc = run.status === 2 && run.stderr.includes(OUTSIDE_JST);
      if (utc) {
        run = spawnSync(tool, ["--zone", "UTC", "--at", at, String(year)], { encoding: "utf8" });
        ++outsideJst;
      }
      if (run.status !== 0 || !answer.ok || answer.clock !== (utc ? "UTC" : "JST")) {
        ++placeDiffering;
        placeExamples.push(`${at} ${year} (${why}): tool status ${run.status}, module ${answer.message}`);
        continue;
      }
      const native = run.stdout.trimEnd().split("\n").slice(1).map(firstTimes);
      placeEvents += 2 * native.length;
      placeDiffering += differingEvents(native, moduleLines(answer, year),
        (t) => placeExamples.length < 5 && placeExamples.push(`${at} (${why}) ${t}`));
    }
  }
  placeExamples.forEach((e) => console.log("  " + e));
  check(placeDiffering === 0 && placeEvents > 0,
    `places: ${placeDiffering} differing events in ${placeEvents} over ${PLACES.length} places x ${PLACE_YEARS.length} years`);
  check(outsideJst > 0, `${outsideJst} place-years outside the JST day shown in UTC, as the tool's --zone UTC`);

  // The places of every continent on their own zones: the module, with the
  // browser's tz data (Intl.DateTimeFormat) for a zone's offsets, against
  // the tool's zones.
  let zoneEvents = 0;
  let zoneDiffering = 0;
  const zoneExamples = [];
  for (const [name, at, zone] of worldPlaces()) {
    const run = spawnSync(tool, ["--zone", zone, "--at", at, "2026"], { encoding: "utf8" });
    const answer = core.placeYear(at, "2026", zone);
    if (run.status !== 0 || !answer.ok || answer.clock !== zone) {
      ++zoneDiffering;
      zoneExamples.push(`${name} ${zone}: tool status ${run.status}, module ${answer.kind} ${answer.clock}`);
      continue;
    }
    const native = run.stdout.trimEnd().split("\n").slice(1).map(firstTimes);
    zoneEvents += 2 * native.length;
    zoneDiffering += differingEvents(native, moduleLines(answer, 2026),
      (t) => zoneExamples.length < 5 && zoneExamples.push(`${name} ${zone} ${t}`));
  }
  zoneExamples.forEach((e) => console.log("  " + e));
  check(zoneDiffering === 0 && zoneEvents > 0,
    `zones: ${zoneDiffering} differing events in ${zoneEvents} over ${worldPlaces().length} places on their own zones in 2026`);
  const unknown = core.placeYear("51.5,0", "2026", "Europe/Londn");
  check(!unknown.ok && unknown.kind === "zone", `an unknown zone is refused (${unknown.kind})`);
  // Both ways a zone is refused, by the browser's zones and by the core's
  // offset rule, in the page's one sentence around the tool's reason.
  const farOffset = core.placeYear("51.5,0", "2026", "UTC+15");
  check(unknown.message === "時間帯の指定が正しくありません（unknown time zone: Europe/Londn）" &&
    farOffset.message === "時間帯の指定が正しくありません（a fixed offset must be from UTC-12:00 to UTC+14:00: UTC+15）",
    `a refused zone's sentence (${unknown.message} | ${farOffset.message})`);
  const markers = core.placeYear("78.2232,15.6267", "2026").cells.flat().filter((t) => t === "****" || t === "----");
  check(markers.length > 0, `the polar place shows markers (${markers.length} cells)`);

  // The same refusal in the tool's words and in the page's Japanese one:
  // the tool's line for the tool, a Japanese sentence, one for each reason,
  // for the page.
  const pageTexts = new Map();
  const disagreements = REFUSED.filter((at) => {
    const run = spawnSync(tool, ["--at", at, "2026"], { encoding: "utf8" });
    const answer = core.placeYear(at, "2026");
    // The reason without the echo of what was given, where there is one.
    const said = answer.toolMessage || "";
    const reason = said.startsWith("--at: ") ? "--at: " + said.slice(6).replace(/: [^:]*$/, "")
      : said.replace(/: [^:]*$/, "");
    const japanese = /^地点の指定が正しくありません（.+）$/.test(answer.message || "") &&
      !/\b(must|needs|not a place|latitude|longitude|degrees such)\b/.test(answer.message);
    pageTexts.set(reason, (pageTexts.get(reason) || new Set()).add(answer.message.replace(/（「[^」]*」: /, "（")));
    return !(run.status === 2 && !answer.ok && answer.kind === "place" && japanese &&
      run.stderr.trim() === `minasera-table: ${answer.toolMessage}`.trim());
  });
  check(disagreements.length === 0, `the tool and the module refuse the same places with the same reason, ` +
    `the page's in Japanese` + (disagreements.length ? `; not: ${disagreements.join(" | ")}` : ""));
  const sentences = [...pageTexts.values()].map((v) => [...v]);
  check(sentences.every((v) => v.length === 1) && new Set(sentences.flat()).size === pageTexts.size,
    `each of the tool's ${pageTexts.size} reasons has one Japanese sentence of its own`);
  const typedWrong = TYPED.filter(([typed, form]) => {
    const a = core.placeYear(typed, "2026");
    const b = core.placeYear(form, "2026");
    const run = spawnSync(tool, ["--at", form, "2026"], { encoding: "utf8" });
    return !(a.ok && run.status === 0 && JSON.stringify(a.cells) === JSON.stringify(b.cells) &&
      a.labels.lat === b.labels.lat && a.labels.lon === b.labels.lon &&
      differingEvents(run.stdout.trimEnd().split("\n").slice(1).map(firstTimes), moduleLines(a, 2026),
        () => {}) === 0);
  });
  check(typedWrong.length === 0, `the page takes ${TYPED.length} places as a Japanese input method types ` +
    `them, as the tool takes their ASCII` + (typedWrong.length ? `; not ${typedWrong.join(" | ")}` : ""));

  // Over-long texts: refused as their kind is, and the module as sound
  // afterwards as before. A text of 1.32 M characters once ran past the
  // module's stack and broke every later call.
  {
    const limit = core.textLimit;
    const before = JSON.stringify(core.stationYear("新千歳", "2026"));
    const huge = "1".repeat(1320000) + ",1";
    const cases = [
      // [what, call, kind, message test]
      ["place of 1.32 M characters", () => core.placeYear(huge, "2026"), "place",
        (m) => m.startsWith(`too long: more than ${limit} bytes: 111`)],
      ["place of 6 M characters", () => core.placeYear("9".repeat(6e6), "2026"), "place",
        (m) => m.startsWith("too long")],
      ["place of limit + 1 bytes", () => core.placeYear("1".repeat(limit - 1) + ",1", "2026"), "place",
        (m) => m.startsWith("too long")],
      ["place of limit bytes (read, and refused as no place)",
        () => core.placeYear("1".repeat(limit - 2) + ",1", "2026"), "place", (m) => m.startsWith("--at: ")],
      ["place of kanji over the limit in bytes, not in characters",
        () => core.placeYear("東".repeat(Math.ceil(limit / 3) + 1), "2026"), "place", (m) => m.startsWith("too long")],
      ["station of 1.32 M characters", () => core.stationYear("R".repeat(1320000), "2026"), "station",
        (m) => /^「R+…」という局はありません。$/.test(m)],
      ["year of 1.32 M characters", () => core.stationYear("東京(羽田)", "2".repeat(1320000)), "year",
        (m) => /^2+…年の日の出・日の入りは計算できません。$/.test(m)],
      ["place's year of 1.32 M characters", () => core.placeYear("35,139", "2".repeat(1320000)), "year",
        (m) => m.endsWith("…年の日の出・日の入りは計算できません。")],
      // A lone surrogate has no UTF-8: it must neither be joined with the
      // letter after it nor take that letter out of the echo.
      ["station with a lone high surrogate", () => core.stationYear("\ud800RJTT", "2026"), "station",
        (m) => m.startsWith("「\ufffdRJTT」")],
      ["station with a lone low surrogate", () => core.stationYear("RJ\udc00TT", "2026"), "station",
        (m) => m.startsWith("「RJ\ufffdTT」")],
    ];
    for (const [what, run, kind, message] of cases) {
      let answer;
      try {
        answer = run();
      } catch (e) {
        answer = { thrown: String(e) };
      }
      const said = kind === "place" ? answer.toolMessage : answer.message;
      check(answer.ok === false && answer.kind === kind && message(said || ""),
        `${what}: refused as a ${kind} (${JSON.stringify(answer).slice(0, 120)})`);
    }
    const marks = core.today(2026, 6, 21, "2".repeat(1320000));
    check(marks.markerVisible === false, "today with a year of 1.32 M characters: no marker");
    let after;
    try {
      after = JSON.stringify(core.stationYear("新千歳", "2026"));
    } catch (e) {
      after = String(e);
    }
    check(after === before, "after them 新千歳 2026 is the same answer as before them");
  }

  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

if (isMainThread) {
  main().catch((e) => {
    console.error(e);
    console.log("0 passed, 1 failed");
    process.exit(1);
  });
} else {
  worker(workerData).catch((e) => {
    console.error(e);
    process.exit(1);
  });
}
