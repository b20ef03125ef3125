#!/usr/bin/env bash
# Builds the fuzz targets (clang: libFuzzer, ASan, UBSan; only the libraries and the targets)
# and runs every target at once, each for SECONDS (default 60) on its corpus. Fails when a
# target finds a crash, a leak, undefined behaviour or a hang; the input that did it is kept
# as <build>/artifacts/<target>-crash-... and the end of the target's log is printed.
#   scripts/fuzz.sh [SECONDS]        FUZZ_BUILD_DIR (default build-fuzz) may be set.
# A target's corpus grows in <build>/corpus/<target>; fuzz/corpus/<target> holds the seeds
# (copy a finding there, or turn it into a test, once it is mended).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
CITY_FUZZ_TOOLS=1 ./scripts/setup.sh

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCITY_FUZZ=ON -DCITY_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" >/dev/null
targets=()
for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$BUILD_DIR/artifacts"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$BUILD_DIR/corpus/$t"
  "$BUILD_DIR/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD_DIR/artifacts/$t-" "$BUILD_DIR/corpus/$t" "fuzz/corpus/$t" \
    >"$BUILD_DIR/fuzz-$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz: $t: no finding in ${SECONDS_EACH} s ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$BUILD_DIR/fuzz-$t.log" | grep -o '[0-9]*$' || echo '?') runs)"
  else
    failed=1
    echo "fuzz: $t FAILED; the end of its log:" >&2
    tail -n 60 "$BUILD_DIR/fuzz-$t.log" >&2
  fi
done
exit "$failed"
