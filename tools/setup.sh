#!/usr/bin/env bash
# Installs the Debian packages a build needs, when any is missing, then configures and builds.
#   tools/setup.sh game   builds the game and its data into build/ (run.sh)
#   tools/setup.sh tests PRESET   also installs the test and benchmark libraries and builds
#                                 everything of PRESET (test.sh)
# Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

set="${1:-game}"
packages=(build-essential cmake pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
          libfontconfig-dev libfreetype-dev libpng-dev zlib1g-dev libmp3lame-dev
          fonts-ipafont-gothic fonts-dejavu-core)
case "$set" in
  game) preset=release ;;  # into build/
  tests) preset="${2:?tools/setup.sh tests PRESET}"
         packages+=(libgtest-dev libgmock-dev libbenchmark-dev libmpg123-dev clang-format) ;;
  *) echo "usage: tools/setup.sh game | tests PRESET" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "$set" = game ]; then
  # A tree configured before (by test.sh) keeps its options: the game's build is then a no-op
  # beside the tests. A new tree leaves out the tests and benchmarks, whose libraries the game
  # does not need.
  [ -f build/CMakeCache.txt ] || cmake --preset "$preset" -DPORUKANE_TESTS=OFF -DPORUKANE_BENCH=OFF >/dev/null
  cmake --build --preset "$preset" --target porukane -j "$(nproc)"
else
  options=(-DPORUKANE_TESTS=ON -DPORUKANE_WERROR=ON)
  [ "$preset" = release ] && options+=(-DPORUKANE_BENCH=ON)
  cmake --preset "$preset" "${options[@]}" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
fi
