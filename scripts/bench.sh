#!/usr/bin/env bash
# Builds the release benchmarks and prints a short table of what players feel:
# a frame of every level scene, a planning pass, a level build and the solver
# (median and worst over the levels in content/levels) and a save write, each
# against its budget as a ratio; the contact pass as the board grows; and, where
# GL ES and a virtual display (xvfb-run) are present, the drawn frame at
# 1080 x 1920 (standing, and while the hero slides about) beside a clear-only
# frame, what a frame draws, and the desktop
# game's start to first frame and peak memory on level 92 beside a trivial GL ES
# window. Nothing
# fails on a slow machine; the figures are to read.
#
#   bash scripts/bench.sh                 # the tables (full output in <build>/bench.log)
#   bash scripts/bench.sh --benchmark_filter=Save   # options go to game_bench
# ROOKERY_BENCH_BUILD_DIR chooses the build folder (default build/release).
set -uo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT_DIR"
BUILD_DIR="${ROOKERY_BENCH_BUILD_DIR:-$ROOT_DIR/build/release}"

cmake --preset release -B "$BUILD_DIR" >/dev/null &&
  cmake --build "$BUILD_DIR" --target game_bench engine_bench --parallel "$(nproc)" >/dev/null ||
  exit 1
# The drawing figures need the GL programs; without them those lines are left out.
cmake --build "$BUILD_DIR" --target snapshot rookery reference_window --parallel "$(nproc)" \
  >/dev/null 2>&1

LOG="$BUILD_DIR/bench.log"
"$BUILD_DIR/bench/game_bench" --summary "$@" >"$LOG" 2>&1 || {
  tail -20 "$LOG"
  exit 1
}
sed -n '/levels in content\/levels$/,$p' "$LOG"

echo
echo "contact pass, one trigger per ten objects (goal at 4,000: 0.15 ms); a board standing"
echo "still, and every trigger moving in every frame"
"$BUILD_DIR/bench/engine_bench" --benchmark_filter=Contacts 2>/dev/null | grep '^BM_'

SNAPSHOT="$BUILD_DIR/frontends/snapshot"
if [[ -x "$SNAPSHOT" ]]; then
  echo
  echo "drawn frame at 1080x1920, offscreen (goal: played, median 8 ms or less; 2.5x a clear-only frame)"
  LEVEL="$("$SNAPSHOT" /dev/null --size 1080x1920 --scene 92 --frames 40 --bench 60 2>/dev/null)"
  PLAYED="$("$SNAPSHOT" /dev/null --size 1080x1920 --scene 92 --frames 40 --bench 400 --play 2>/dev/null)"
  CLEAR="$("$SNAPSHOT" /dev/null --size 1080x1920 --empty --bench 60 2>/dev/null)"
  echo "  level 92: $LEVEL"
  echo "  level 92 played (the hero sliding every 50 frames): $PLAYED"
  echo "  clear only: $CLEAR"
  # The medians' ratios to the clear-only frame's.
  median() { sed -n 's|^frame [0-9.]* / \([0-9.]*\) / .*|\1|p' <<<"$1"; }
  awk -v l="$(median "$LEVEL")" -v p="$(median "$PLAYED")" -v c="$(median "$CLEAR")" \
    'BEGIN { if (c > 0) printf "  level 92 / clear only, medians: %.2f, played %.2f (goal 2.5 or less); played %.2f ms (goal 8 or less)\n", l / c, p / c, p }'
fi

GAME="$BUILD_DIR/frontends/desktop/rookery"
REFERENCE="$BUILD_DIR/frontends/desktop/reference_window"
if [[ -x "$GAME" && -x "$REFERENCE" ]] && command -v xvfb-run >/dev/null; then
  echo
  echo "desktop start to first frame and peak memory, five runs in one Xvfb after one not counted (min / median / max)"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$ROOT_DIR/scripts/start_and_memory.sh" \
    "$GAME" "$REFERENCE" "$ROOT_DIR/content"
fi
