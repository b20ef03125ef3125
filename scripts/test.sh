#!/usr/bin/env bash
# Sets up, builds and runs every test. BUILD_DIR and CITY_SANITIZE may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
SAN="${CITY_SANITIZE:-OFF}"
JOBS="$(nproc)"
cmake -S . -B "$BUILD_DIR" -DCITY_SANITIZE="$SAN" -DCITY_BENCH="${CITY_BENCH:-ON}" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
