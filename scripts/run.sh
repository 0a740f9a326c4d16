#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and runs it on the current display. Checks the display first, then installs
# what building and running need (and nothing for the tests).
set -euo pipefail
cd "$(dirname "$0")/.."

usable_display() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    return 0
  fi
  [ -n "${DISPLAY:-}" ] || return 1
  # xdpyinfo comes with the set-up; before it, trust DISPLAY.
  if command -v xdpyinfo >/dev/null 2>&1; then
    xdpyinfo >/dev/null 2>&1
  fi
}

if ! usable_display; then
  echo "No display: set DISPLAY to a running X server (or WAYLAND_DISPLAY) and run again." >&2
  echo "Without a screen, try: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi

bash scripts/setup.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFE_TESTS=OFF
cmake --build build-run -j "$(nproc)" --target life
exec build-run/zhizn "$@"
