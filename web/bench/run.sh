#!/usr/bin/env bash
# The browser face's figures, for the README: the module's station-year
# under node beside the native BM_StationYear, the page in headless
# Chromium, what a change of every time costs by what holds the texts, and
# the page's size. Measurements only; nothing is asserted.
#   bash web/bench/run.sh        after bash scripts/web.sh and the main build
# The node and native figures run pinned to one core (taskset) like the
# README's native benchmarks.
set -euo pipefail
cd "$(dirname "$0")/../.."
web=${MINASERA_WEB_DIR:-$PWD/build-web}
build=${MINASERA_BUILD_DIR:-$PWD/build}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build "$web" --target minasera_web_bench >/dev/null
pin=(taskset -c 2)
command -v taskset >/dev/null || pin=()

echo "== native BM_StationYear (bench_core, 9 repetitions)"
"${pin[@]}" "$build/bench/bench_core" --benchmark_filter='^BM_StationYear$' \
  --benchmark_repetitions=9 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|mean'
echo "== the module under node"
"${pin[@]}" node "$web/station_year_bench.js" 9
"${pin[@]}" node web/bench/module_bench.js "$web/site" 9
echo "== the page in headless Chromium"
/usr/bin/python3 web/bench/page_bench.py "$web/site"
echo "== a new station's frame: the window's layout and a phone's, at CPU x 1 and x 4"
/usr/bin/python3 web/bench/frame_bench.py "$web/site"
echo "== every time of a station changed, by what holds the texts"
/usr/bin/python3 web/bench/cells_bench.py
