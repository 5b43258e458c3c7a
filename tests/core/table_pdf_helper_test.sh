#!/usr/bin/env bash
# Runs the built minasera-table --pdf against fake page makers, as a user's
# session would meet them:
#   table_pdf_helper_test.sh stop TOOL
#     the tool is told to stop while its page maker runs;
#   table_pdf_helper_test.sh noproc TOOL INSTALLED_HELPER
#     /proc is hidden (needs root for unshare and mount; exit 77 without it,
#     a failure under CI=true);
#   table_pdf_helper_test.sh limit TOOL
#     a file size limit (ulimit -f) smaller than the page, as the tool
#     replaces an older FILE;
#   table_pdf_helper_test.sh signal TOOL SHIM
#     a stop signal the instant a named temporary file has been made
#     (SHIM, file_calls_shim.cpp, raises it);
#   table_pdf_helper_test.sh sync TOOL SHIM
#     every way of writing FILE syncs the page before it is given a name.
# A copy of TOOL is put beside a fake minasera-table-pdf, which the copy
# finds there as it finds the real one in the build tree.
set -u
mode=$1
tool=$2
. "$(dirname "$0")/../support/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page=$work/page
printf '%%PDF-1.4\n1 0 obj\n<< >>\nendobj\n%%%%EOF\n' >"$page"

# True when the process has ended, or is a zombie no one has reaped yet,
# within a second: a SIGKILL takes effect when the process next runs.
gone() {  # pid
  local i
  for i in $(seq 100); do
    kill -0 "$1" 2>/dev/null || return 0
    [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" = Z ] && return 0
    sleep 0.01
  done
  return 1
}

fake() {  # path, what it does after leaving its pid in $work/helper.pid
  printf '#!/bin/sh\necho $$ >"%s/helper.pid"\n%s\n' "$work" "$2" >"$1"
  chmod 755 "$1"
}

# An end of the tool while its helper runs: how it was started (env's
# options, for what the signal does in the tool), the signal, the helper,
# the tool's exit status and what FILE holds afterwards. A shell starts a
# background job with SIGINT ignored, so the handling is set explicitly.
stop_rows=(
  "--default-signal=TERM,INT,HUP|TERM|exec sleep 30|143|before"
  "--default-signal=TERM,INT,HUP|INT|exec sleep 30|130|before"
  "--default-signal=TERM,INT,HUP|HUP|exec sleep 30|129|before"
  "--default-signal=TERM,INT,HUP|TERM|trap '' TERM; exec sleep 30|143|before"
  # What the helper started is ended with it, as its process group.
  "--default-signal=TERM,INT,HUP|TERM|sleep 30 & echo \$! >'$work/child.pid'; wait|143|before"
  # Under nohup the tool, and its helper, carry on.
  "--ignore-signal=HUP|HUP|sleep 1; cat '$page'|0|page"
)

run_stop() {
  mkdir "$work/bin" "$work/out"
  cp "$tool" "$work/bin/minasera-table"
  local row how sig body want_st want_file
  for row in "${stop_rows[@]}"; do
    IFS='|' read -r how sig body want_st want_file <<<"$row"
    local name="SIG$sig to the tool ($how), helper: $body"
    fake "$work/bin/minasera-table-pdf" "$body"
    rm -f "$work/helper.pid" "$work/child.pid" "$work/out/"* "$work/out/".[!.]*
    echo "what FILE held before" >"$work/out/page.pdf"
    env "$how" "$work/bin/minasera-table" --pdf "$work/out/page.pdf" RJTT 2013 2>"$work/err" &
    local tpid=$!
    local started=$work/helper.pid
    [[ $body == *child.pid* ]] && started=$work/child.pid
    for _ in $(seq 200); do
      [ -s "$started" ] && break
      sleep 0.05
    done
    local hpid
    hpid=$(cat "$work/helper.pid" 2>/dev/null)
    [ -n "$hpid" ]; check "$name: the helper started" $?
    kill -s "$sig" "$tpid"
    wait "$tpid" 2>/dev/null  # without the shell's note on the signal
    local st=$?
    [ "$st" -eq "$want_st" ]; check "$name: the tool ends with status $want_st (got $st)" $?
    if [ -n "$hpid" ]; then
      ! kill -0 "$hpid" 2>/dev/null; check "$name: no helper process is left" $?
      kill -KILL "$hpid" 2>/dev/null
    fi
    if [[ $body == *child.pid* ]]; then
      local cpid
      cpid=$(cat "$work/child.pid" 2>/dev/null)
      [ -n "$cpid" ]; check "$name: the helper's child started" $?
      gone "$cpid"; check "$name: the helper's child $cpid is not left" $?
      kill -KILL "$cpid" 2>/dev/null
    fi
    if [ "$want_file" = page ]; then
      cmp -s "$work/out/page.pdf" "$page"; check "$name: FILE holds the page" $?
    else
      [ "$(cat "$work/out/page.pdf")" = "what FILE held before" ]; check "$name: FILE as before" $?
    fi
    [ "$(ls -A "$work/out")" = "page.pdf" ]; check "$name: no temporary file is left" $?
  done
  # A SIGCHLD ignored by the caller would have the helper reaped unseen.
  fake "$work/bin/minasera-table-pdf" "cat '$page'"
  rm -f "$work/out/page.pdf"
  env --ignore-signal=CHLD "$work/bin/minasera-table" --pdf "$work/out/page.pdf" RJTT 2013 \
    2>"$work/err"
  local st=$?
  [ $st -eq 0 ] && cmp -s "$work/out/page.pdf" "$page"
  local ok=$?
  check "started with SIGCHLD ignored: exits 0 with the page ($st, $(cat "$work/err"))" $ok
}

# The helper a run without /proc takes: how the tool is called from a
# directory that holds a fake minasera-table-pdf of its own, and the fake
# that must run ("none": neither of them).
noproc_rows=(
  "minasera-table|none"
  "$work/bin/minasera-table|beside"
  "../bin/minasera-table|beside"
)

run_noproc() {
  local installed=$3
  if [ "$(id -u)" -ne 0 ] || ! unshare -m --propagation private true 2>/dev/null; then
    echo "needs root and unshare -m to hide /proc"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
  mkdir "$work/bin" "$work/cwd"
  cp "$tool" "$work/bin/minasera-table"
  fake "$work/bin/minasera-table-pdf" "echo beside >>'$work/ran'; cat '$page'"
  fake "$work/cwd/minasera-table-pdf" "echo cwd >>'$work/ran'; cat '$page'"
  local row call want
  for row in "${noproc_rows[@]}"; do
    IFS='|' read -r call want <<<"$row"
    local name="no /proc, called as $call"
    rm -f "$work/ran"
    # PATH leads to the copy for the bare name; its argv[0] stays bare.
    # shellcheck disable=SC2016  # expanded by the inner sh
    unshare -m --propagation private sh -c '
      mount -t tmpfs tmpfs /proc && [ ! -e /proc/self/exe ] || exit 99
      cd "$1" && shift && exec "$@"' sh "$work/cwd" \
      env PATH="$work/bin:$PATH" "$call" --pdf - RJTT 2013 >"$work/out.pdf" 2>"$work/err"
    local st=$?
    [ $st -ne 99 ]; check "$name: /proc is hidden" $?
    local ran=none
    [ -f "$work/ran" ] && ran=$(tr '\n' ' ' <"$work/ran" | sed 's/ $//')
    [ "$ran" = "$want" ]; check "$name: runs $want (ran: $ran)" $?
    if [ "$want" = beside ]; then
      [ $st -eq 0 ] && cmp -s "$work/out.pdf" "$page"; check "$name: exits 0 with its page" $?
    elif [ -x "$installed" ]; then
      [ $st -eq 0 ] && [ "$(head -c 5 "$work/out.pdf")" = "%PDF-" ]
      check "$name: exits 0 with the page of the installed $installed" $?
    else
      local said
      said=$(cat "$work/err")
      [ $st -eq 1 ] && [ ! -s "$work/out.pdf" ] && grep -q "is not installed at $installed" <<<"$said"
      check "$name: exits 1, as $installed is missing ($said)" $?
    fi
  done
}

# Under a file size limit the write of the page fails part way. The tool
# ignores SIGXFSZ whether its caller passed it on ignored or at its default,
# so the write is told by EFBIG (exit status 1, one line) and cleaned up
# after, rather than the signal ending the tool with its temporary file
# left. FILE keeps what it held, and nothing else is left in its directory.
limit_rows=(
  "ignored|1|cannot write"
  "default|1|cannot write"
)

run_limit() {
  mkdir "$work/bin" "$work/out"
  cp "$tool" "$work/bin/minasera-table"
  local big=$work/big.pdf
  { printf '%%PDF-1.4\n'; head -c 65536 /dev/zero | tr '\0' 'p'; printf '\n%%%%EOF\n'; } >"$big"
  fake "$work/bin/minasera-table-pdf" "cat '$big'"
  local row xfsz want_st want_said
  for row in "${limit_rows[@]}"; do
    IFS='|' read -r xfsz want_st want_said <<<"$row"
    local name="ulimit -f 16, SIGXFSZ $xfsz"
    rm -f "$work/out/"* "$work/out/".[!.]*
    echo "what FILE held before" >"$work/out/page.pdf"
    (
      ulimit -f 16
      [ "$xfsz" = ignored ] && trap '' XFSZ
      exec "$work/bin/minasera-table" --pdf "$work/out/page.pdf" RJTT 2013
    ) 2>"$work/err"
    local st=$?
    [ $st -eq "$want_st" ]; check "$name: exit status $want_st (got $st)" $?
    if [ -n "$want_said" ]; then
      grep -q "$want_said $work/out/page.pdf: File too large" "$work/err"
      local said=$?
      check "$name: says so ($(cat "$work/err"))" $said
    fi
    [ "$(cat "$work/out/page.pdf")" = "what FILE held before" ]
    check "$name: FILE is as it was" $?
    [ "$(ls -A "$work/out")" = page.pdf ]; check "$name: nothing else is left" $?
  done
}

# A stop signal right after mkostemp has made a named temporary file, before
# the tool could have begun to watch it: what the shim refuses, the signal
# and which mkostemp of the run (1: the check of the path before the page
# is made; 2, or 1 when only linking is refused: the file of the page),
# whether FILE was there, and the tool's exit status. The signal must wait
# until the file is watched, and then remove it.
signal_rows=(
  "tmpfile|TERM|1|old|143"
  "tmpfile|TERM|2|old|143"
  "tmpfile|INT|2|old|130"
  "tmpfile|HUP|1|none|129"
  "tmpfile|TERM|2|none|143"
  "link|TERM|1|old|143"
)

run_signal() {
  local shim=$3
  mkdir "$work/bin" "$work/out"
  cp "$tool" "$work/bin/minasera-table"
  fake "$work/bin/minasera-table-pdf" "cat '$page'"
  local row refuse sig at before want_st
  for row in "${signal_rows[@]}"; do
    IFS='|' read -r refuse sig at before want_st <<<"$row"
    local name="no $refuse, SIG$sig after mkostemp $at, FILE $before"
    rm -f "$work/out/"* "$work/out/".[!.]*
    [ "$before" = old ] && echo "what FILE held before" >"$work/out/page.pdf"
    env --default-signal=TERM,INT,HUP LD_PRELOAD="$shim" MINASERA_SHIM_REFUSE="$refuse" \
      MINASERA_SHIM_RAISE="$(kill -l "$sig"):$at" \
      "$work/bin/minasera-table" --pdf "$work/out/page.pdf" RJTT 2013 2>"$work/err"
    local st=$? said left
    said=$(cat "$work/err")
    left=$(ls -A "$work/out" | tr '\n' ' ')
    [ $st -eq "$want_st" ]; check "$name: ends by the signal, $want_st (got $st: $said)" $?
    if [ "$before" = old ]; then
      [ "$(cat "$work/out/page.pdf")" = "what FILE held before" ]; check "$name: FILE as before" $?
      [ "$left" = "page.pdf " ]; check "$name: no temporary file is left ($left)" $?
    else
      [ -z "$left" ]; check "$name: nothing is left ($left)" $?
    fi
  done
}

# What the shim refuses and whether FILE was there: the unnamed file named
# as FILE or through a temporary name, and the named temporary file. In
# each the page is on the disk before any name of it is seen: the shim
# logs, for each name given, whether the file's last write was synced.
sync_rows=(
  "|none"
  "|old"
  "tmpfile|none"
  "tmpfile|old"
  "link|none"
  "link|old"
)

run_sync() {
  local shim=$3
  mkdir "$work/bin" "$work/out"
  cp "$tool" "$work/bin/minasera-table"
  fake "$work/bin/minasera-table-pdf" "cat '$page'"
  local row refuse before
  for row in "${sync_rows[@]}"; do
    IFS='|' read -r refuse before <<<"$row"
    local name="refused: ${refuse:-nothing}, FILE $before"
    rm -f "$work/out/"* "$work/out/".[!.]* "$work/names"
    [ "$before" = old ] && echo "what FILE held before" >"$work/out/page.pdf"
    LD_PRELOAD="$shim" MINASERA_SHIM_REFUSE="$refuse" MINASERA_SHIM_LOG="$work/names" \
      "$work/bin/minasera-table" --pdf "$work/out/page.pdf" RJTT 2013 2>"$work/err"
    local st=$? said names
    said=$(cat "$work/err")
    names=$(tr '\n' ';' <"$work/names" 2>/dev/null)
    [ $st -eq 0 ] && cmp -s "$work/out/page.pdf" "$page"
    check "$name: exits 0 with the page ($st, $said)" $?
    grep -qx "named $work/out/page.pdf synced" "$work/names" 2>/dev/null
    check "$name: FILE is named after the page is synced ($names)" $?
    ! grep -q unsynced "$work/names" 2>/dev/null
    check "$name: no name is given to a page not yet synced ($names)" $?
  done
}

case $mode in
  stop) run_stop ;;
  noproc) run_noproc "$@" ;;
  limit) run_limit ;;
  signal) run_signal "$@" ;;
  sync) run_sync "$@" ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
exit $fail
