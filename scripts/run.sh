#!/usr/bin/env bash
# Sets up, builds and runs the city on its demo content, headless. Extra arguments go to `city`.
# Without a window or a scene named, a finger plays through the menu into the city (--play).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
# Built in batches of sources, as the test script builds, so the two share one build folder.
cmake -S . -B "$BUILD_DIR" -DCITY_BENCH=OFF -DCITY_UNITY="${CITY_UNITY:-ON}" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target city
play=--play
for a in "$@"; do
  case "$a" in --window | --scene) play= ;; esac
done
"$BUILD_DIR/city" --content content $play "$@"
