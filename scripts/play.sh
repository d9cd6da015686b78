#!/usr/bin/env bash
# Builds Rookery in release mode and starts the game.
# Arguments are passed on to the program.
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT_DIR"

bash scripts/deps.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc)"

DESKTOP="build/release/frontends/desktop/rookery"
RUNNER="build/release/tools/run/rookery-run"
DEMO_SCENE="1"

if [[ -x "$DESKTOP" ]]; then
  exec "$DESKTOP" "$@"
fi
if [[ -x "$RUNNER" ]]; then
  echo "The desktop game is not part of this build; running the headless runner" \
    "on scene \"$DEMO_SCENE\" instead and printing its trace."
  exec "$RUNNER" "$DEMO_SCENE" "$@"
fi
echo "Neither $DESKTOP nor $RUNNER was built." >&2
exit 1
