#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test:
#   bash scripts/test.sh            all stages
#   bash scripts/test.sh --quick    the main build and its tests only
# Build trees: build/ (main), build-asan/ (sanitizers), build-fuzz/ (libFuzzer).
# Exit status 0 when everything passed, 1 when something failed, 2 for an
# argument it does not know (nothing is built then).
set -euo pipefail

usage() { echo "usage: bash scripts/test.sh [--quick]"; }
quick=0
for arg in "$@"; do
  case $arg in
    --quick) quick=1 ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      printf 'test.sh: unknown argument %q\n' "$arg" >&2
      usage >&2
      exit 2
      ;;
  esac
done

cd "$(dirname "$0")/.."
root=$PWD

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

# Our users' sessions are Japanese: fonts, CUPS's words and the C library's
# follow LANG, so the window and printing tests run once more in one.
stage "window and print tests in a Japanese session (LANG=ja_JP.UTF-8)"
(cd build && env -u LC_ALL -u LC_CTYPE -u LANGUAGE LANG=ja_JP.UTF-8 \
  ctest --output-on-failure -j"$jobs" -L 'gui|print')

stage "benchmark smoke run"
for b in build/bench/bench_*; do
  if [ -f "$b" ] && [ -x "$b" ]; then QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.01 >/dev/null; fi
done
echo "benchmarks ran"

[ $quick -eq 1 ] && exit 0

# Run through bash, so that a checkout without the run bit runs them too.
bash scripts/stages.sh "$root"
