#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, clang with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each one for a bounded time.
#
#   bash scripts/fuzz.sh                # 15 s per target (what CI runs)
#   bash scripts/fuzz.sh 900            # 15 minutes per target
#   bash scripts/fuzz.sh 600 scene      # chosen targets only: scene prefs script level notifications soak
#
# Seeds come from fuzz/corpus/<target>/ (small, committed) and, for the scene
# and level targets, from the game's own content files. What the fuzzer finds
# grows a working corpus in <build>/corpus/<target>/, kept between runs. A crash
# leaves its input in <build>/findings/<target>/ and makes the script fail;
# replay one with: <build>/fuzz/<target>_fuzz <build>/findings/<target>/crash-...
# ROOKERY_FUZZ_BUILD_DIR chooses the build folder (default build/fuzz).
# ROOKERY_FUZZ_SEED=N makes a run repeatable: libFuzzer starts from seed N and
# each target stops after a fixed number of inputs (RUNS below), so two runs of
# one revision try the same inputs on any machine; the seconds still bound it.
# The test command uses this, so its verdict never depends on luck; long runs
# without a seed explore.
# ROOKERY_FUZZ_KEEP_GOING=N runs N fuzzing processes per target that record
# each crash and carry on (for long runs); the script still fails at the end.
#
# The target "soak" is the long soak under the same sanitizers: rookery-soak,
# built here, plays each seed of SOAK_SEEDS (or ROOKERY_SOAK_SEEDS) in a
# process of its own, ROOKERY_SOAK_FRAMES frames each (default SOAK_FRAMES);
# the seconds do not bound it, the frames do, so its verdict is the same on
# every run of a revision. A failure prints the line that replays its launch.
#   ROOKERY_SOAK_FRAMES=5000000 bash scripts/fuzz.sh 0 soak   # five million frames a seed
# The target "long-soak" (not run by default: it takes about an hour) plays
# three other seeds, LONG_SOAK_SEEDS, five million frames each, the same way.
#   bash scripts/fuzz.sh 0 long-soak
set -uo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT_DIR"

SECONDS_PER_TARGET="${1:-15}"
shift || true
TARGETS=("$@")
((${#TARGETS[@]} > 0)) || TARGETS=(scene prefs script level notifications soak)
BUILD_DIR="${ROOKERY_FUZZ_BUILD_DIR:-$ROOT_DIR/build/fuzz}"

# Extra read-only seed folders per target, beside fuzz/corpus/<target>.
declare -A CONTENT_SEEDS=([scene]="content/scenes content/templates" [level]="content/levels")
# The readers of files take inputs up to a megabyte (deep nesting needs room);
# runner scripts stay small.
declare -A MAX_LEN=([scene]=1048576 [level]=1048576 [prefs]=1048576 [notifications]=1048576)
# Inputs per target in a repeatable run: about ten seconds' worth here.
declare -A RUNS=([scene]=10000 [level]=20000 [prefs]=100000 [script]=200000 [notifications]=60000)

# The seeds of the soak: the one that once found a removal reaching freed
# objects on a restart, and three more.
SOAK_SEEDS=(8675309 271828 161803 141421)
read -r -a SOAK_SEEDS <<<"${ROOKERY_SOAK_SEEDS:-${SOAK_SEEDS[*]}}"
SOAK_FRAMES="${ROOKERY_SOAK_FRAMES:-2000000}"
LONG_SOAK_SEEDS=(314159 577215 662607)
LONG_SOAK_FRAMES=5000000

BUILD_TARGETS=()
for target in "${TARGETS[@]}"; do
  [[ -f "fuzz/${target}_fuzz.cpp" ]] && BUILD_TARGETS+=("${target}_fuzz")
  [[ "$target" == soak || "$target" == long-soak ]] && BUILD_TARGETS+=(rookery-soak)
done
cmake --preset fuzz -B "$BUILD_DIR" >/dev/null &&
  cmake --build "$BUILD_DIR" --target "${BUILD_TARGETS[@]}" --parallel "$(nproc)" || exit 1

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# Every seed at once, each in its own process. Each soak plays all of its
# frames, so the sanitizers see them all: a failure of the soak's own checks
# of the game (a model that differs, a stalled input) ends only its episode and
# is listed with its replay line, a memory or undefined-behaviour fault (the
# sanitizers' own exit status, 86) with the sanitizer's report; either fails
# the stage.
# run_soak FRAMES SEED...
run_soak() {
  local binary="$BUILD_DIR/tools/soak/rookery-soak" seed failed=0 start=$SECONDS status
  local frames="$1" pids=()
  shift
  local seeds=("$@")
  echo "--- soak: seeds ${seeds[*]}, $frames frames each"
  for seed in "${seeds[@]}"; do
    ASAN_OPTIONS="$ASAN_OPTIONS:exitcode=86" UBSAN_OPTIONS="$UBSAN_OPTIONS:exitcode=86" \
      "$binary" --seed "$seed" --frames "$frames" --failures 1000000 \
      >"$BUILD_DIR/soak-$seed.log" 2>&1 &
    pids+=($!)
  done
  local i log
  for i in "${!pids[@]}"; do
    seed="${seeds[$i]}"
    log="$BUILD_DIR/soak-$seed.log"
    wait "${pids[$i]}"
    status=$?
    grep -m1 -E '^soak: [0-9]+ frames' "$log" | cut -c1-100
    if ((status == 1)); then
      failed=1
      echo "FAILED: soak seed $seed, checks of the game (log $log): $(grep -c '^FAILED' "$log"), e.g."
      grep -m6 -E '^FAILED|^  replay:' "$log" | cut -c1-160 | sed 's/^/      /'
    elif ((status != 0)); then
      failed=1
      echo "FAILED: soak seed $seed (log $log):"
      grep -A 30 -E '^==[0-9]+==ERROR|runtime error' "$log" | head -40
    fi
  done
  echo "    $((frames * ${#seeds[@]})) frames in $((SECONDS - start)) s"
  return "$failed"
}

run_target() {
  [[ "$1" == soak ]] && {
    run_soak "$SOAK_FRAMES" "${SOAK_SEEDS[@]}"
    return
  }
  [[ "$1" == long-soak ]] && {
    run_soak "$LONG_SOAK_FRAMES" "${LONG_SOAK_SEEDS[@]}"
    return
  }
  local target="$1" binary="$BUILD_DIR/fuzz/${1}_fuzz"
  if [[ ! -f "fuzz/${target}_fuzz.cpp" ]]; then
    echo "--- $target: no such fuzz target; skipped"
    return 0
  fi
  local work="$BUILD_DIR/corpus/$target" findings="$BUILD_DIR/findings/$target"
  local log="$BUILD_DIR/fuzz-$target.log" seeds=("fuzz/corpus/$target") dir
  mkdir -p "$work" "$findings"
  touch "$log.start"
  for dir in ${CONTENT_SEEDS[$target]:-}; do
    [[ -d "$dir" ]] && seeds+=("$dir")
  done
  local options=(-max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048
    -max_len="${MAX_LEN[$target]:-8192}" -artifact_prefix="$findings/" -print_final_stats=1)
  [[ -f "fuzz/$target.dict" ]] && options+=(-dict="fuzz/$target.dict")
  if [[ -n "${ROOKERY_FUZZ_SEED:-}" ]]; then
    options+=(-seed="$ROOKERY_FUZZ_SEED" -runs="${RUNS[$target]:-20000}")
  fi
  if [[ -n "${ROOKERY_FUZZ_KEEP_GOING:-}" ]]; then
    options+=(-fork="$ROOKERY_FUZZ_KEEP_GOING" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  echo "--- $target: ${SECONDS_PER_TARGET} s"
  if "$binary" "${options[@]}" "$work" "${seeds[@]}" >"$log" 2>&1 &&
    [[ -z "$(find "$findings" -newer "$log.start" -type f 2>/dev/null)" ]]; then
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | tail -2
    echo "    corpus: $(find "$work" -type f | wc -l) inputs"
    return 0
  fi
  echo "FAILED: $target (log $log):"
  grep -A 30 -E '^==[0-9]+==ERROR|runtime error|fuzz check failed|deadly signal|timeout' "$log" | head -40
  return 1
}

FAILED=()
for target in "${TARGETS[@]}"; do
  run_target "$target" || FAILED+=("$target")
done
if ((${#FAILED[@]} > 0)); then
  echo "fuzzing found crashes in: ${FAILED[*]}"
  exit 1
fi
echo "fuzzing: no crashes (${TARGETS[*]}, ${SECONDS_PER_TARGET} s each)"
