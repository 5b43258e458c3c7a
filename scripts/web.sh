#!/usr/bin/env bash
# Builds the browser face: the core compiled with emscripten and the static
# page around it (web/), into build-web/ (MINASERA_WEB_DIR moves it).
#   bash scripts/web.sh          build; the last line is the absolute path
#                                of the built index.html
#   bash scripts/web.sh --open   build, then open it in the default browser
# Installs emscripten with apt when it is missing (root or sudo). Exit
# status 0 when built, 1 when the build failed, 2 for an unknown argument.
set -euo pipefail

usage() { echo "usage: bash scripts/web.sh [--open]"; }
open=0
for arg in "$@"; do
  case $arg in
    --open) open=1 ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      printf 'web.sh: unknown argument %q\n' "$arg" >&2
      usage >&2
      exit 2
      ;;
  esac
done

cd "$(dirname "$0")/.."
root=$PWD
out=${MINASERA_WEB_DIR:-$root/build-web}

packages=(emscripten nodejs fonts-ipafont-gothic)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web.sh: installing ${missing[*]}" >&2
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >&2
fi

# Debian's emscripten finds its JavaScript helpers (acorn) through node's
# global folder, which a node from another source does not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$root/web" -B "$out" -DCMAKE_BUILD_TYPE=Release -DMINASERA_WERROR=ON >&2
cmake --build "$out" -j"$(nproc)" >&2

page=$out/site/index.html
[ -f "$page" ] || { echo "web.sh: no $page was built" >&2; exit 1; }
if [ $open -eq 1 ]; then
  if command -v xdg-open >/dev/null; then
    xdg-open "$page" >/dev/null 2>&1 &
  else
    echo "web.sh: no xdg-open here (package xdg-utils); open the page below in a browser" >&2
  fi
fi
echo "$page"
