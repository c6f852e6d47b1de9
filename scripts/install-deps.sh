#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test. Safe to run again.
# With --plot it also installs what tools/balance-plot.py draws with (not needed to build or test).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core libgif-dev
  libegl1 libgles2 libegl-mesa0 libgl1 libglx-mesa0 libgl1-mesa-dri
)
for arg in "$@"; do
  case "$arg" in
    --plot) PACKAGES+=(python3-matplotlib) ;;
    *) echo "install-deps.sh: unknown option $arg (only --plot)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
