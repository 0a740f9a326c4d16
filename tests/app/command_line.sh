#!/usr/bin/env bash
# The program's command line: --help and --version answer without a display; a wrong option
# and a second file are refused with status 1 before any window is shown.
#   command_line.sh PATH/TO/zhizn VERSION
set -euo pipefail

program=${1:?usage: command_line.sh PATH/TO/zhizn VERSION}
version=${2:?usage: command_line.sh PATH/TO/zhizn VERSION}
failed=0
fail() { echo "command_line: $*" >&2; failed=1; }

# Without any display: DISPLAY, WAYLAND_DISPLAY and the platform choice are all removed.
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

for option in --version -v; do
  out=$(bare "$option" 2>&1) || fail "$option ended with status $?"
  [ "$out" = "zhizn $version" ] || fail "$option printed '$out'"
done
for option in --help -h; do
  out=$(bare "$option" 2>&1) || fail "$option ended with status $?"
  grep -q "^Usage: .*zhizn \[options\] \[FILE\]" <<<"$out" || fail "$option printed no usage line: $out"
  grep -q -- "--version" <<<"$out" || fail "$option does not list --version"
done

# Refusals: the platform is offscreen, so a refusal that came too late would show a window
# and hang instead (the timeout ends it with status 124).
for args in "--no-such-option" "one.cls two.cls"; do
  status=0
  # shellcheck disable=SC2086
  err=$(QT_QPA_PLATFORM=offscreen timeout 20 "$program" $args 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 1 ] || fail "'$args' ended with status $status, not 1"
  [ -n "$err" ] || fail "'$args' printed no message"
done

[ "$failed" -eq 0 ] && echo "command_line: passed"
exit "$failed"
