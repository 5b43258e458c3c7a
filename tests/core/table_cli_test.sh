#!/usr/bin/env bash
# Runs the built minasera-table the way scripts and users run it.
# Arguments: the tool, and the version --version must give (the project's).
set -u
tool=$1
version=${2:?the version --version must give}
. "$(dirname "$0")/../support/check.sh"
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

for opt in --version -V; do
  "$tool" "$opt" >"$out" 2>"$err"; st=$?
  check "$opt exits 0" $st
  [ "$(cat "$out")" = "minasera-table $version" ] && [ "$(wc -l <"$out")" -eq 1 ]
  check "$opt: 'minasera-table $version', one line on stdout" $?
  [ ! -s "$err" ]; check "$opt: nothing on stderr" $?
done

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
reject "latitude must be from -90 to 90" --at 90.5,0 2013
reject "--at takes the place of STATION" --at 35,139 RJTT 2013
reject "no such day" RJTT --date 2013-02-29
reject "cannot be combined with --all" --pdf x.pdf --all 2013

# A station as a person types it: any case, full-width forms, part of a name.
for typed in rjtt ＲＪＴＴ 東京（羽田）; do
  [ "$("$tool" "$typed" --date 2013-06-21 2>&1)" = "$(printf 'date,sunrise,sunset\n2013-06-21,0425,1900')" ]
  check "'$typed' is 東京(羽田)" $?
done
reject "^minasera-table: unknown station: 羽田 — did you mean 東京(羽田) (RJTT)?$" 羽田 2013
reject "^minasera-table: indicator rjah is shared by 百里, 茨城; give the station name$" rjah 2013
reject "^minasera-table: unknown station: どこか (see --list)$" どこか 2013
# Bytes that are no text (the end of 東's) suggest no station.
reject "^minasera-table: unknown station: [\\]x9d[\\]xb1 (see --list)$" $'\x9d\xb1' 2013

# The new forms, as a script calls them.
[ "$("$tool" --at "35 33 12 N,139 46 52 E" 2013 | md5sum)" = "$("$tool" RJTT 2013 | md5sum)" ]
check "--at in the station data's form equals the station" $?
[ "$("$tool" --utc RJTT --date 2013-01-01 | tail -1)" = "2013-01-01,2012-12-31T21:50Z,2013-01-01T07:39Z" ]
check "--utc --date: one line of UTC instants" $?
"$tool" --all 2013 >"$out" 2>"$err"; st=$?
check "--all exits 0" $st
[ "$(wc -l <"$out")" -eq $((1 + 186 * 365)) ] && [ "$(head -1 "$out")" = "station,indicator,date,sunrise,sunset" ]
check "--all: header + 186 x 365 lines" $?
grep -qx '東京(羽田),RJTT,2013-06-21,0425,1900' "$out"; check "--all holds Haneda's midsummer" $?
grep -qx "阿見,,$("$tool" 阿見 --date 2013-01-01 | tail -1)" "$out"; check "--all: no indicator, empty field" $?

# The rules' forms, as a script calls them.
reject "unknown horizon" --horizon sea RJTT 2013
reject "unknown twilight" --twilight golden RJTT 2013
reject "--format table shows the station table's horizon" --horizon observatory --format table RJTT 2013
reject "--format json shows one place" --format json --all 2013
reject "JSON is written without a byte order mark" --bom --format json RJTT 2013
[ "$("$tool" --horizon station --all 2013 | md5sum)" = "$("$tool" --all 2013 | md5sum)" ]
check "--horizon station is the default" $?
"$tool" --twilight civil --utc RJTT --date 2013-01-01 >"$out" 2>"$err"; st=$?
[ $st -eq 0 ] && [ "$(head -1 "$out")" = "date,dawn,sunrise,sunset,dusk" ] &&
  [ "$(tail -1 "$out" | cut -d, -f3,4)" = "2012-12-31T21:50Z,2013-01-01T07:39Z" ]
check "--twilight civil --utc: dawn and dusk around the day's UTC instants" $?
# The byte order mark of UTF-8 is EF BB BF; the rest is the CSV without it.
"$tool" --bom --all --date 2013-06-21 >"$out" 2>"$err"; st=$?
[ $st -eq 0 ] && [ "$(head -c 3 "$out" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] &&
  [ "$(tail -c +4 "$out" | md5sum)" = "$("$tool" --all --date 2013-06-21 | md5sum)" ]
check "--bom: EF BB BF, then the same CSV" $?
[ "$("$tool" RJTT 2013 | head -c 4)" = "date" ]; check "no byte order mark by default" $?
# jq reads the JSON document: its days are the CSV's lines.
if command -v jq >/dev/null; then
  "$tool" --format json --twilight nautical RJTT 2016 |
    jq -r '.days[] | [.date, .dawn, .sunrise, .sunset, .dusk] | join(",")' >"$out"
  [ "$(wc -l <"$out")" -eq 366 ] &&
    [ "$(cat "$out")" = "$("$tool" --twilight nautical RJTT 2016 | tail -n +2)" ]
  check "jq: the JSON days are the CSV's 366 lines" $?
  [ "$("$tool" --format json --utc --horizon observatory --at 35.5533,139.7811 --date 2013-06-21 |
      jq -r '[.header.year, .header.horizon, .header.time_scale, .header.place.station,
              (.days | length)] | map(tostring) | join(" ")')" = "2013 observatory UTC null 1" ]
  check "jq: the header of a place in UTC at the observatory's horizon" $?
elif [ "${CI:-}" = true ]; then
  check "jq is installed (CI=true; scripts/install-deps.sh installs it)" 1
else
  echo "skip: jq is not installed"
fi

# A failed write of the output is never success.
for args in "RJTT 2013" "--all 2013" "--list" "--help" "--version" "--format table RJTT 2013" \
  "--format json RJTT 2013" "--bom --twilight civil --all 2013"; do
  # shellcheck disable=SC2086
  "$tool" $args >/dev/full 2>"$err"; st=$?
  [ $st -eq 1 ] && [ "$(wc -l <"$err")" -eq 1 ] && grep -q "cannot write the output: No space left on device" "$err"
  check "'$args' > /dev/full exits 1 with a message" $?
done
"$tool" RJTT 2013 >&- 2>"$err"; st=$?
[ $st -eq 1 ] && grep -q "cannot write the output" "$err"; check "closed standard output exits 1" $?
# An early reader ends the writer as a closed pipe always has, without a word.
set -o pipefail
"$tool" --all 2013 2>"$err" | head -1 >/dev/null; st=$?
set +o pipefail
[ $st -ne 0 ] && [ ! -s "$err" ]; check "an early reader (head) stops --all quietly, not with 0" $?

# --pdf, where the printing code is built (minasera-table-pdf beside the tool).
dir=$(mktemp -d); trap 'rm -f "$out" "$err"; rm -rf "$dir"' EXIT
if [ -x "$(dirname "$tool")/minasera-table-pdf" ]; then
  reject "No such file or directory" --pdf /nonexistent-dir/x.pdf RJTT 2013
  "$tool" --pdf "$dir/page.pdf" RJTT 2013 >"$out" 2>"$err"; st=$?
  check "--pdf FILE exits 0" $st
  [ ! -s "$out" ] && [ ! -s "$err" ]; check "--pdf FILE: nothing on stdout or stderr" $?
  [ "$(head -c 5 "$dir/page.pdf")" = "%PDF-" ]; check "--pdf FILE writes a PDF" $?
  [ "$(ls -A "$dir")" = "page.pdf" ]; check "--pdf FILE leaves no temporary file" $?
  if command -v pdfinfo >/dev/null; then
    pdfinfo "$dir/page.pdf" | grep -q '^Page size: *842 x 595 pts (A4)'; check "A4 landscape" $?
  fi
  # The same bytes but for the second of creation the PDF carries.
  same_page() { grep -av '^/CreationDate' "$1" | md5sum; }
  "$tool" --pdf - RJTT 2013 >"$dir/stdout.pdf"
  [ "$(same_page "$dir/stdout.pdf")" = "$(same_page "$dir/page.pdf")" ]
  check "--pdf - writes the same page to stdout" $?
  "$tool" --pdf - RJTT 2013 >/dev/full 2>"$err"; st=$?
  [ $st -eq 1 ] && grep -q "cannot write" "$err"; check "--pdf - > /dev/full exits 1" $?

  # What FILE names. A regular file keeps its mode and a link its place;
  # anything else is refused and left as it was, without being opened (a
  # FIFO opened for writing would wait for a reader forever).
  kinds="$dir/kinds"; mkdir "$kinds" "$kinds/pages"
  echo old >"$kinds/private.pdf"; chmod 600 "$kinds/private.pdf"
  "$tool" --pdf "$kinds/private.pdf" RJTT 2013 2>"$err"; st=$?
  [ $st -eq 0 ] && [ "$(stat -c %a "$kinds/private.pdf")" = 600 ] &&
    [ "$(head -c 5 "$kinds/private.pdf")" = "%PDF-" ]
  check "--pdf over a 0600 file writes the page and keeps 0600" $?
  ln -s pages/wall.pdf "$kinds/current.pdf"
  "$tool" --pdf "$kinds/current.pdf" RJTT 2013 2>"$err"; st=$?
  [ $st -eq 0 ] && [ "$(readlink "$kinds/current.pdf")" = pages/wall.pdf ] &&
    [ "$(head -c 5 "$kinds/pages/wall.pdf")" = "%PDF-" ]
  check "--pdf through a link to nothing yet writes where it points and keeps the link" $?
  mkfifo "$kinds/fifo"
  ln -s /proc/self/fd/1 "$kinds/stdout"  # what /dev/stdout is, made where a fault harms nothing
  refused=("fifo:not a regular file" "stdout:not a regular file" "pages:it is a directory")
  left="current.pdf fifo pages private.pdf stdout"
  if mknod "$kinds/null" c 1 3 2>/dev/null; then
    refused+=("null:not a regular file")
    left="current.pdf fifo null pages private.pdf stdout"
  elif [ "${CI:-}" = true ]; then
    check "mknod of a character device (CI=true runs as root)" 1
  else
    echo "skip: --pdf onto a character device: mknod needs root"
  fi
  for row in "${refused[@]}"; do
    name=${row%%:*}; want=${row#*:}
    before=$(stat -c '%F %i %t:%T %s' "$kinds/$name")
    timeout 20 "$tool" --pdf "$kinds/$name" RJTT 2013 2>"$err" | cat >"$out"; st=${PIPESTATUS[0]}
    [ $st -eq 2 ] && [ ! -s "$out" ] && [ "$(wc -l <"$err")" -eq 1 ] &&
      grep -q "cannot write $kinds/$name: $want" "$err" &&
      [ "$(stat -c '%F %i %t:%T %s' "$kinds/$name")" = "$before" ]
    check "--pdf onto '$name' ($before) is refused with '$want' and left as it was" $?
  done
  reject "--pdf needs a file name, or - for standard output" --pdf "" RJTT 2013
  [ "$(ls -A "$kinds" | tr '\n' ' ')" = "$left " ]
  check "--pdf leaves no other file beside its targets" $?

  # The page of a place and the page in UTC, through the real page maker.
  for form in "--at|35 37 48 N,139 46 30 E" "--utc|RJTT" "--utc --at|35.5533,139.7811"; do
    IFS='|' read -r opts where <<<"$form"
    # shellcheck disable=SC2086
    "$tool" --pdf "$dir/form.pdf" $opts "$where" 2026 >"$out" 2>"$err"; st=$?
    [ $st -eq 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ] && [ "$(head -c 5 "$dir/form.pdf")" = "%PDF-" ]
    check "--pdf FILE $opts '$where' 2026 writes a PDF" $?
  done
  helper="$(dirname "$tool")/minasera-table-pdf"
  for args in "RJTT 2013" "東京(羽田) 1900" "--at 91,0 2013" "--utc --utc 東京(羽田) 2013" \
    "東京(羽田) --utc 2013" "--at=35,139 2013" "--horizon observatory 東京(羽田) 2013"; do
    # shellcheck disable=SC2086
    "$helper" $args >"$out" 2>"$err"; st=$?
    [ $st -eq 2 ] && [ ! -s "$out" ] && grep -q '^usage: minasera-table-pdf' "$err"
    check "the page maker refuses '$args' with status 2 and its usage" $?
  done
else
  reject "--pdf is not available" --pdf "$dir/page.pdf" RJTT 2013
fi
exit $fail
