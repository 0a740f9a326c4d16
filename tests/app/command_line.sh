#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line through the real start-up: --help and --version answer without a
# display, usage errors are refused with status 1 and one line before any display is reached, and
# the file argument (after "--" too, and with a name that is not UTF-8) is opened by the program,
# never read as an option, with a failure to open it reported on standard error.
#   command_line.sh PATH/TO/zhizn VERSION
set -euo pipefail

program=${1:?usage: command_line.sh PATH/TO/zhizn VERSION}
version=${2:?usage: command_line.sh PATH/TO/zhizn VERSION}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "command_line: $*" >&2; failed=1; }

# Without any display: DISPLAY, WAYLAND_DISPLAY and the platform choice are all removed.
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

for option in --version -v; do
  out=$(bare "$option" 2>&1) || fail "$option ended with status $?"
  [ "$(head -1 <<<"$out")" = "zhizn $version" ] || fail "$option printed '$out'"
  grep -q "^Лицензия GPLv3+: GNU GPL версии 3 или более поздней" <<<"$out" ||
    fail "$option printed no licence notice: $out"
  grep -q "^Copyright (C) " <<<"$out" || fail "$option printed no copyright line: $out"
done
for option in --help -h; do
  out=$(bare "$option" 2>&1) || fail "$option ended with status $?"
  grep -q "^Использование: zhizn \[параметры\] \[--\] \[ФАЙЛ\]$" <<<"$out" ||
    fail "$option printed no usage line: $out"
  grep -q -- "--version" <<<"$out" || fail "$option does not list --version"
done

# Usage errors, without a display: status 1 and exactly one line on standard error, nothing on
# standard output (a program that reached for the display would abort with status 134).
while IFS='|' read -r args expected; do
  status=0
  # shellcheck disable=SC2086
  bare $args >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "'$args' ended with status $status, not 1"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$args' printed not one line: $(cat "$work/err")"
  grep -qF "$expected" "$work/err" || fail "'$args' printed '$(cat "$work/err")'"
  [ ! -s "$work/out" ] || fail "'$args' printed on standard output"
done <<'CASES'
-x|zhizn: неизвестный параметр «-x»
--no-such-option a.cls|zhizn: неизвестный параметр «--no-such-option»
one.cls two.cls|zhizn: можно открыть только один файл узора, а указано 2
-- -reverse -x|zhizn: можно открыть только один файл узора, а указано 2
-platform|zhizn: параметру «-platform» нужно значение
CASES

# A start that needs the window, without any display or with one that does not answer: one line in
# the program's words on standard error and status 1, not the toolkit's abort (status 134).
printf 'x' >"$work/start.cls"
for setting in "" "DISPLAY=:9999"; do
  status=0
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $setting "$program" "$work/start.cls" \
    >"$work/out" 2>"$work/err" || status=$?
  case_name="start with '${setting:-no display}'"
  [ "$status" -eq 1 ] || fail "$case_name ended with status $status, not 1"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$case_name printed not one line: $(cat "$work/err")"
  grep -qx "zhizn: не удалось открыть дисплей: .*" "$work/err" ||
    fail "$case_name printed '$(cat "$work/err")'"
done

# The file argument at start-up, on the offscreen platform: the program names the file and says
# why it could not be opened on standard error (and then waits in its error box, so it is ended
# here once the line is out). Files with content the program refuses show that they were read.
mkdir "$work/folder" "$work/files"
mkfifo "$work/files/fifo"
printf 'x' >"$work/files/-reverse"
printf 'x' >"$work/files/$(printf 'name\377\376')"
long=$(printf 'n%.0s' $(seq 300))
expect_reason() {  # expect_reason REASON ARGUMENT...: the line "zhizn: NAME: REASON"
  local reason=$1 name=${*: -1}
  shift
  rm -f "$work/err"
  (cd "$work/files" && QT_QPA_PLATFORM=offscreen exec "$program" "$@" 2>"$work/err" >/dev/null) &
  local pid=$!
  pids+=("$pid")
  local wanted
  wanted=$(printf 'zhizn: %s: %s' "$name" "$reason")
  for _ in $(seq 200); do
    LC_ALL=C grep -qxF "$wanted" "$work/err" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  LC_ALL=C grep -qxF "$wanted" "$work/err" 2>/dev/null ||
    fail "'$*' did not print '$wanted' but '$(cat "$work/err" 2>/dev/null)'"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
expect_reason "Invalid numeric input" -- -reverse
expect_reason "Invalid numeric input" "$(printf 'name\377\376')"
expect_reason "File not found" -- --missing
expect_reason "File not found" "$(printf 'gone\377')"
expect_reason "File access denied" "$work/folder"
expect_reason "File access denied" fifo
expect_reason "Invalid filename" "$long"

[ "$failed" -eq 0 ] && echo "command_line: passed"
exit "$failed"
