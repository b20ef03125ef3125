#!/usr/bin/env bash
# Installs the Debian packages the build needs; only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build mold
  nlohmann-json3-dev libglm-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev libpng-dev zlib1g-dev
  libsdl2-dev libgl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libstb-dev fonts-dejavu-core
  xvfb xauth
)
# The fuzz targets (scripts/fuzz.sh) need clang and its libFuzzer runtime.
if [ "${CITY_FUZZ_TOOLS:-0}" = "1" ]; then PACKAGES+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
