#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite, twice: a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer
# build. Installs what is missing first. Fails on any failing test or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test

jobs=$(nproc)

# Builds a tree and fails on any warning in its output (the compiler's, or a build tool's).
build() {
  cmake --build "$1" -j "$jobs" 2>&1 | tee "$1/build-output.txt"
  if grep -qE "warning:|QStandardPaths" "$1/build-output.txt"; then
    echo "the build of $1 printed warnings:"
    grep -E "warning:|QStandardPaths" "$1/build-output.txt"
    exit 1
  fi
}

echo "== layout of the C++ files"
bash scripts/format.sh --check

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
build build
ctest --test-dir build --output-on-failure -j "$jobs"
# The end-to-end check is registered only where the X tools exist; set-up installs them, so its
# absence here means a broken set-up, not a reason to skip it.
registered=$(ctest --test-dir build -N)
for test in e2e desktop_files; do
  grep -q " $test$" <<<"$registered" || { echo "the test $test is not registered"; exit 1; }
done

echo "== the Debian packages, checked by lintian"
bash scripts/package.sh
lintian -EvIL +pedantic --fail-on error,warning,info,pedantic,experimental build-package/zhizn_*.changes
echo "== the same packages from a clone in another folder, umask, locale, time zone and clock"
bash scripts/reproducible.sh build-package

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Line tables only (-g1): the sanitizers' reports name functions, files and lines, and the
# build compiles about a fifth faster and links far smaller objects than with full debug data.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLIFE_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
build build-asan
ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzers, about 60 s each"
bash scripts/fuzz.sh 60
