#!/usr/bin/env bash
# Runs every test of Rookery: the formatting check (clang-format over every
# C++ file of the tree), ESLint over the web game's JavaScript, the native
# suites under AddressSanitizer and UndefinedBehaviorSanitizer and in a
# release build, then every extra stage
# (each tests/run.sh under frontends/ or tools/, e.g. the browser tests), then
# a short run of every fuzz target and the long soak under the sanitizers
# (scripts/fuzz.sh: four seeds of two million frames each).
#
#   bash scripts/test.sh            # all presets and stages
#   bash scripts/test.sh release    # only the named presets, then the stages
# ROOKERY_FUZZ_SECONDS sets the seconds per fuzz target (default 15, 0 skips
# the fuzzing and the soak); the fuzzing is repeatable (ROOKERY_FUZZ_SEED,
# default 1), and so is the soak (ROOKERY_SOAK_FRAMES frames a seed).
set -uo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT_DIR"

PRESETS=("$@")
((${#PRESETS[@]} > 0)) || PRESETS=(asan release)
JOBS="$(nproc)"
FAILED=()
PASSED_COUNT=0
FAILED_COUNT=0

bash scripts/deps.sh || exit 1

# Adds the counts of ctest's closing line ("N% tests passed, F tests failed out of T").
count_results() {
  local counts
  counts="$(sed -n 's/.*tests passed, \([0-9]*\) tests* failed out of \([0-9]*\).*/\1 \2/p' "$1")"
  [[ -n "$counts" ]] || return 0
  read -r failed total <<<"$counts"
  FAILED_COUNT=$((FAILED_COUNT + failed))
  PASSED_COUNT=$((PASSED_COUNT + total - failed))
}

run_preset() {
  local preset="$1" log="build/$1/ctest-output.log"
  echo "=== $preset: configure, build, test"
  cmake --preset "$preset" &&
    cmake --build --preset "$preset" --parallel "$JOBS" || return 1
  ctest --preset "$preset" --parallel "$JOBS" 2>&1 | tee "$log"
  local status="${PIPESTATUS[0]}"
  count_results "$log"
  return "$status"
}

run_stage() {
  local script="$1"
  echo "=== stage ${script}"
  ROOKERY_BUILD_DIR="$ROOT_DIR/build/release" ROOKERY_ASAN_BUILD_DIR="$ROOT_DIR/build/asan" \
    bash "$script"
}

# Every C++ file as .clang-format has it; a file that differs fails the stage
# and clang-format names the lines.
check_format() {
  echo "=== stage format"
  find engine game frontends tools tests bench fuzz -path '*/node_modules' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
}

# ESLint over the web game's JavaScript (frontends/web/tests/eslint.config.js;
# scripts/deps.sh installs it from the lock file); a lint error fails the stage.
check_lint() {
  echo "=== stage lint"
  (cd frontends/web/tests && npm run --silent lint)
}

check_format || FAILED+=("stage format")
check_lint || FAILED+=("stage lint")

for preset in "${PRESETS[@]}"; do
  run_preset "$preset" || FAILED+=("preset $preset")
done

while IFS= read -r stage; do
  run_stage "$stage" || FAILED+=("stage $stage")
done < <(find frontends tools -path '*/node_modules' -prune -o -path '*/tests/run.sh' -print 2>/dev/null | sort)

FUZZ_SECONDS="${ROOKERY_FUZZ_SECONDS:-15}"
if ((FUZZ_SECONDS > 0)); then
  echo "=== stage scripts/fuzz.sh ($FUZZ_SECONDS s per target)"
  ROOKERY_FUZZ_SEED="${ROOKERY_FUZZ_SEED:-1}" bash scripts/fuzz.sh "$FUZZ_SECONDS" ||
    FAILED+=("stage scripts/fuzz.sh")
fi

echo "native tests: $PASSED_COUNT passed, $FAILED_COUNT failed"
if ((${#FAILED[@]} > 0)); then
  echo "FAILED: ${FAILED[*]}"
  exit 1
fi
echo "All tests passed (${PRESETS[*]} and extra stages)."
