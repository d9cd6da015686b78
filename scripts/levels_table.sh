#!/usr/bin/env bash
# The table of every level in docs/levels.md, as rookery-solve prints it
# (`--table`): writes it into the page, or with --check only compares and
# fails when the page's table is not what the solver says today. The test
# command runs the check, so a change of the levels or of the solver's search
# comes with its table.
#
#   bash scripts/levels_table.sh            # rewrite the table
#   bash scripts/levels_table.sh --check    # compare only
# ROOKERY_SOLVE names the solver (default build/release/tools/solve/rookery-solve).
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT_DIR"
SOLVE="${ROOKERY_SOLVE:-$ROOT_DIR/build/release/tools/solve/rookery-solve}"
PAGE=docs/levels.md

mapfile -t levels < <(ls content/levels/*.txt | sort -V)
# Its rows only: the closing line of counts and seconds differs run to run.
table="$("$SOLVE" --table "${levels[@]}" 2>/dev/null)" || {
  echo "rookery-solve --table failed: a level is not won" >&2
  exit 1
}
table="$(grep '^|' <<<"$table")"
# The page with its table (the run of lines from "| level |" on) replaced.
written="$(awk -v table="$table" '
  /^\| level \|/ && !done { print table; skipping = 1; done = 1; next }
  skipping && /^\|/ { next }
  { skipping = 0; print }' "$PAGE")"

if [[ "${1:-}" == "--check" ]]; then
  if ! diff -u "$PAGE" <(printf '%s\n' "$written") >&2; then
    echo "$PAGE: the table of the levels is not what rookery-solve prints; run: bash scripts/levels_table.sh" >&2
    exit 1
  fi
  exit 0
fi
printf '%s\n' "$written" >"$PAGE"
