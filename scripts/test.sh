#!/usr/bin/env bash
# Sets up, builds and runs every test. BUILD_DIR, BUILD_TYPE (Release, Debug...), CITY_SANITIZE,
# CITY_BENCH, CITY_WARNINGS_AS_ERRORS, CITY_UNITY and CITY_TEST_SHARDS may be set. A build from nothing compiles
# the sources in batches (CITY_UNITY, on by default here), a fraction of the time file by file.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
SAN="${CITY_SANITIZE:-OFF}"
JOBS="$(nproc)"
TYPE=()
if [ -n "${BUILD_TYPE:-}" ]; then TYPE=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE"); fi
# Ninja keeps links in a pool of their own (see CMakeLists.txt); a build folder made before
# keeps its generator.
GEN=()
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then GEN=(-G Ninja); fi
cmake "${GEN[@]}" -S . -B "$BUILD_DIR" -DCITY_SANITIZE="$SAN" -DCITY_BENCH="${CITY_BENCH:-ON}" \
  -DCITY_WARNINGS_AS_ERRORS="${CITY_WARNINGS_AS_ERRORS:-ON}" -DCITY_UNITY="${CITY_UNITY:-ON}" \
  -DCITY_TEST_SHARDS="${CITY_TEST_SHARDS:-0}" \
  "${TYPE[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
