#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing), fetches the display font,
# then configures and builds the given CMake preset.
#   tools/setup.sh [preset] [build targets...]
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"
shift || true

packages=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libsqlite3-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libbox2d-dev libopenal-dev libfreetype-dev
  librsvg2-bin fonts-nanum fonts-nanum-extra xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

tools/fetch-fonts.sh

cmake --preset "$preset" >/dev/null
if (($#)); then
  cmake --build --preset "$preset" -j "$(nproc)" --target "$@"
else
  cmake --build --preset "$preset" -j "$(nproc)"
fi
