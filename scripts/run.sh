#!/usr/bin/env bash
# Builds the program and runs it on the current display. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target life

usable_display() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    return 0
  fi
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

if ! usable_display; then
  echo "No display: set DISPLAY to a running X server (or WAYLAND_DISPLAY) and run again." >&2
  echo "Without a screen, try: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
exec build/life
