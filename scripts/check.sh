#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quick check between edits: builds the normal tree (build/) and runs its tests. Arguments
# go to ctest, e.g. `bash scripts/check.sh -R windows` for the window tests only. Installs
# nothing and builds neither the sanitizer tree nor the fuzzers: run scripts/test.sh before
# landing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
