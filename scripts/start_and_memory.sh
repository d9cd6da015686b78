#!/usr/bin/env bash
# Inside one X display (scripts/bench.sh starts it under xvfb-run): five runs
# each, taken in turn after a round that is not counted, of the desktop game on
# level 92 played for 5 s (arrow keys sent by xdotool, where installed), the
# same with a sound device (OpenAL's output to nowhere, where the machine may
# have none: the sound's voices and clips are then counted too), the
# trivial GL ES window (GLFW's default GLX context, and an EGL one as the game
# makes), the same EGL window drawing one lit mesh (what a software driver's
# shader compiler costs any 3D program), then the start to first frame and the
# peak memory of each as min / median / max, each of the game's starts beside the trivial windows' of the same round
# (the goal: 1.3 times the EGL window's or less in every round), the game's peak
# beside the lit mesh window's (the goal: 10 MiB more or less) and what the
# memory of each was made of at the end of its last run, the game's own part
# item by item.
#
#   start_and_memory.sh GAME REFERENCE_WINDOW CONTENT_DIR
set -uo pipefail
GAME="$1" REFERENCE="$2" CONTENT="$3"
RUNS=5
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export ROOKERY_REPORT_STARTUP=1 XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config"

# Arrow keys to the game's window, round the four directions, while it runs.
play() {
  command -v xdotool >/dev/null || return 0
  local window
  window="$(xdotool search --sync --onlyvisible --name '^Rookery$' 2>/dev/null | head -1)"
  [[ -n "$window" ]] || return 0
  xdotool windowfocus "$window" 2>/dev/null
  for _ in $(seq 4); do
    for key in Right Up Left Down; do
      xdotool key --window "$window" "$key" 2>/dev/null || return 0
      sleep 0.25
    done
  done
}

# One run: its first-frame line (if any) into NAME.start, its peak memory in KiB into NAME.peak.
run() {
  local name="$1"
  shift
  /usr/bin/time -f "%M" -o "$WORK/peak" "$@" >"$WORK/out" 2>/dev/null
  cp "$WORK/out" "$WORK/$name.out"
  sed -n 's/^first frame after \([0-9.]*\) ms.*/\1/p' "$WORK/out" >>"$WORK/$name.start"
  cat "$WORK/peak" | tail -1 >>"$WORK/$name.peak"
}

# A round first that is not counted: each program then starts with the files it
# reads (its libraries, the driver's shader cache, the content) in memory, as
# the others of its round do; else the first program of the first round alone
# starts cold.
for round in $(seq 0 "$RUNS"); do
  if [[ "$round" == 1 ]]; then
    for name in game sound reference mesh egl; do rm -f "$WORK/$name.start" "$WORK/$name.peak"; done
  fi
  play &
  run game timeout -s INT 5 "$GAME" --content "$CONTENT" --scene 92 --stats
  wait
  # The same with a sound device, where this machine may have none: OpenAL's
  # output that plays to nowhere, so that the sound's memory is counted too.
  play &
  ALSOFT_DRIVERS=null run sound timeout -s INT 5 "$GAME" --content "$CONTENT" --scene 92 --stats
  wait
  run reference "$REFERENCE" --frames 120
  run mesh "$REFERENCE" --frames 120 --mesh --egl --stats
  run egl "$REFERENCE" --frames 120 --egl
done

# min / median / max of a file of numbers, divided by $2
spread() {
  sort -n "$1" | awk -v d="$2" '{v[NR] = $1 / d} END {
    if (NR == 0) { print "-"; exit }
    printf "%.1f / %.1f / %.1f", v[1], v[int((NR + 1) / 2)], v[NR] }'
}
median() { sort -n "$1" | awk '{v[NR] = $1} END { if (NR) print v[int((NR + 1) / 2)] }'; }

printf '  %-34s %-24s %s\n' "" "start to first frame ms" "peak memory MiB"
printf '  %-34s %-24s %s\n' "game, level 92" "$(spread "$WORK/game.start" 1)" "$(spread "$WORK/game.peak" 1024)"
printf '  %-34s %-24s %s\n' "game, level 92, with a sound device" "$(spread "$WORK/sound.start" 1)" \
  "$(spread "$WORK/sound.peak" 1024)"
printf '  %-34s %-24s %s\n' "trivial GL ES window" "$(spread "$WORK/reference.start" 1)" \
  "$(spread "$WORK/reference.peak" 1024)"
printf '  %-34s %-24s %s\n' "trivial window, EGL context" "$(spread "$WORK/egl.start" 1)" \
  "$(spread "$WORK/egl.peak" 1024)"
printf '  %-34s %-24s %s\n' "EGL window drawing one lit mesh" "$(spread "$WORK/mesh.start" 1)" \
  "$(spread "$WORK/mesh.peak" 1024)"
awk -v g="$(median "$WORK/game.start")" -v r="$(median "$WORK/reference.start")" \
  'BEGIN { if (r > 0) printf "  start, game / trivial window, medians: %.2f\n", g / r }'
# Each round's game start beside the trivial window's of the same round: with
# GLFW's default context ($2 = reference), and with an EGL one as the game makes
# (the goal: every round 1.3 or less).
rounds() {
  paste -d ' ' "$WORK/game.start" "$WORK/$1.start" | awk -v label="$2" -v goal="$3" '
    { r = $1 / $2; text = text sprintf(" %.2f", r); if (r > worst) worst = r }
    END { if (NR) printf "  start, game / %s, each round:%s (worst %.2f%s)\n", label, text, worst, goal }'
}
rounds reference "trivial window" ""
rounds egl "trivial EGL window" "; goal 1.3 or less"
awk -v g="$(median "$WORK/game.peak")" -v t="$(median "$WORK/mesh.peak")" \
  'BEGIN { if (t > 0) printf "  peak memory, game - lit mesh window, medians: %+.1f MiB (the game'"'"'s own share; goal +10 MiB or less)\n", (g - t) / 1024 }'
awk -v g="$(median "$WORK/sound.peak")" -v t="$(median "$WORK/mesh.peak")" \
  'BEGIN { if (t > 0) printf "  peak memory, game with a sound device - lit mesh window, medians: %+.1f MiB\n", (g - t) / 1024 }'
# What each was made of at the end of its last run (their --stats lines, see
# frontends/desktop/MemoryReport.h), and the game's own part item by item.
numbers() { sed -n 's/.*memory: //p' "$WORK/$1.out" | tail -1 | grep -o '[0-9.]\+'; }
echo "  at the end of the last run            game  lit mesh window  game's own part"
paste -d ' ' <(numbers game) <(numbers mesh) | awk '
  BEGIN { split("resident MiB|peak resident MiB|anonymous MiB|mapped files MiB|" \
                "shared with the X server MiB|heap in use MiB|heap held MiB|malloc arenas|" \
                "GL buffers and textures MiB", name, "|") }
  { printf "  %-34s %7.1f %16.1f %+16.1f\n", name[NR], $1, $2, $1 - $2 }'
