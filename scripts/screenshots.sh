#!/usr/bin/env bash
# Renders the main window with 東京(羽田) chosen to docs/images/table.png and
# docs/images/graph.png (offscreen, no display needed).
#   bash scripts/screenshots.sh [BUILD_DIR]     default: build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -d "$build" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target render_screens
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p docs/images
QT_QPA_PLATFORM=offscreen "$build/tests/gui/render_screens" docs/images
echo "wrote docs/images/table.png docs/images/graph.png"
