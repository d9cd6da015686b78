#!/usr/bin/env bash
# The desktop game played by real key events under Xvfb, at two window sizes:
# Escape opens the in-level menu, the arrows choose its language button and
# Enter presses it, Escape closes the menu, a tap of an arrow moves the knight
# and Z takes it back, taps of the arrows win level 1 and Enter
# dismisses its tutorial panel. The saved progress tells what happened. At the
# second size the player has given "up" the key I, which the run presses
# instead of Up. GLFW takes the shipped gamepad mappings and refuses a broken
# file, named in a warning (the GLFW cases of the frontends tests, which need
# a display).
# Then the window as a desktop citizen: Alt+Enter makes it full screen and a
# second launch brings it to the front; closed (SIGTERM) and started again it
# opens full screen, and F11 gives back the window it had, whose place is kept
# in the config folder.
#
#   bash frontends/desktop/tests/run.sh      # needs xvfb-run and xdotool
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
BUILD_DIR="${ROOKERY_BUILD_DIR:-$ROOT_DIR/build/release}"
GAME="$BUILD_DIR/frontends/desktop/rookery"

if [[ "${1:-}" == "--window" ]]; then
  geometry() { xdotool getwindowgeometry "$1" | sed -n 's/ *Geometry: //p'; }
  start() {
    "$GAME" >>"$XDG_DATA_HOME/game.log" 2>&1 &
    game=$!
    window="$(xdotool search --sync --name '^Rookery$' | head -n 1)"
    sleep 3
  }
  start
  trap 'kill "$game" 2>/dev/null || true' EXIT
  xdotool windowsize --sync "$window" 500 900
  xdotool windowfocus --sync "$window"
  xdotool key alt+Return; sleep 1
  echo "full screen: $(geometry "$window")"
  echo "second launch: $("$GAME" 2>&1)"
  kill -TERM "$game"; wait "$game"
  start
  echo "started again: $(geometry "$window")"
  xdotool windowfocus --sync "$window"
  xdotool key F11; sleep 1
  echo "after F11: $(geometry "$window")"
  kill -TERM "$game"; wait "$game"
  exit 0
fi

if [[ "${1:-}" == "--inside" ]]; then
  size="$2"
  "$GAME" >"$XDG_DATA_HOME/game.log" 2>&1 &
  game=$!
  trap 'kill "$game" 2>/dev/null || true' EXIT
  window="$(xdotool search --sync --name '^Rookery$' | head -n 1)"
  xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}"
  xdotool windowfocus --sync "$window"
  press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep "${2:-0.4}"; }
  # A tap: the press and its release come together, within one frame.
  tap() { xdotool key "$1"; sleep "${2:-0.4}"; }
  sleep 4                     # the start-up scene opens level 1
  press Escape 1              # the menu
  press Down; press Down      # from "level select" past "skins" to the language
  press Return 1
  press Escape 1              # the menu closes, the arrows are the knight's again
  up="${3:-Up}"
  tap "$up" 1.5; tap z 1      # a move and its undo: the knight back at the start
  for key in "$up" Right Down Left; do tap "$key" 1.5; done
  sleep 4                     # the win, then its tutorial panel
  press Return 3
  exit 0
fi

for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "desktop keyboard test: $tool is missing (scripts/deps.sh)"; exit 1; }
done
[[ -x "$GAME" ]] || { echo "desktop keyboard test: build $GAME first"; exit 1; }

failed=0
tests="$BUILD_DIR/tests/frontends_tests"
if [[ -x "$tests" ]]; then
  seen="$(xvfb-run -a "$tests" --gtest_filter='GamepadMappingsInGlfw.*' 2>&1)" || true
  if grep -q '\[  PASSED  \] 2 tests' <<<"$seen" && ! grep -q 'SKIPPED' <<<"$seen"; then
    echo "desktop gamepad mappings test: passed"
  else
    echo "desktop gamepad mappings test: FAILED"; echo "$seen"; failed=1
  fi
fi

for size in 540x960 1080x1920; do
  data="$(mktemp -d)"
  up=Up
  if [[ "$size" == 1080x1920 ]]; then
    up=i
    mkdir -p "$data/rookery"
    echo '{"keyUp": "I"}' >"$data/rookery/preferences.json"
  fi
  XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data/config" \
    xvfb-run -a -s "-screen 0 1200x2000x24" bash "$0" --inside "$size" "$up"
  prefs="$data/rookery/preferences.json"
  if python3 - "$prefs" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
wanted = {"languageName": "ft", "level": 2, "isSkip1": 1}
wrong = {k: prefs.get(k) for k, v in wanted.items() if prefs.get(k) != v}
sys.exit(f"saved {wrong}, wanted {wanted}" if wrong else 0)
PY
  then
    echo "desktop keyboard test at $size (up: $up): passed"
  else
    echo "desktop keyboard test at $size: FAILED"; cat "$data/game.log"; failed=1
  fi
  rm -rf "$data"
done

data="$(mktemp -d)"
config="$(mktemp -d)"
seen="$(XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$config" \
  xvfb-run -a -s "-screen 0 1200x2000x24" bash "$0" --window 2>&1)"
expected="full screen: 1200x2000
second launch: Rookery is already running: its window is brought to the front.
started again: 1200x2000
after F11: 500x900"
kept="$(python3 -c 'import json, sys; w = json.load(open(sys.argv[1])); print(w["width"], w["height"], w["fullScreen"])' \
  "$config/rookery/window.json" 2>&1)"
if [[ "$seen" == "$expected" && "$kept" == "500 900 0" ]]; then
  echo "desktop window test: passed"
else
  echo "desktop window test: FAILED"
  echo "$seen"
  echo "kept: $kept"
  cat "$data/game.log"
  failed=1
fi
rm -rf "$data" "$config"
exit "$failed"
