#!/usr/bin/env bash
# Builds Rookery in release mode and starts the game.
#
#   bash scripts/play.sh [OPTIONS]      # the desktop window; options go to the game
#   bash scripts/play.sh --web [--port N]
#                                       # the web game: built, served on 127.0.0.1
#   xvfb-run -a bash scripts/play.sh --screenshot out.png --frames 120
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT_DIR"

if [[ "${1:-}" == "--web" ]]; then
  shift
  bash scripts/deps.sh
  cmake --preset web >/dev/null
  cmake --build --preset web --target rookery_site --parallel "$(nproc)"
  exec python3 frontends/web/serve.py build/web/frontends/web/site "$@"
fi

# The window needs a display; say so at once instead of after the build.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && " $* " != *" --help "* &&
  " $* " != *" --version "* ]]; then
  echo "No display to open the game's window on: run 'bash scripts/play.sh --web' and open" \
    "the address it prints in a browser instead." >&2
  exit 1
fi

bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target rookery --parallel "$(nproc)"
exec build/release/frontends/desktop/rookery "$@"
