#!/usr/bin/env bash
# Runs the built minasera-table the way scripts and users run it.
set -u
tool=$1
fail=0
check() {  # description, condition result
  if [ "$2" -ne 0 ]; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi
}
out=$(mktemp); err=$(mktemp); trap 'rm -f "$out" "$err"' EXIT

"$tool" 東京\(羽田\) 2013 >"$out" 2>"$err"; st=$?
check "Haneda 2013 exits 0" $st
[ "$(head -1 "$out")" = "date,sunrise,sunset" ]; check "CSV header" $?
[ "$(wc -l <"$out")" -eq 366 ]; check "header + 365 days" $?
grep -qx '2013-01-01,0650,1639' "$out"; check "1 January 0650,1639" $?
grep -qx '2013-06-21,0425,1900' "$out"; check "21 June 0425,1900" $?
grep -qx '2013-12-31,0650,1638' "$out"; check "31 December 0650,1638" $?
! grep -q '2013-02-29' "$out"; check "no 29 February in 2013" $?
[ ! -s "$err" ]; check "nothing on stderr" $?

"$tool" RJTT 2012 >"$out" 2>"$err"; st=$?
check "RJTT 2012 exits 0" $st
[ "$(wc -l <"$out")" -eq 367 ]; check "header + 366 days" $?
grep -qx '2012-02-29,0612,1735' "$out"; check "29 February 2012" $?

"$tool" --list >"$out" 2>"$err"; st=$?
check "--list exits 0" $st
[ "$(wc -l <"$out")" -eq 186 ]; check "186 stations" $?
[ "$(head -1 "$out")" = "$(printf '旭川\tRJEC\t43 40 15 N\t142 26 51 E\t690\t-675')" ]; check "first line" $?
grep -qx "$(printf '阿見\t\t36 01 26 N\t140 16 00 E\t66\t-51')" "$out"; check "no indicator: empty field" $?
[ "$(tail -1 "$out" | cut -f1)" = "湯村温泉(H)" ]; check "last station" $?

"$tool" --help >"$out" 2>"$err"; st=$?
check "--help exits 0" $st
grep -q '^usage: minasera-table' "$out"; check "usage on stdout" $?

reject() {  # expected message fragment, args...
  local want=$1; shift
  "$tool" "$@" >"$out" 2>"$err"; local st=$?
  [ $st -eq 2 ] && [ ! -s "$out" ] && [ "$(wc -l <"$err")" -eq 1 ] && grep -q -- "$want" "$err"
  check "rejects '$*' with '$want'" $?
}
reject "unknown station" どこか 2013
reject "百里, 茨城" RJAH 2013
reject "1901 to 2099" RJTT 1900
reject "1901 to 2099" RJTT 2100
reject "1901 to 2099" RJTT abc
reject "missing STATION" 
reject "missing YEAR" RJTT
reject "too many" RJTT 2013 2014
reject "unknown option" --frobnicate
reject "unknown format" --format xml RJTT 2013
exit $fail
