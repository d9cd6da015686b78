#!/usr/bin/env bash
# Renders a fixed set of the game's screens offscreen at three shapes (390x844
# at pixel ratio 2, 1080x1920, 1920x1080) into build/gallery/, with an
# index.html contact sheet: the start-up scene, chosen levels before and while
# aiming, a defeat, a win, every panel and host dialog, level select (top and
# scrolled), skin select and the finale; the larger text and the high-contrast
# look; a few of them as colour-blind players see them.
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

# Colour vision: a few phone pictures as players with protanopia, deuteranopia
# or tritanopia (the full-severity matrices of Machado, Oliveira and Fernandes,
# 2009) and without colour see them, so that what colour tells apart can be
# checked to differ by shape too. Each row of the index shows one picture so.
VISION=(
  "protanopia:0.152286 1.052583 -0.204868 0.114503 0.786281 0.099216 -0.003882 -0.048116 1.051998"
  "deuteranopia:0.367322 0.860646 -0.227968 0.280085 0.672501 0.047413 -0.011820 0.042940 0.968881"
  "tritanopia:1.255528 -0.076749 -0.178779 -0.078411 0.930809 0.147602 0.004733 0.691367 0.303900"
)
ROWS=""
for shot in level10-aim level13 lever-thrown level41 level86 select-results contrast; do
  picture="$OUT/phone-$shot.png"
  [[ -f "$picture" ]] || continue
  ROWS+="<tr><td>$shot</td><td><img src=\"phone-$shot.png\"></td>"
  for vision in "${VISION[@]}"; do
    name="${vision%%:*}"
    convert "$picture" -color-matrix "3x3: ${vision#*:}" "$OUT/phone-$shot-$name.png" || exit 1
    ROWS+="<td><img src=\"phone-$shot-$name.png\"></td>"
  done
  convert "$picture" -colorspace Gray "$OUT/phone-$shot-grey.png" || exit 1
  ROWS+="<td><img src=\"phone-$shot-grey.png\"></td></tr>"
done
if [[ -n "$ROWS" ]]; then
  echo "<h2>colour vision (phone)</h2><table><tr><th></th><th>as drawn</th><th>protanopia</th>" \
    "<th>deuteranopia</th><th>tritanopia</th><th>greyscale</th></tr>$ROWS</table>" >>"$OUT/index.html"
fi
echo "gallery: $OUT/index.html"
