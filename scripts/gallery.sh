#!/usr/bin/env bash
# Renders a fixed set of the game's screens offscreen at three shapes (390x844
# at pixel ratio 2, 1080x1920, 1920x1080) into build/gallery/, with an
# index.html contact sheet: the start-up scene, chosen levels before and while
# aiming, a defeat, a win, every panel and host dialog, level select (top and
# scrolled), skin select and the finale.
#
#   bash scripts/gallery.sh                 # every screen
#   bash scripts/gallery.sh --only menu     # one screen, at the three shapes
# ROOKERY_GALLERY_BUILD_DIR chooses the build folder (default build/release).
set -uo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT_DIR"
BUILD_DIR="${ROOKERY_GALLERY_BUILD_DIR:-$ROOT_DIR/build/release}"

cmake --preset release -B "$BUILD_DIR" >/dev/null &&
  cmake --build "$BUILD_DIR" --target gallery --parallel 8 >/dev/null ||
  exit 1
OUT="$ROOT_DIR/build/gallery"
# One process a shape, side by side; the sound device is not needed.
STATUS=0
PIDS=()
for shape in phone portrait landscape; do
  "$BUILD_DIR/frontends/gallery" "$OUT" --content "$ROOT_DIR/content" --shape "$shape" "$@" \
    >"$OUT.$shape.log" 2>&1 &
  PIDS+=("$!")
done
for pid in "${PIDS[@]}"; do wait "$pid" || STATUS=1; done
if ((STATUS != 0)); then
  grep -h '^gallery:' "$OUT".*.log
  exit 1
fi
echo "gallery: $OUT/index.html"
