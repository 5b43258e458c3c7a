#!/usr/bin/env bash
# Installs everything minasera needs to build, run and test on Debian 12.
# Idempotent and non-interactive: when every package is already present it
# returns at once without touching apt.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config git clang-format
  # the tool's JSON writer
  nlohmann-json3-dev
  # the zones of the tz database for --zone, and the database itself
  libcctz-dev tzdata
  # computation tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the window and printing
  qt6-base-dev libxkbcommon-dev libcups2-dev
  # the window on a real X server, and one that refuses it, in the display
  # tests
  xvfb xauth
  # the Japanese Gothic face the window maps its font names to
  fonts-ipafont-gothic
  # a Latin-only font setup for the print face tests
  fonts-dejavu-core
  # a Japanese session for the C library in the print words test: the
  # locale sources for localedef and the C library's Japanese messages
  locales libc-l10n
  # print tests: a private CUPS daemon and PDF readers
  cups-daemon cups-client cups-bsd poppler-utils libpoppler-cpp-dev
  # a click queued by the window system, as a user's is, in the print tests
  qt6-base-private-dev
  # sanitizers and fuzzing
  clang libclang-rt-14-dev
  # the precise ephemeris: the IAU's routines (ERFA)
  liberfa-dev
  # reference ephemerides for the comparisons, and a second reader of the
  # JSON output
  python3 python3-ephem python3-astropy jq
  # the browser face: emscripten, node for its tests, headless Chromium
  emscripten nodejs chromium chromium-driver python3-selenium
  # packaging checks
  dpkg-dev file desktop-file-utils lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
