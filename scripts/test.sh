#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test:
#   bash scripts/test.sh            all stages
#   bash scripts/test.sh --quick    the main build and its tests only
# Build trees: build/ (main), build-asan/ (sanitizers), build-fuzz/ (libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
quick=0
[ "${1:-}" = "--quick" ] && quick=1

bash scripts/install-deps.sh

jobs=$(nproc)
# Print tests talk to a private CUPS of their own; nothing from the caller's
# environment may point them elsewhere.
unset LPDEST PRINTER CUPS_SERVER
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

stage() { echo; echo "=== $* ==="; }

stage "format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "sources follow .clang-format"

stage "build (warnings are errors)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINASERA_WERROR=ON >/dev/null
cmake --build build -j"$jobs"

stage "tests"
(cd build && ctest --output-on-failure -j"$jobs")

stage "benchmark smoke run"
for b in build/bench/bench_*; do
  if [ -f "$b" ] && [ -x "$b" ]; then QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.01 >/dev/null; fi
done
echo "benchmarks ran"

[ $quick -eq 1 ] && exit 0

if [ -x scripts/stages.sh ]; then
  bash scripts/stages.sh "$root"
fi
