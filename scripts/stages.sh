#!/usr/bin/env bash
# The stages scripts/test.sh runs after the main build and its tests:
#   sanitizers  every test again under AddressSanitizer + UBSan (build-asan/)
#   fuzz        each libFuzzer target from its seed corpus for 30 s (build-fuzz/)
#   web         the browser page (build-web/, scripts/web.sh): the module
#               against minasera-table over 1901-2099 under node, and the
#               page in headless Chromium
#   package     the .deb from build/: contents, lintian (errors fail),
#               dependencies, apt install and the installed programs; the
#               package is removed again however the stage ends
#
#   bash scripts/stages.sh ROOT [STAGE...]     all stages when none is named
#
# ROOT is the source tree; build/ in it must hold the main build (the package
# stage packs it, with the browser page of build-web/). The build trees can
# be moved with MINASERA_BUILD_DIR, MINASERA_ASAN_DIR, MINASERA_FUZZ_DIR and
# MINASERA_WEB_DIR, the fuzzing time with
# MINASERA_FUZZ_SECONDS. Any sanitizer report, fuzzer crash or failed check
# fails the script (exit status 1); an unknown stage is a usage error
# (exit status 2) found before anything runs.
set -euo pipefail

usage() { echo "usage: bash scripts/stages.sh ROOT [sanitizers|fuzz|web|package]..."; }
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
shift || true
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=(sanitizers fuzz web package)
for s in "${stages[@]}"; do
  case $s in
    sanitizers | fuzz | web | package) ;;
    *)
      printf 'stages.sh: unknown stage %q\n' "$s" >&2
      usage >&2
      exit 2
      ;;
  esac
done

build=${MINASERA_BUILD_DIR:-$root/build}
asan=${MINASERA_ASAN_DIR:-$root/build-asan}
fuzz=${MINASERA_FUZZ_DIR:-$root/build-fuzz}
web=${MINASERA_WEB_DIR:-$root/build-web}
fuzz_seconds=${MINASERA_FUZZ_SECONDS:-30}
jobs=$(nproc)

stage() { echo; echo "=== $* ==="; }
fail() { echo "stages.sh: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
# Other builds on the machine may hold the dpkg lock for a while; wait for
# it rather than fail.
apt_get() {
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# What the package stage has put on the machine, taken off again however
# the script ends: a failed check, an error or an interrupt.
package_installed=0
package_unpacked=
cleanup_package() {
  if [ -n "$package_unpacked" ]; then
    rm -rf "$package_unpacked"
    package_unpacked=
  fi
  if [ $package_installed -eq 1 ]; then
    package_installed=0
    apt_get remove -y -q minasera >/dev/null
  fi
}
trap cleanup_package EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Every test of the main build, built again with the sanitizers. Reports go
# to files as well as failing the test, so that a report from a child process
# whose exit status a test does not look at still fails the stage. Clang,
# because GCC 12's UBSan writes to stderr only when ASan is linked too.
run_sanitizers() {
  stage "sanitizer build (AddressSanitizer + UBSan)"
  cmake -S "$root" -B "$asan" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DMINASERA_WERROR=ON -DMINASERA_SANITIZE=ON -DMINASERA_BENCHMARKS=OFF >/dev/null
  cmake --build "$asan" -j"$jobs"

  stage "tests under the sanitizers"
  local reports
  reports=$(mktemp -d)
  local common="halt_on_error=1:log_path=$reports/report"
  local lsan="print_suppressions=0"
  if [ -f "$root/tests/sanitizers/lsan.supp" ]; then
    lsan="$lsan:suppressions=$root/tests/sanitizers/lsan.supp"
  fi
  local status=0
  (
    export ASAN_OPTIONS="$common:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    export LSAN_OPTIONS="$lsan"
    export UBSAN_OPTIONS="$common:print_stacktrace=1"
    # Not the run without /proc: the sanitizers' runtime reads its options
    # and the threads from /proc, which that test hides. The main build runs it.
    cd "$asan" && ctest --output-on-failure -j"$jobs" -E '^table_pdf_noproc$'
  ) || status=$?
  if compgen -G "$reports/report*" >/dev/null; then
    cat "$reports"/report*
    fail "sanitizer reports above"
  fi
  rm -rf "$reports"
  [ $status -eq 0 ] || fail "tests failed under the sanitizers"
  echo "no sanitizer reports"
}

# The fuzz targets run side by side, each on a copy of its seed corpus so the
# repository is never written; a crash leaves its input in the temp dir.
run_fuzz() {
  stage "fuzz build (clang, libFuzzer)"
  cmake -S "$root" -B "$fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMINASERA_WERROR=ON -DMINASERA_FUZZ=ON -DMINASERA_GUI=OFF -DMINASERA_BENCHMARKS=OFF \
    >/dev/null
  cmake --build "$fuzz" -j"$jobs" --target fuzz
  (cd "$fuzz" && ctest -L fuzz --output-on-failure)

  stage "fuzzing, ${fuzz_seconds} s per target"
  local work
  work=$(mktemp -d)
  local names=() pids=()
  local exe name
  for exe in "$fuzz"/tests/fuzz/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    name=$(basename "$exe")
    [ -d "$root/tests/fuzz/corpus/$name" ] || fail "no seed corpus for $name"
    mkdir -p "$work/$name/corpus"
    cp "$root/tests/fuzz/corpus/$name"/* "$work/$name/corpus/"
    "$exe" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/$name/" "$work/$name/corpus" \
      >"$work/$name/log" 2>&1 &
    names+=("$name")
    pids+=($!)
  done
  [ ${#names[@]} -gt 0 ] || fail "no fuzz targets were built"
  local failed=0 i
  for i in "${!names[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
      printf '%-20s %s\n' "$name" "$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
        "$work/$name/log" | grep -o '[0-9]*$') runs, no crash"
    else
      echo "--- $name failed; the end of its log:"
      tail -n 60 "$work/$name/log"
      ls "$work/$name"/crash-* "$work/$name"/timeout-* "$work/$name"/oom-* 2>/dev/null || true
      failed=1
    fi
  done
  [ $failed -eq 0 ] || fail "a fuzz target failed; inputs kept in $work"
  rm -rf "$work"
}

# The browser page built (scripts/web.sh) and the main build told where it
# is, so that the package carries it in /usr/share/minasera/web.
build_web_page() {
  MINASERA_WEB_DIR=$web bash "$root/scripts/web.sh" >/dev/null
  cmake -S "$root" -B "$build" -DMINASERA_WEB_SITE="$web/site" >/dev/null
}

# The module against the native tool bit for bit over the whole year range,
# then the page in a real browser, both against build/'s minasera-table.
run_web() {
  local started=$SECONDS
  stage "web page (emscripten, $(basename "$web")/)"
  [ -x "$build/tools/table/minasera-table" ] || fail "no minasera-table in $build"
  build_web_page
  echo "built $web/site/index.html ($(du -sb --exclude=fonts "$web/site" | cut -f1) bytes" \
    "without the font)"

  stage "the module against minasera-table, 1901-2099 and 21 places (node)"
  node "$root/tests/web/module_test.js" "$web/site" "$build/tools/table/minasera-table" ||
    fail "the module differs from minasera-table"

  stage "the page in headless Chromium"
  /usr/bin/python3 "$root/tests/web/browser_test.py" "$web/site" \
    "$build/tools/table/minasera-table" || fail "the browser test failed"
  stage "the page on phones, tablets and windows (headless Chromium)"
  /usr/bin/python3 "$root/tests/web/layout_test.py" "$web/site" \
    "$build/tools/table/minasera-table" || fail "the layout test failed"
  stage "what the page prints, and when it fetches its face (headless Chromium)"
  /usr/bin/python3 "$root/tests/web/print_test.py" "$web/site" \
    "$build/tools/table/minasera-table" || fail "the print test failed"
  stage "the page for a screen reader and the keyboard (headless Chromium)"
  /usr/bin/python3 "$root/tests/web/a11y_test.py" "$web/site" \
    "$build/tools/table/minasera-table" || fail "the accessibility test failed"
  stage "the page's address, history, title and loading (headless Chromium)"
  /usr/bin/python3 "$root/tests/web/address_test.py" "$web/site" \
    "$build/tools/table/minasera-table" || fail "the address test failed"

  stage "the page's CSV download against minasera-table --bom (node, headless Chromium)"
  node "$root/tests/web/csv_test.js" "$web/site" "$build/tools/table/minasera-table" ||
    fail "the module's CSV differs from minasera-table's"
  /usr/bin/python3 "$root/tests/web/download_test.py" "$web/site" \
    "$build/tools/table/minasera-table" || fail "the download test failed"
  echo "web stage: $((SECONDS - started)) s"
}

# Names of the packages that ship the shared libraries an ELF file needs,
# one a line; fails when a library is not found or belongs to no package.
needed_packages() {
  local lib path owner
  for lib in $(objdump -p "$1" | awk '/NEEDED/ {print $2}'); do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64/ {print $NF; exit}')
    [ -n "$path" ] || { echo "$lib is not installed" >&2; return 1; }
    # dpkg knows a library by the path its package ships, /lib or /usr/lib.
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null ||
      dpkg -S "/usr$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null) ||
      { echo "no package ships $path" >&2; return 1; }
    head -n1 <<<"$owner" | cut -d: -f1
  done | sort -u
}

run_package() {
  stage "package (.deb from $(basename "$build")/)"
  [ -f "$build/CMakeCache.txt" ] || fail "no main build in $build"
  [ -f "$root/web/CMakeLists.txt" ] && build_web_page
  rm -f "$build"/minasera_*.deb
  (cd "$build" && cpack -G DEB >/dev/null)
  local debs=("$build"/minasera_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single minasera_*.deb"
  local deb=${debs[0]}
  dpkg-deb -I "$deb"
  dpkg-deb -c "$deb"

  stage "package contents"
  local contents
  contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
  local doc=./usr/share/doc/minasera
  local want=(./usr/bin/minasera-table ./usr/share/applications/minasera.desktop
    ./usr/share/man/man1/minasera-table.1.gz "$doc/copyright" "$doc/changelog.Debian.gz")
  [ -f "$root/app/CMakeLists.txt" ] && want+=(./usr/bin/minasera ./usr/share/man/man1/minasera.1.gz
    ./usr/lib/minasera/minasera-table-pdf)
  [ -f "$root/app/icons/minasera.svg" ] &&
    want+=(./usr/share/icons/hicolor/scalable/apps/minasera.svg)
  [ -f "$root/app/icons/minasera-48.png" ] &&
    want+=(./usr/share/icons/hicolor/48x48/apps/minasera.png)
  [ -f "$root/web/CMakeLists.txt" ] && want+=($(cd "$web/site" && find . -type f |
    sed 's|^\.|./usr/share/minasera/web|' | sort))
  local f
  for f in "${want[@]}"; do
    grep -qxF "$f" <<<"$contents" || fail "$f is missing from the package"
  done
  local stray
  stray=$(grep -v -e '^\./usr/' -e '^\./$' <<<"$contents" || true)
  [ -z "$stray" ] || fail "files outside /usr: $stray"
  stray=$(grep '^\./usr/bin/.' <<<"$contents" | grep -vx -e './usr/bin/minasera' \
    -e './usr/bin/minasera-table' || true)
  [ -z "$stray" ] || fail "unexpected programs: $stray"
  echo "contents as expected (${#want[@]} files checked)"

  package_unpacked=$(mktemp -d)
  local unpacked=$package_unpacked
  dpkg-deb -x "$deb" "$unpacked"
  desktop-file-validate "$unpacked/usr/share/applications/minasera.desktop"
  grep -qx 'Name\[ja\]=ミナセラ' "$unpacked/usr/share/applications/minasera.desktop" ||
    fail "the desktop file has no Japanese name"
  # The manual page must describe every option the program's --help names.
  local man opt
  man=$(zcat "$unpacked/usr/share/man/man1/minasera-table.1.gz" | sed 's/\\-/-/g')
  for opt in $("$unpacked/usr/bin/minasera-table" --help | grep -o -- '--[a-z]*' | sort -u); do
    grep -qF -- "$opt" <<<"$man" || fail "the manual page does not mention $opt"
  done
  echo "desktop file valid; manual page covers every option of --help"

  # One maintainer for everything that names one: the control field, the
  # changelog's sign-off and the copyright file's contact.
  local maintainer version
  maintainer=$(dpkg-deb -f "$deb" Maintainer)
  version=$(dpkg-deb -f "$deb" Version)
  local changelog
  changelog=$(zcat "$unpacked/usr/share/doc/minasera/changelog.Debian.gz")
  [[ $(head -n1 <<<"$changelog") == "minasera ($version) "* ]] ||
    fail "the changelog does not begin with version $version"
  local signoffs
  signoffs=$(grep '^ -- ' <<<"$changelog" || true)
  [ -n "$signoffs" ] && ! grep -vF -- " -- $maintainer  " <<<"$signoffs" ||
    fail "the changelog is not signed by $maintainer throughout"
  grep -qxF "Upstream-Contact: $maintainer" "$unpacked/usr/share/doc/minasera/copyright" ||
    fail "the copyright file does not name $maintainer"
  echo "maintainer $maintainer in the control file, the changelog and the copyright file"

  stage "lintian"
  # Errors fail the stage; the warnings and notes it prints are for reading.
  lintian --fail-on error "$deb" || fail "lintian reports errors in the package"
  echo "lintian: no errors"

  stage "package dependencies"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  local declared
  declared=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sort -u)
  grep -qx fonts-ipafont-gothic <<<"$declared" || fail "the Japanese font is not declared"
  grep -qx tzdata <<<"$declared" || fail "the tz database --zone reads is not declared"
  ! grep -q -- '-dev$' <<<"$declared" || fail "a development package is declared"
  local elf pkg pkgs
  while IFS= read -r elf; do
    pkgs=$(needed_packages "$elf") || fail "cannot tell what ${elf#"$unpacked"} needs"
    for pkg in $pkgs; do
      grep -qx "$pkg" <<<"$declared" ||
        fail "${elf#"$unpacked"} needs $pkg, which the package does not declare"
    done
  done < <(find "$unpacked" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' _ {} \; -print)
  echo "every library the programs load comes from a declared package"

  stage "install with apt and run the installed tool"
  # Set before the install, so that a half-done one is taken off too.
  package_installed=1
  apt_get install -y -q --reinstall "$deb"
  local lines
  lines=$(/usr/bin/minasera-table --list | wc -l)
  [ "$lines" -eq 186 ] || fail "/usr/bin/minasera-table --list gave $lines lines, not 186"
  echo "/usr/bin/minasera-table --list: $lines stations"
  if [ -f "$root/app/CMakeLists.txt" ]; then
    # The page needs no display and no print server: neither is given. In a
    # Japanese session as in the C locale it is set in the half-em face the
    # package depends on.
    local page=$package_unpacked/page.pdf lang fonts
    for lang in C.UTF-8 ja_JP.UTF-8; do
      env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_CTYPE -u LANGUAGE LANG=$lang \
        CUPS_SERVER=/nonexistent.sock /usr/bin/minasera-table --pdf "$page" RJTT 2013 ||
        fail "/usr/bin/minasera-table --pdf failed (LANG=$lang)"
      [ "$(head -c 5 "$page")" = "%PDF-" ] || fail "/usr/bin/minasera-table --pdf wrote no PDF"
      fonts=$(pdffonts "$page" | tail -n +3 | awk '{print $1}' | sed 's/^[A-Z]\{6\}+//' | sort -u)
      [ "$fonts" = IPAGothic ] || fail "the page of LANG=$lang is set in '$fonts', not IPAGothic"
      echo "/usr/bin/minasera-table --pdf writes the page in IPAGothic (LANG=$lang)"
    done
  fi
  if [ -x /usr/bin/minasera ]; then
    # The window runs until it is closed: still up after 3 s means it found
    # its libraries and platform plugin and got through start-up.
    local up=0
    QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/minasera || up=$?
    [ $up -eq 124 ] || fail "/usr/bin/minasera ended at start-up with status $up"
    echo "/usr/bin/minasera starts"
  fi
  cleanup_package
  echo "package removed again"
}

for s in "${stages[@]}"; do
  case $s in
    sanitizers) run_sanitizers ;;
    fuzz) run_fuzz ;;
    web) run_web ;;
    package) run_package ;;
  esac
done
