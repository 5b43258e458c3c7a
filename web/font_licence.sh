#!/bin/sh
# Writes the font's licence agreement, as the font package's copyright file
# holds it (its "License: IPA-1" paragraph, out of Debian's continuation
# form), to a file of its own: the agreement asks for a copy beside every
# copy of the font.
#   sh font_licence.sh /usr/share/doc/fonts-ipafont-gothic/copyright OUT
set -eu
sed -n '/^License: IPA-1$/,/^[A-Za-z-]*:/{/^[A-Za-z-]*:/d;s/^ //;s/^\.$//;p}' "$1" >"$2.tmp"
grep -q 'IPA Font License Agreement v1.0' "$2.tmp" || {
  echo "font_licence.sh: no IPA Font License Agreement in $1" >&2
  rm -f "$2.tmp"
  exit 1
}
mv "$2.tmp" "$2"
