#!/usr/bin/env bash
# Every station of the catalogue, and a few places whose times fall inside
# the JST day, give the same bytes as before places got clocks of their own:
# for each of them and each of two years (2026, and 2040, a leap year) one
# SHA-256 over the outputs of eight forms run one after the other, against
# catalogue_sums.txt. That file was written with --write by this script
# from the minasera-table of main at commit 619118c, before the change.
# Arguments: the tool [--write FILE].
set -u
tool=$1
here=$(dirname "$0")
sums=$here/catalogue_sums.txt
years=(2026 2040)
# The forms: CSV, table and JSON, in JST and UTC, and two with other rules.
forms=(
  ""
  "--utc"
  "--format table"
  "--format table --utc"
  "--format json"
  "--format json --utc"
  "--twilight civil"
  "--utc --horizon observatory --twilight nautical --format json"
)
# Places given with --at whose events all fall inside the JST day.
places=(
  "35 33 12 N,139 46 52 E"   # RJTT's coordinates in the station data's form
  "24.3448,124.1869"         # the south-west of Japan
  "37.5665,126.978"          # Seoul
  "13.4443,144.7937"         # Guam, east of JST's meridian
  "1.3521,103.8198"          # Singapore, west of it
  "28.6139,77.209"           # Delhi, whose summer sunsets come near 24:00 JST
)

# One line: the sum, a tab, the place (a name, or @ and the --at text), a
# tab, the year.
line() {  # tool, place, year
  local t=$1 place=$2 year=$3 form
  {
    for form in "${forms[@]}"; do
      # shellcheck disable=SC2086
      if [ "${place:0:1}" = "@" ]; then
        "$t" $form --at "${place:1}" "$year"
      else
        "$t" $form "$place" "$year"
      fi
      echo "status $?"
    done
  } | sha256sum | cut -c1-64 | tr -d '\n'
  printf '\t%s\t%s' "$place" "$year"
}
export -f line
export forms_text
forms_text=$(printf '%s\n' "${forms[@]}")

# The places in order, one a line.
targets() {
  "$tool" --list | cut -f1
  printf '@%s\n' "${places[@]}"
}

# All lines, made eight at a time (each written whole, by one write) but
# given in the order of targets.
all_lines() {
  local n=0 place year
  while IFS= read -r place; do
    for year in "${years[@]}"; do
      printf '%s\0%s\0%s\0' "$n" "$place" "$year"
      n=$((n + 1))
    done
  done < <(targets) |
    xargs -0 -n 3 -P 8 bash -c '
      mapfile -t forms <<<"$forms_text"
      made=$(line "$0" "$2" "$3")
      printf "%s\t%s\n" "$1" "$made"' "$tool" |
    sort -n | cut -f2-
}

if [ "${2:-}" = "--write" ]; then
  all_lines >"${3:?a file to write}"
  exit 0
fi

. "$here/../support/check.sh"
got=$(mktemp); trap 'rm -f "$got"' EXIT
all_lines >"$got"
[ "$(wc -l <"$got")" -eq "$(wc -l <"$sums")" ]
check "$(wc -l <"$sums") station-years and place-years, $(wc -l <"$got") made" $?
differ=$(diff "$sums" "$got" | grep '^>' | cut -f2,3 | tr '\t' ' ' | head -20)
[ -z "$differ" ]
check "every station and place gives its bytes as before in ${#forms[@]} forms${differ:+; not:
$differ}" $?
exit $fail
