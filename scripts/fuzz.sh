#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang in build-fuzz and runs each for the given number of
# seconds (default 60) on a copy of its starting inputs, so the folders they come from stay small:
# the pattern fuzzer starts from the test fixtures and the pattern library, the integer fuzzer
# from fuzz/corpus.
# Fails when a target finds a crash; the crashing input is left in the work folder it names.
# The targets run under a memory limit: an input that makes the program take more than 1 GB, or
# ask for more than 256 MB at once, counts as a fault (libFuzzer's -rss_limit_mb and
# -malloc_limit_mb). The pattern fuzzer also makes single allocations of each load fail.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=build-fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLIFE_FUZZ=ON -DLIFE_WINDOWS=OFF -DLIFE_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target pattern_fuzzer integer_fuzzer

work=$(mktemp -d "${TMPDIR:-/tmp}/life-fuzz.XXXXXX")
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in pattern integer; do
  mkdir -p "$work/$target"
  if [ "$target" = pattern ]; then
    for input in tests/fixtures/good/* tests/fixtures/bad/* data/patterns/*.rle; do
      cp "$input" "$work/$target/$(basename "$(dirname "$input")")-$(basename "$input")"
    done
  else
    cp fuzz/corpus/"$target"/* "$work/$target/"
  fi
  echo "== ${target}_fuzzer for $seconds s (work folder $work/$target)"
  (cd "$work" && "$OLDPWD/$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" \
     -rss_limit_mb=1024 -malloc_limit_mb=256 \
     -print_final_stats=1 "$work/$target" 2>&1 | grep -E '^#[0-9]+ +DONE|^stat::number_of_executed_units|ERROR|crash-' || true)
  if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* >/dev/null 2>&1; then
    echo "${target}_fuzzer found a fault; input kept in $work" >&2
    exit 1
  fi
done
rm -rf "$work"
