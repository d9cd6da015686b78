#!/usr/bin/env bash
# Installs what Rookery needs to build, test and play on Debian 12.
# Safe to run again: it only installs what is missing. As root it installs the
# missing packages itself; otherwise it prints the one command to run and fails.
set -euo pipefail

# Debian packages, one place for the whole project. Add new ones here.
PACKAGES=(
  # toolchain
  build-essential cmake ninja-build clang clang-format
  # libFuzzer and the sanitizer runtimes for clang (only recommended by clang)
  libclang-rt-14-dev
  # libraries
  libgtest-dev libgmock-dev libbenchmark-dev libglm-dev nlohmann-json3-dev libcli11-dev
  libglfw3-dev libopenal-dev libstb-dev libgles-dev libegl-dev libgl1-mesa-dri zlib1g-dev
  # the Debian package (cpack finds the programs with file, their libraries with dpkg-shlibdeps)
  # and its checks (AppStream metainfo, the menu entry, Debian's policy)
  file dpkg-dev appstream desktop-file-utils lintian
  # headless desktop runs and screenshots
  xvfb xauth xdotool fonts-noto-cjk imagemagick
  # web build, its local server and the browser tests (Debian's Node 18 is enough;
  # a newer node already on the PATH is used instead)
  emscripten python3 chromium nodejs npm
)

# Packages whose job is already done by a command from elsewhere (for example
# NodeSource's nodejs ships its own npm, which conflicts with Debian's).
declare -A PROVIDED_BY_COMMAND=([npm]=npm [nodejs]=node)

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

is_installed() {
  local package="$1"
  local command="${PROVIDED_BY_COMMAND[$package]:-}"
  if [[ -n "$command" ]] && command -v "$command" >/dev/null 2>&1; then
    return 0
  fi
  [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" == "installed" ]]
}

missing_packages() {
  local package
  for package in "${PACKAGES[@]}"; do
    is_installed "$package" || echo "$package"
  done
}

install_debian_packages() {
  local missing
  mapfile -t missing < <(missing_packages)
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  if ((EUID != 0)); then
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# npm packages live next to the code that uses them: every folder with a
# package.json under frontends/ gets its node_modules from its lock file.
# Browsers are never downloaded: the browser tests drive Debian's chromium.
npm_up_to_date() {
  local dir="$1" stamp="$1/node_modules/.package-lock.json"
  [[ -f "$stamp" && ! "$dir/package.json" -nt "$stamp" ]] &&
    [[ ! -f "$dir/package-lock.json" || ! "$dir/package-lock.json" -nt "$stamp" ]]
}

node_new_enough() {
  local major
  major="$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)"
  ((major >= 18)) && return 0
  echo "Node.js 18 or newer is needed for the browser tests; $(command -v node) is $(node --version)." >&2
  return 1
}

install_npm_packages() {
  node_new_enough || return 1
  export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
  local manifest dir
  while IFS= read -r manifest; do
    dir="$(dirname "$manifest")"
    npm_up_to_date "$dir" && continue
    echo "npm packages for ${dir#"$ROOT_DIR"/}"
    if [[ -f "$dir/package-lock.json" ]]; then
      (cd "$dir" && npm ci --no-audit --no-fund)
    else
      (cd "$dir" && npm install --no-audit --no-fund)
    fi
  done < <(find "$ROOT_DIR/frontends" -name package.json -not -path '*/node_modules/*' 2>/dev/null)
}

install_debian_packages
install_npm_packages
