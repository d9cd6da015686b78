#!/usr/bin/env bash
# Builds the release benchmarks and prints a short table of what players feel:
# a frame of every level scene, a planning pass, a level build and the solver
# (median and worst over the levels in content/levels) and a save write, each
# against its budget as a ratio. Nothing fails on a slow machine; the figures are to read.
#
#   bash scripts/bench.sh                 # the table (full output in <build>/bench.log)
#   bash scripts/bench.sh --benchmark_filter=Save   # options go to game_bench
# ROOKERY_BENCH_BUILD_DIR chooses the build folder (default build/release).
set -uo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT_DIR"
BUILD_DIR="${ROOKERY_BENCH_BUILD_DIR:-$ROOT_DIR/build/release}"

cmake --preset release -B "$BUILD_DIR" >/dev/null &&
  cmake --build "$BUILD_DIR" --target game_bench engine_bench --parallel "$(nproc)" >/dev/null ||
  exit 1

LOG="$BUILD_DIR/bench.log"
"$BUILD_DIR/bench/game_bench" --summary "$@" >"$LOG" 2>&1 || {
  tail -20 "$LOG"
  exit 1
}
sed -n '/levels in content\/levels$/,$p' "$LOG"
