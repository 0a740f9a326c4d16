#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end check of the real program on a private X server: draws a 2 x 2 block and a lone
# cell with real pointer clicks, clicks "Далее", and reads the screen back: the block must stay
# green and the lone cell's square must turn dark blue. Then the system clipboard both ways: the
# block selected and copied in the program is read with xclip, and an RLE pattern put on the
# clipboard with xclip is pasted in the program, checked on the screen and copied back.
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

xclip_pid=""

cleanup() {
  [ -n "$xclip_pid" ] && kill "$xclip_pid" 2>/dev/null || true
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

# The X server picks a free display itself and writes its number to descriptor 3 only once it
# accepts connections (-displayfd), so nothing is tried before it is ready. -noreset keeps it as it
# is when its last client leaves: without it the first client to disconnect (xdpyinfo, xdotool)
# makes the server reset, and a client that connects during the reset is turned away.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 600); do
  grep -qx '[0-9][0-9]*' "$work/display" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended before it accepted connections"
  sleep 0.1
done
grep -qx '[0-9][0-9]*' "$work/display" || fail "Xvfb did not accept connections within 60 s"
display=$(cat "$work/display")
export DISPLAY=":$display"
xdpyinfo >/dev/null 2>&1 || fail "no connection to the X server on $DISPLAY"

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
# Takes screenshot NAME until every square given as "column row #colour" shows its colour, for up
# to 30 s, since a busy machine may paint late; fails naming the first square that never did.
expect_squares() {
  local name=$1 what=$2 probe column row colour
  shift 2
  for _ in $(seq 60); do
    sleep 0.3
    shot "$name"
    for probe in "$@"; do
      read -r column row colour <<<"$probe"
      # shellcheck disable=SC2046
      [ "$(pixel "$name" $(square "$column" "$row"))" = "$colour" ] || continue 2
    done
    return 0
  done
  fail "after $what, square $column $row is not $colour"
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
green="#3FE500"
blue="#004080"
expect_squares drawn "drawing" "10 10 $green" "30 20 $green"

# "Далее": the button's middle, 792 + 76 and 16 + 24 in the client area below the menu bar.
click_at $((X + 868)) $((board_top + 40))
expect_squares stepped "a step" "30 20 $blue" "51 43 $green" \
  "10 10 $green" "11 10 $green" "10 11 $green" "11 11 $green"
# The clipboard. Ctrl+A chooses the selection tool (selecting the whole board), Escape drops the
# selection, a drag over the block selects it, and Ctrl+C puts it on the clipboard as RLE.
# expect_clipboard WHAT TEXT: waits until the clipboard holds TEXT.
expect_clipboard() {
  local copied=""
  for _ in $(seq 20); do
    copied=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ "$copied" = "$2" ] && return 0
    sleep 0.2
  done
  fail "after $1 the clipboard holds '$copied'"
}
xdotool key ctrl+a Escape
# shellcheck disable=SC2046
xdotool mousemove $(square 9 9) mousedown 1 mousemove $(square 10 10) mousemove $(square 12 12) mouseup 1
sleep 0.2
xdotool key ctrl+c
expect_clipboard "Ctrl+C on the block" $'x = 2, y = 2, rule = B3/S23\n2o$2o!'
# A lightweight spaceship as a web page gives it, pasted with its box's corner at square (20, 60).
printf '#N LWSS\n#C from a web page\nx = 5, y = 4, rule = B3/S23\nbo2bo$o4b$o3bo$4o!\n' \
  >"$work/lwss.rle"
xclip -selection clipboard -i -quiet "$work/lwss.rle" >/dev/null 2>&1 &
xclip_pid=$!
sleep 0.3
xdotool key ctrl+v
sleep 0.2
# shellcheck disable=SC2046
xdotool mousemove $(square 20 60)
sleep 0.2
# shellcheck disable=SC2046
click_at $(square 20 60)
expect_squares pasted "a paste" "21 60 $green" "24 60 $green" "20 61 $green" "20 62 $green" \
  "24 62 $green" "20 63 $green" "21 63 $green" "22 63 $green" "23 63 $green" "22 60 $blue"
xdotool key ctrl+c  # the pasted box is the selection now
expect_clipboard "Ctrl+C on the pasted pattern" $'x = 5, y = 4, rule = B3/S23\nbo2bo$o$o3bo$4o!'
xclip_pid=""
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
