#!/usr/bin/env bash
# Builds the fuzz targets (clang: libFuzzer, ASan, UBSan; only the libraries and the targets)
# and runs every target at once. Fails when a target finds a crash, a leak, undefined
# behaviour or a hang; the input that did it is kept as <build>/artifacts/<target>-crash-...
# and the end of the target's log is printed.
#
#   scripts/fuzz.sh [SECONDS]   fuzzes each target for SECONDS (default 60) on its corpus.
#       A target's corpus grows in <build>/corpus/<target>; fuzz/corpus/<target> holds the
#       seeds (copy a finding there, or turn it into a test, once it is mended).
#   scripts/fuzz.sh --check     a short run, the same on every run: each target replays its
#       seeds, then tries the inputs its seeds lead to from random seed 1 (RUNS inputs
#       counting the seeds, a table below). A failure prints the command that finds it
#       again (its first folder emptied first).
#       The build is unoptimised, which compiles in less than half the time.
#
# FUZZ_BUILD_DIR (default build-fuzz, or build-fuzz-check for --check) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."

MODE=fuzz
if [ "${1:-}" = "--check" ]; then MODE=check; shift; fi
SECONDS_EACH="${1:-60}"
if [ "$MODE" = check ]; then
  BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz-check}"
  FLAGS="-O0 -gline-tables-only"
else
  BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
  FLAGS="-O1 -gline-tables-only"
fi
# Inputs tried by --check: a camera file goes through every configuration class in each of
# its modes, by far the slowest target.
declare -A CHECK_RUNS=([camera_config]=40)
CHECK_RUNS_DEFAULT=300

CITY_FUZZ_TOOLS=1 ./scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCITY_FUZZ=ON -DCITY_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="$FLAGS" >/dev/null
targets=()
for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$BUILD_DIR/artifacts"
LIMITS=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)

# Runs `fuzz_<target> ARGS...` for every target at once, each logging to
# <build>/fuzz-<target>-<stage>.log; prints one line per target and fails if any failed.
run_all() {
  local stage="$1"
  shift
  local pids=() commands=() t i failed=0
  for t in "${targets[@]}"; do
    commands+=("$BUILD_DIR/fuzz/fuzz_$t ${LIMITS[*]} $("$@" "$t")")
    ${commands[-1]} -artifact_prefix="$BUILD_DIR/artifacts/$t-" >"$BUILD_DIR/fuzz-$t-$stage.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    if wait "${pids[$i]}"; then
      echo "fuzz: $t: $stage: no finding in $(grep -o 'stat::number_of_executed_units: [0-9]*' \
        "$BUILD_DIR/fuzz-$t-$stage.log" | grep -o '[0-9]*$' || echo '?') runs"
    else
      failed=1
      echo "fuzz: $t: $stage FAILED; the end of its log:" >&2
      tail -n 60 "$BUILD_DIR/fuzz-$t-$stage.log" >&2
      echo "fuzz: $t: $stage FAILED; again with: ${commands[$i]}" >&2
    fi
  done
  return "$failed"
}

fuzz_args() {
  mkdir -p "$BUILD_DIR/corpus/$1"
  echo "-max_total_time=$SECONDS_EACH $BUILD_DIR/corpus/$1 fuzz/corpus/$1"
}
replay_args() { echo "-runs=0 fuzz/corpus/$1"; }
# A fresh, empty folder first: libFuzzer adds what it finds to the first folder, and an empty
# one makes every run begin the same way.
bounded_args() {
  rm -rf "$BUILD_DIR/check-corpus/$1"
  mkdir -p "$BUILD_DIR/check-corpus/$1"
  echo "-seed=1 -runs=${CHECK_RUNS[$1]:-$CHECK_RUNS_DEFAULT} $BUILD_DIR/check-corpus/$1 fuzz/corpus/$1"
}

if [ "$MODE" = check ]; then
  run_all replay replay_args
  run_all bounded bounded_args
else
  run_all fuzz fuzz_args
fi
