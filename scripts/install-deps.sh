#!/usr/bin/env bash
# Installs every Debian package the project needs; does nothing when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ binutils clang libclang-rt-14-dev lld pkgconf ccache
  libmimalloc-dev zlib1g-dev libpng-dev libstb-dev libwhereami-dev
  libgtest-dev libbenchmark-dev nlohmann-json3-dev libeigen3-dev
  libopenal-dev libopenal1
  xvfb xauth xdotool xclip x11-apps libglfw3-dev libgl-dev libgl1-mesa-dri
  fonts-dejavu-core fonts-dejavu-extra
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
