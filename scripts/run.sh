#!/usr/bin/env bash
# Installs what is needed, builds minasera and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/app/minasera ]; then
  exec build/app/minasera
fi
exec build/tools/table/minasera-table "${@:---help}"
