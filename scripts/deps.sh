#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: when all are
# present it only checks, and `apt-get update` runs only if something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang-14 libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libbullet-dev
  libgl1-mesa-dri libegl1 libegl-mesa0 libgles2 libgles-dev
  nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev
  libglm-dev zlib1g-dev libstb-dev fonts-dejavu-core librsvg2-bin
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "deps: installing ${missing[*]}" >&2
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
