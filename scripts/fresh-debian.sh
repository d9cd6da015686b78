#!/usr/bin/env bash
# Proves the README's commands the newcomer's way: builds a minimal Debian 12
# root with debootstrap, clones this repository into it and runs, inside it,
# the test command and the play command's screenshot form, then builds the
# Debian package there, installs it, finds it in the AppStream listing and
# starts the installed game. Each
# command's time is printed at the end. Needs root and a few GB under /var/tmp.
#
#   sudo bash scripts/fresh-debian.sh [REVISION]     # default: HEAD
#
# The root reaches the package mirrors exactly as this machine does: its apt
# sources and settings, its extra CA certificates and its npm settings are
# copied in. FRESH_ROOT overrides where the root is kept (default
# /var/tmp/rookery-fresh-debian); an existing root is removed first.
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
REVISION="$(git -C "$ROOT_DIR" rev-parse "${1:-HEAD}")"
FRESH="$(realpath -m "${FRESH_ROOT:-/var/tmp/rookery-fresh-debian}")"
SUITE=bookworm
CLONE=/root/rookery
TIMES=()

if ((EUID != 0)); then
  echo "fresh-debian.sh needs root (debootstrap, chroot and mounts)." >&2
  exit 1
fi

# The first mirror of this machine's Debian sources, in either file format.
debian_mirror() {
  local uri
  uri="$(grep -rhsoE '^URIs:[[:space:]]*[^[:space:]]+' /etc/apt/sources.list.d/*.sources |
    awk '{print $2}' | grep -v security | head -n 1 || true)"
  [[ -n "$uri" ]] || uri="$(grep -hsoE '^deb[[:space:]]+[^[:space:]]+' /etc/apt/sources.list \
    /etc/apt/sources.list.d/*.list | awk '{print $2}' | head -n 1 || true)"
  [[ -n "$uri" ]] || {
    echo "no Debian mirror found in this machine's apt sources" >&2
    exit 1
  }
  echo "$uri"
}

MOUNTS=()
unmount_all() {
  local i
  for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do
    umount -l "${MOUNTS[i]}" 2>/dev/null || true
  done
  MOUNTS=()
}
trap unmount_all EXIT

mount_into_root() {
  mkdir -p "$FRESH/proc" "$FRESH/dev" "$FRESH/dev/shm" "$FRESH/dev/pts"
  mount -t proc proc "$FRESH/proc" && MOUNTS+=("$FRESH/proc")
  # Private, so that the mounts below stay inside the root and never reach this machine's /dev.
  mount --bind /dev "$FRESH/dev" && MOUNTS+=("$FRESH/dev")
  mount --make-private "$FRESH/dev"
  mount -t devpts -o newinstance devpts "$FRESH/dev/pts" && MOUNTS+=("$FRESH/dev/pts")
  mount -t tmpfs -o mode=1777 shm "$FRESH/dev/shm" && MOUNTS+=("$FRESH/dev/shm")
}

# Runs a command line as root inside the fresh root, with a clean environment
# such as a login shell would give, and records its time.
in_root() {
  local label="$1" command="$2" start end
  echo "=== fresh root: $label"
  start="$(date +%s)"
  local status=0
  chroot "$FRESH" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb CI=true /bin/bash -c "$command" || status=$?
  end="$(date +%s)"
  TIMES+=("$(printf '%-58s %5d s  exit %d' "$label" $((end - start)) "$status")")
  return "$status"
}

copy_machine_settings() {
  cp -a /etc/apt/sources.list.d/. "$FRESH/etc/apt/sources.list.d/"
  cp -a /etc/apt/apt.conf.d/. "$FRESH/etc/apt/apt.conf.d/"
  # debootstrap's own sources.list would name the mirror twice.
  rm -f "$FRESH/etc/apt/sources.list"
  if [[ -f /etc/apt/sources.list ]]; then cp -a /etc/apt/sources.list "$FRESH/etc/apt/"; fi
  mkdir -p "$FRESH/usr/local/share/ca-certificates"
  cp -a /usr/local/share/ca-certificates/. "$FRESH/usr/local/share/ca-certificates/"
  if [[ -f /etc/npmrc ]]; then cp -a /etc/npmrc "$FRESH/etc/npmrc"; fi
  cp /etc/resolv.conf "$FRESH/etc/resolv.conf" 2>/dev/null || true
  chroot "$FRESH" update-ca-certificates >/dev/null
}

build_root() {
  command -v debootstrap >/dev/null || {
    apt-get update -q
    apt-get install -y -q --no-install-recommends debootstrap
  }
  # Never remove a root that still has this machine's /dev or /proc mounted in it.
  if grep -q " $FRESH/" /proc/mounts; then
    echo "something is still mounted under $FRESH; unmount it first" >&2
    exit 1
  fi
  rm -rf --one-file-system "$FRESH"
  mkdir -p "$FRESH"
  local start end
  start="$(date +%s)"
  # ca-certificates is part of any real Debian install; minbase leaves it out.
  debootstrap --variant=minbase --include=ca-certificates "$SUITE" "$FRESH" "$(debian_mirror)"
  end="$(date +%s)"
  TIMES+=("$(printf '%-58s %5d s' "debootstrap --variant=minbase $SUITE" $((end - start)))")
  copy_machine_settings
}

clone_repository() {
  git clone -q --no-checkout "$ROOT_DIR" "$FRESH$CLONE"
  git -C "$FRESH$CLONE" checkout -q "$REVISION"
}

report() {
  echo "=== fresh Debian 12 root at $FRESH, revision $REVISION"
  printf '%s\n' "${TIMES[@]}"
}

build_root
clone_repository
mount_into_root
FAILED=0
in_root "CI=true bash .ci/run (bash scripts/test.sh)" "cd $CLONE && bash .ci/run" || FAILED=1
in_root "xvfb-run -a bash scripts/play.sh --screenshot out.png --frames 120" \
  "cd $CLONE && xvfb-run -a bash scripts/play.sh --screenshot /root/play.png --frames 120" ||
  FAILED=1
in_root "cmake --preset package && cmake --build --preset package && cpack --preset package" \
  "cd $CLONE && cmake --preset package && cmake --build --preset package && cpack --preset package" ||
  FAILED=1
in_root "apt-get install ./rookery_*_amd64.deb && rookery --version (no source path in it)" \
  "apt-get install -y -q $CLONE/build/package/rookery_*_amd64.deb && /usr/games/rookery --version &&
   ! grep -q $CLONE /usr/games/rookery" || FAILED=1
# The software centres' listing knows the installed game.
in_root "appstreamcli refresh-cache && appstreamcli search rookery" \
  "appstreamcli refresh-cache --force && appstreamcli search rookery | grep -q 'io.github.rookery.rookery'" ||
  FAILED=1
# Level 1 from the installed content: the clone's content folder is moved away meanwhile.
in_root "xvfb-run -a rookery --scene 1 --screenshot installed.png (installed content)" \
  "cd / && mv $CLONE/content $CLONE/content.away && \
   xvfb-run -a /usr/games/rookery --scene 1 --screenshot /root/installed.png --frames 120; \
   status=\$?; mv $CLONE/content.away $CLONE/content; exit \$status" || FAILED=1
mkdir -p "$ROOT_DIR/build"
cp "$FRESH"/root/*.png "$ROOT_DIR/build/" 2>/dev/null || true
report
exit "$FAILED"
