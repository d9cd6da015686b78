#!/usr/bin/env bash
# The web game's browser tests: builds the `web` preset, serves the site on a
# free port of 127.0.0.1, runs the Playwright tests against Debian's Chromium
# and stops the server. Screenshots of every step go to build/web-artifacts/
# (or $ROOKERY_WEB_ARTIFACTS). Exits non-zero when the build or a test fails.
#
#   bash frontends/web/tests/run.sh                      # the browser tests
#   bash frontends/web/tests/run.sh measure [LEVEL] [N]  # start-up and frame figures instead
#   bash frontends/web/tests/run.sh phone-measure [N]    # a budget phone's first and second visits, memory
#   bash frontends/web/tests/run.sh editor-measure       # the editor's verdict on every level
set -euo pipefail

TESTS_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT_DIR="$(cd "$TESTS_DIR/../../.." && pwd)"
ARTIFACTS="${ROOKERY_WEB_ARTIFACTS:-$ROOT_DIR/build/web-artifacts}"
SITE="$ROOT_DIR/build/web/frontends/web/site"
cd "$ROOT_DIR"

# terser, which the web build runs over the glue.
if [[ ! -d "$ROOT_DIR/frontends/web/node_modules/terser" ]]; then
  (cd "$ROOT_DIR/frontends/web" && npm ci --no-audit --no-fund)
fi
echo "--- web build"
cmake --preset web >/dev/null
cmake --build --preset web --target rookery_site --parallel "$(nproc)"
# The native generator, whose day's levels the web game's must match.
cmake --preset release >/dev/null
cmake --build --preset release --target rookery-levelgen --parallel 4
LEVELGEN="$ROOT_DIR/build/release/tools/levelgen/rookery-levelgen"

if [[ ! -d "$TESTS_DIR/node_modules/playwright-core" || ! -d "$TESTS_DIR/node_modules/axe-core" ]]; then
  (cd "$TESTS_DIR" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
SERVER_LOG="$ARTIFACTS/server.log"
python3 -u "$ROOT_DIR/frontends/web/serve.py" "$SITE" >"$SERVER_LOG" 2>&1 &
SERVER_PID=$!
trap 'kill "$SERVER_PID" 2>/dev/null || true' EXIT

URL=""
for _ in $(seq 50); do
  URL="$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$SERVER_LOG" || true)"
  [[ -n "$URL" ]] && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$URL" ]]; then
  echo "the web server did not start:" >&2
  cat "$SERVER_LOG" >&2
  exit 1
fi

cd "$TESTS_DIR"
if [[ "${1:-}" == "measure" ]]; then
  echo "--- measuring against $URL"
  ROOKERY_URL="$URL" node measure.mjs "${@:2}"
  exit 0
fi
if [[ "${1:-}" == "phone-measure" ]]; then
  echo "--- measuring a budget phone against $URL"
  ROOKERY_URL="$URL" node phone_measure.mjs "${@:2}"
  exit 0
fi
if [[ "${1:-}" == "editor-measure" ]]; then
  echo "--- the editor's verdicts against $URL"
  ROOKERY_URL="$URL" node editor_measure.mjs "${@:2}"
  exit $?
fi
echo "--- browser tests against $URL (screenshots in ${ARTIFACTS#"$ROOT_DIR"/})"
ROOKERY_URL="$URL" ROOKERY_ARTIFACTS="$ARTIFACTS" ROOKERY_SITE="$SITE" ROOKERY_LEVELGEN="$LEVELGEN" \
  node --test --test-reporter=spec \
  browser_test.mjs editor_test.mjs update_test.mjs storage_test.mjs daily_test.mjs font_pages_test.mjs \
  access_test.mjs
