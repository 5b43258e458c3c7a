#!/usr/bin/env bash
# The window's start on each kind of display, as a user's shell starts it:
# where none can be reached the program exits 1 with one line that names
# what it tried; where one can, the window opens. Two X servers of the
# test's own: one that takes the window, and one that refuses every client
# (it asks for a cookie nobody is given).
#   window_display_test.sh MINASERA
set -u
program=$1
. "$(dirname "$0")/../support/check.sh"
dir=$(mktemp -d)
servers=()
cleanup() {
  local p
  for p in "${servers[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dir"
}
# Only the test's own shell cleans up: a subshell ended before its exec must
# not take the servers and the folder with it.
trap '[ "$BASHPID" = "$$" ] && cleanup' EXIT
mkdir -m 700 "$dir/runtime"
out=$dir/out; err=$dir/err

if ! command -v Xvfb >/dev/null || ! command -v xauth >/dev/null || ! command -v mcookie >/dev/null; then
  echo "needs Xvfb, xauth and mcookie (packages xvfb, xauth, util-linux)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

# Starts an Xvfb (extra arguments after the name) and sets the variable
# named $1 to its display number, once it takes clients.
xserver() {
  local var=$1; shift
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 "$@" 3>"$dir/$var.number" \
    >"$dir/$var.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 200); do [ -s "$dir/$var.number" ] && break; sleep 0.05; done
  printf -v "$var" '%s' "$(cat "$dir/$var.number")"
}
xserver good
xauth -q -f "$dir/cookie" add :0 . "$(mcookie)" 2>/dev/null
xserver refusing -auth "$dir/cookie"
[ -n "$good" ] && [ -n "$refusing" ]; check "two X servers started (:$good, :$refusing)" $?
# A display number no server has (no lock file, no socket).
free=600
while [ -e "/tmp/.X$free-lock" ] || [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done

# Becomes the program (call it in a subshell), run with only the display
# variables given (none of the caller's) and ended after 20 s, asking for
# RJTT, whose choice at the first show is kept in the settings file, which
# the caller empties before it starts the subshell: emptied inside, the
# last run's file could be read as this run's before the subshell gets to it.
start() {  # variables...
  exec timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XAUTHORITY="$dir/no-cookie" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config" \
    "$@" "$program" --station RJTT >"$out" 2>"$err"
}
kept() { sed -n 's/^station=//p' "$dir/config/minasera/minasera.conf" 2>/dev/null; }

# No display reached: status 1, the one line on stderr, nothing on stdout,
# no window (so nothing kept).
refused() {  # description, the line, variables...
  local name=$1 want=$2; shift 2
  rm -rf "$dir/config"
  (start "$@")
  local st=$?
  [ $st -eq 1 ] && [ ! -s "$out" ] && [ "$(cat "$err")" = "$want" ] && [ -z "$(kept)" ]
  local ok=$?
  check "$name: exit 1 with '$want' (status $st, stderr: $(head -c 600 "$err"))" $ok
}

# A display reached: the window opens (its start station is kept) and
# stays open until it is ended; no line about the display.
opens() {  # description, variables...
  local name=$1; shift
  rm -rf "$dir/config"
  (start "$@") &
  local pid=$! station=""
  for _ in $(seq 200); do
    station=$(kept)
    [ -n "$station" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  local alive=1
  kill -0 "$pid" 2>/dev/null && alive=0
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  [ "$station" = "東京(羽田)" ] && [ $alive -eq 0 ] && ! grep -q 'cannot open a window' "$err"
  local ok=$?
  check "$name: the window opens (kept: '$station', stderr: $(head -c 600 "$err"))" $ok
}

line="minasera: cannot open a window on"
refused "DISPLAY with no server" "$line the X display :$free (DISPLAY)" DISPLAY=:$free
refused "DISPLAY that names no display" "$line the X display nowhere (DISPLAY)" DISPLAY=nowhere
refused "DISPLAY with an escape sequence" "$line the X display \\x1b[31m:$free (DISPLAY)" \
  DISPLAY=$'\e[31m':$free
refused "WAYLAND_DISPLAY with no server, no DISPLAY" \
  "$line the Wayland display nonexist (WAYLAND_DISPLAY), nor on an X display (DISPLAY not set)" \
  WAYLAND_DISPLAY=nonexist
refused "WAYLAND_DISPLAY and DISPLAY, neither with a server" \
  "$line the Wayland display nonexist (WAYLAND_DISPLAY), nor on the X display :$free (DISPLAY)" \
  WAYLAND_DISPLAY=nonexist DISPLAY=:$free
refused "a Wayland session, DISPLAY with no server" \
  "$line a Wayland display (WAYLAND_DISPLAY not set), nor on the X display :$free (DISPLAY)" \
  XDG_SESSION_TYPE=wayland DISPLAY=:$free
refused "QT_QPA_PLATFORM that names no platform" "$line the platform bogus (QT_QPA_PLATFORM)" \
  QT_QPA_PLATFORM=bogus
refused "QT_QPA_PLATFORM=xcb, DISPLAY with no server" "$line the X display :$free (DISPLAY)" \
  QT_QPA_PLATFORM=xcb DISPLAY=:$free
refused "QT_QPA_PLATFORM list of which none opens" \
  "$line the platform bogus (QT_QPA_PLATFORM), nor on an X display (DISPLAY not set)" \
  "QT_QPA_PLATFORM=bogus;xcb:nograb"

# A server that refuses: the X library says why in a line of its own
# before the program's line; nothing of Qt's is said.
rm -rf "$dir/config"
(start DISPLAY=:$refusing)
st=$?
[ $st -eq 1 ] && [ "$(tail -n 1 "$err")" = "$line the X display :$refusing (DISPLAY)" ] &&
  [ -z "$(head -n -1 "$err" | grep -v -x -e '' -e 'Authorization required.*')" ]
ok=$?
check "an X server that refuses the connection: exit 1, its reason and the line (status $st, stderr: $(head -c 600 "$err"))" $ok

opens "DISPLAY with a server" DISPLAY=:$good
opens "WAYLAND_DISPLAY with no server, DISPLAY with one" WAYLAND_DISPLAY=nonexist DISPLAY=:$good
opens "QT_QPA_PLATFORM=xcb, DISPLAY with a server" QT_QPA_PLATFORM=xcb DISPLAY=:$good
opens "QT_QPA_PLATFORM list whose second opens" "QT_QPA_PLATFORM=bogus;offscreen"
opens "QT_QPA_PLATFORM=offscreen, DISPLAY with no server" QT_QPA_PLATFORM=offscreen DISPLAY=:$free
exit $fail
