#!/usr/bin/env bash
# Runs the built minasera the way a user starts it from a shell.
#   window_cli_test.sh MINASERA VERSION
set -u
program=$1
version=$2
. "$(dirname "$0")/../support/check.sh"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
out=$dir/out; err=$dir/err

# Without any display: what needs no window must not need one. A window
# that opens all the same is ended by the timeout.
nodisplay() { timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

nodisplay "$program" --help >"$out" 2>"$err"; st=$?
[ $st -eq 0 ] && grep -q '^usage: minasera \[--station STATION\]$' "$out" && grep -q -- '--version' "$out" &&
  [ ! -s "$err" ]
check "--help: usage on stdout, exit 0, no display needed" $?

nodisplay "$program" --version >"$out" 2>"$err"; st=$?
[ $st -eq 0 ] && [ "$(cat "$out")" = "minasera $version" ] && [ ! -s "$err" ]
check "--version: 'minasera $version', exit 0, no display needed" $?

nodisplay "$program" --version >/dev/full 2>"$err"; st=$?
[ $st -eq 1 ] && [ "$(wc -l <"$err")" -eq 1 ]; check "--version > /dev/full exits 1 with a message" $?

nodisplay "$program" >"$out" 2>"$err"; st=$?
[ $st -eq 1 ] && [ ! -s "$out" ] && [ "$(cat "$err")" = "minasera: no display (DISPLAY / WAYLAND_DISPLAY not set)" ]
check "no display: exit 1 with one line" $?

# A bad command line: status 2, one line, no window (a try to open one
# would end with status 1 here, where there is no display).
reject() {  # expected line, args...
  local want=$1; shift
  nodisplay "$program" "$@" >"$out" 2>"$err"; local st=$?
  [ $st -eq 2 ] && [ ! -s "$out" ] && [ "$(cat "$err")" = "$want" ]
  check "rejects '$*' with '$want'" $?
}
reject "minasera: unknown option: --frobnicate (see --help)" --frobnicate
reject "minasera: unknown option: -platform (see --help)" -platform offscreen
reject "minasera: unknown argument: RJTT (see --help)" RJTT
reject "minasera: --station needs a value: a station name or location indicator" --station
reject "minasera: --station given more than once" --station RJTT --station=RJEC
reject "minasera: unknown station: どこか (see minasera-table --list)" --station どこか
reject "minasera: unknown station: 羽田 — did you mean 東京(羽田) (RJTT)?" --station 羽田
reject "minasera: indicator RJAH is shared by 百里, 茨城; give the station name" --station=RJAH
reject 'minasera: unknown station: \x1b[31m (see minasera-table --list)' --station $'\e[31m'

# --station chooses at start as a user would, so the choice is kept in the
# user's settings: read back from there while the window is open.
for typed in rjtt 東京（羽田）; do
  rm -rf "$dir/config"
  XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen "$program" --station "$typed" \
    >"$out" 2>"$err" &
  pid=$!
  kept=""
  for _ in $(seq 100); do
    kept=$(sed -n 's/^station=//p' "$dir/config/minasera/minasera.conf" 2>/dev/null)
    [ -n "$kept" ] && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  [ "$kept" = "東京(羽田)" ]; check "--station $typed: 東京(羽田) chosen at start (kept: '$kept')" $?
done
# A FIFO in the settings file's place: the window opens all the same and
# says so in one line, and the FIFO stays a FIFO.
rm -rf "$dir/config"; mkdir -p "$dir/config/minasera"
fifo=$dir/config/minasera/minasera.conf
mkfifo "$fifo"
XDG_CONFIG_HOME=$dir/config QT_QPA_PLATFORM=offscreen "$program" --station RJTT >"$out" 2>"$err" &
pid=$!
said="minasera: the settings file is not used: $fifo is a FIFO, not a regular file"
for _ in $(seq 100); do
  grep -q -F -x "$said" "$err" && break
  sleep 0.1
done
alive=1; kill -0 "$pid" 2>/dev/null && alive=0
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
[ $alive -eq 0 ] && [ "$(grep -c -F 'settings file' "$err")" -eq 1 ] && grep -q -F -x "$said" "$err" &&
  [ -p "$fifo" ]
check "a FIFO as the settings file: the window opens, says it once, the FIFO stays" $?
exit $fail
