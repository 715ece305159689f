#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those that are missing.
# Idempotent and non-interactive; safe to run on every build.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-declarative-dev libgl-dev
  libboost-context-dev
  libmupdf-dev mupdf-tools
  libharfbuzz-dev libfreetype-dev libjbig2dec0-dev libopenjp2-7-dev libjpeg-dev
  libmujs-dev libgumbo-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xauth openbox x11-utils
  openssl strace
  clang-format-14
)
if [ "${1:-}" = "--sanitize" ] || [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# libFuzzer builds need clang 16: older clang lacks what std::source_location is built on.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
