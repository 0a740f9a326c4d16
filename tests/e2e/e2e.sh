#!/usr/bin/env bash
# End-to-end check of the real program on a private X server: draws a 2 x 2 block and a lone
# cell with real pointer clicks, clicks "Далее", and reads the screen back: the block must stay
# green and the lone cell's square must turn dark blue.
#
#   e2e.sh PATH/TO/zhizn [SCREENSHOT_FOLDER]
#
# Finally it clicks "Выход" and expects the program to end with status 0.
# Screenshots are kept in SCREENSHOT_FOLDER when it is given. Exits non-zero on any failure.
set -euo pipefail

life=${1:?usage: e2e.sh PATH/TO/zhizn [SCREENSHOT_FOLDER]}
shots=${2:-}
work=$(mktemp -d)
xvfb_pid=""
life_pid=""

cleanup() {
  [ -n "$life_pid" ] && kill "$life_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: $*" >&2
  if [ -s "$work/life.log" ]; then
    echo "e2e: the program's output:" >&2
    cat "$work/life.log" >&2
  fi
  if [ -s "$work/xvfb.log" ]; then
    echo "e2e: the X server's output:" >&2
    cat "$work/xvfb.log" >&2
  fi
  exit 1
}

# A display number with no server and no lock file.
display=99
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":${display}"
for _ in $(seq 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY"

# In a sanitizer build the program's exit runs the leak check; libraries of the X session are
# exempt from it (lsan.supp beside this script).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp"
QT_QPA_PLATFORM=xcb "$life" >"$work/life.log" 2>&1 &
life_pid=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --name '^Жизнь$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$life_pid" 2>/dev/null || fail "the program ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT of the client

shot() {
  import -window root "$work/$1.png"
  if [ -n "$shots" ]; then
    mkdir -p "$shots"
    cp "$work/$1.png" "$shots/$1.png"
  fi
}

# The colour at screen pixel (x, y) of a screenshot, as #RRGGBB.
pixel() {
  convert "$work/$1.png" -format "#%[hex:p{$2,$3}]" info:- | cut -c1-7
}

# Image1 lies 8 pixels right of the client's left edge and directly below the menu bar: find the
# menu bar's height from the first row of the board's dark blue in the first square column,
# waiting for the first paint.
board_left=$((X + 8))
first_blue=""
for _ in $(seq 50); do
  shot start
  convert "$work/start.png" -crop "1x120+$((board_left + 3))+${Y}" txt:- >"$work/column.txt"
  first_blue=$( (grep -m1 -i '#004080' "$work/column.txt" || true) | cut -d, -f2 | cut -d: -f1)
  [ -n "$first_blue" ] && break
  sleep 0.2
done
[ -n "$first_blue" ] || fail "no board found on the screen"
board_top=$((Y + first_blue - 1))
[ "$(pixel start "$board_left" "$board_top")" = "#000000" ] || fail "no grid corner at the board's origin"

square() {  # screen position of the middle of square (column, row) at cell size 7
  echo "$((board_left + $1 * 7 + 3)) $((board_top + $2 * 7 + 3))"
}
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.05
  xdotool click 1
  sleep 0.05
}

for cell in "10 10" "11 10" "10 11" "11 11" "30 20"; do
  # shellcheck disable=SC2046
  click_at $(square $cell)
done
# A glider, to be looked at in the screenshots.
for cell in "51 40" "52 41" "50 42" "51 42" "52 42"; do
  # shellcheck disable=SC2046
  click_at $(square $cell)
done
sleep 0.3
shot drawn
green="#3FE500"
blue="#004080"
# shellcheck disable=SC2046
[ "$(pixel drawn $(square 10 10))" = "$green" ] || fail "a drawn square is not green"
# shellcheck disable=SC2046
[ "$(pixel drawn $(square 30 20))" = "$green" ] || fail "the lone cell is not green"

# "Далее": the button's middle, 792 + 76 and 16 + 24 in the client area below the menu bar.
click_at $((X + 868)) $((board_top + 40))
sleep 0.5
shot stepped
for cell in "10 10" "11 10" "10 11" "11 11"; do
  # shellcheck disable=SC2046
  [ "$(pixel stepped $(square $cell))" = "$green" ] || fail "block square $cell is not green after a step"
done
# shellcheck disable=SC2046
[ "$(pixel stepped $(square 30 20))" = "$blue" ] || fail "the lone cell did not die"
# shellcheck disable=SC2046
[ "$(pixel stepped $(square 51 43))" = "$green" ] || fail "the glider did not step"
# "Выход": the program ends at once, without a question.
click_at $((X + 877)) $((board_top + 644))
for _ in $(seq 300); do
  kill -0 "$life_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$life_pid" 2>/dev/null; then
  fail "the program did not end on Выход"
fi
status=0
wait "$life_pid" || status=$?
life_pid=""
[ "$status" -eq 0 ] || { cat "$work/life.log" >&2; fail "the program ended with status $status"; }
echo "e2e: passed (window at $X,$Y, ${WIDTH}x${HEIGHT}; board origin $board_left,$board_top)"
