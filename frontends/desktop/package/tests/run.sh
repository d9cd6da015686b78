#!/usr/bin/env bash
# The Debian package as the software centres and Debian see it: builds it
# (the `package` presets), then checks what it holds. The metainfo passes
# `appstreamcli validate --pedantic`, the menu entry `desktop-file-validate`,
# the package `lintian` (no error or warning); the icon is there as SVG and as
# PNG at every hicolor size, at that size; every screenshot the metainfo names
# is packaged, a PNG of the size it states, 16:9 and at least 1248x702, with a
# caption; the manual page names every option and file that --help names.
#
#   bash frontends/desktop/package/tests/run.sh
# ROOKERY_PACKAGE_BUILD_DIR chooses the build folder (default build/package),
# ROOKERY_JOBS the build's parallel jobs (default: every core).
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)"
BUILD_DIR="${ROOKERY_PACKAGE_BUILD_DIR:-$ROOT_DIR/build/package}"
APP_ID=io.github.rookery.rookery
cd "$ROOT_DIR"

for tool in appstreamcli desktop-file-validate lintian dpkg-deb identify python3; do
  command -v "$tool" >/dev/null || { echo "package test: $tool is missing (scripts/deps.sh)"; exit 1; }
done

echo "package test: building the package in $BUILD_DIR"
cmake --preset package -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" --parallel "${ROOKERY_JOBS:-$(nproc)}" >/dev/null
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
deb="$(ls "$BUILD_DIR"/rookery_*_amd64.deb)"

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
share="$tree/usr/share"
failed=0
fail() {
  echo "package test: $*"
  failed=1
}

# appstreamcli says "Validation was successful." even with infos; any line
# naming an issue (E:, W:, I:, P:) is a failure.
metainfo="$share/metainfo/$APP_ID.metainfo.xml"
report="$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)" || true
echo "$report"
if grep -qE '^[EWIP]: ' <<<"$report" || ! grep -q 'Validation was successful' <<<"$report"; then
  fail "appstreamcli validate --pedantic --no-net is not clean"
fi
desktop-file-validate "$share/applications/$APP_ID.desktop" || fail "desktop-file-validate failed"
lintian --fail-on error,warning "$deb" || fail "lintian is not clean"

[[ -s "$share/icons/hicolor/scalable/apps/$APP_ID.svg" ]] || fail "no scalable (SVG) icon"
for size in 16 24 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  if [[ ! -f "$icon" ]]; then
    fail "no ${size}x${size} icon"
  elif [[ "$(identify -format '%m %wx%h' "$icon")" != "PNG ${size}x${size}" ]]; then
    fail "the ${size}x${size} icon is $(identify -format '%m %wx%h' "$icon")"
  fi
done
# The manual page names every option of --help and every file it lists.
manual="$(zcat "$share/man/man6/rookery.6.gz" | sed 's/\\-/-/g')"
help="$("$tree/usr/games/rookery" --help)"
for word in $(grep -oE -- '--[a-z-]+|[a-z]+\.json|rookery-reminder-' <<<"$help" | sort -u); do
  grep -qF -- "$word" <<<"$manual" || fail "the manual page does not name $word (rookery --help does)"
done

# The screenshots the metainfo names, each by the file name of its address.
python3 - "$metainfo" "$share/rookery/screenshots" <<'PY' || failed=1
import os, subprocess, sys, xml.etree.ElementTree as ET
metainfo, folder = sys.argv[1], sys.argv[2]
shots = ET.parse(metainfo).getroot().findall("screenshots/screenshot")
problems = []
if not 3 <= len(shots) <= 6:
    problems.append(f"{len(shots)} screenshots, wanted 3 to 6")
for shot in shots:
    image = shot.find("image")
    name = os.path.basename(image.text)
    if not (shot.findtext("caption") or "").strip():
        problems.append(f"{name}: no caption")
    path = os.path.join(folder, name)
    if not os.path.isfile(path):
        problems.append(f"{name}: not packaged in {folder}")
        continue
    kind, width, height = subprocess.check_output(
        ["identify", "-format", "%m %w %h", path], text=True).split()
    width, height = int(width), int(height)
    stated = (int(image.get("width", 0)), int(image.get("height", 0)))
    if kind != "PNG" or (width, height) != stated:
        problems.append(f"{name}: {kind} {width}x{height}, the metainfo says {stated}")
    if width * 9 != height * 16 or width < 1248:
        problems.append(f"{name}: {width}x{height} is not 16:9 at 1248x702 or more")
for problem in problems:
    print("package test:", problem)
sys.exit(1 if problems else 0)
PY

if ((failed == 0)); then
  echo "package test: passed ($(basename "$deb"))"
fi
exit "$failed"
