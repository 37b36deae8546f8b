#!/usr/bin/env bash
# Where no window can be opened the example program says why on stderr and exits with status 1:
# without a display, and on a display that gives no OpenGL context (an X server of its own
# started without GLX; that case is skipped when xvfb-run is missing).
# Usage: kxexample_nowindow.sh <kxexample>
set -u
home=$(mktemp -d /tmp/kxexample_nowindow_XXXXXX)
trap 'rm -rf "$home"' EXIT
program=$(realpath "$1")

# Runs the program with the command before it; fails unless it exits 1 naming the reason given.
expect_refusal() {
  reason=$1
  shift
  (cd "$home" && "$@" env HOME="$home" "$program") >"$home/out" 2>"$home/err"
  status=$?
  [ "$status" -eq 1 ] || { echo "FAILED ($reason): exit status $status, expected 1"; cat "$home/err"; exit 1; }
  grep -q "kestrix: $reason" "$home/err" || { echo "FAILED: no reason \"$reason\" on stderr"; cat "$home/err"; exit 1; }
  grep -q "kxexample: cannot open the window" "$home/err" || { echo "FAILED ($reason): no line from the program"; cat "$home/err"; exit 1; }
}

expect_refusal "no display to open a window on" env -u DISPLAY -u WAYLAND_DISPLAY
if command -v xvfb-run >/dev/null; then
  expect_refusal "the display gives no OpenGL compatibility context" xvfb-run -a -s "-screen 0 640x480x24 -extension GLX"
fi
echo "passed"
