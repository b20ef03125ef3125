#!/usr/bin/env bash
# Sets up, builds and runs the city on its demo content, headless. Extra arguments go to `city`.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCITY_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target city
"$BUILD_DIR/city" --content content "$@"
