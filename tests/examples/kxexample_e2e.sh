#!/usr/bin/env bash
# Drives the example program on the test display with xdotool, as a person would: open the menu
# and pick an item, open the dialog from the menu and accept it with Return, open it from its
# button and refuse it with Escape, then quit with Ctrl+Q; a second run quits through the menu.
# Checks the look taken from the settings file, the program's log and its exit status.
# Usage: kxexample_e2e.sh <kxexample>. Exit 77 (skipped) when xdotool is missing.
set -u

command -v xdotool >/dev/null || { echo "xdotool is not installed: skipped"; exit 77; }
program=$(realpath "$1")
[ -n "${DISPLAY:-}" ] || { echo "no display: run under xvfb-run"; exit 1; }

home=$(mktemp -d /tmp/kxexample_e2e_XXXXXX)
trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/.kxexample1"
printf '@app/gui\ntheme=Windows 10\ndecorator=kestrix3d\napp/gui@\n' >"$home/.kxexample1/kxexample.ini"
log=$home/log

fail() {
  echo "FAILED: $*"
  echo "---- the program's log ----"
  grep -v '^kxog' "$log"
  exit 1
}

# Waits up to ten seconds for a line of the log.
expect() {
  for _ in $(seq 200); do
    grep -qF -- "$1" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  grep -qF -- "$1" "$log" || fail "no line \"$1\""
}

# Waits for the program to end; fails unless its status is the one given.
expect_exit() {
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  wait "$pid"
  status=$?
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

start() {
  : >"$log"
  (cd "$home" && HOME=$home exec "$program") >"$log" 2>&1 &
  pid=$!
  expect "first frame"
  window=$(xdotool search --sync --onlyvisible --name "^Kestrix example$" | head -1)
  [ -n "$window" ] || fail "no window titled \"Kestrix example\""
  xdotool windowfocus --sync "$window"
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Another test's window may have taken the focus meanwhile: keys go to ours.
key() {
  xdotool windowfocus --sync "$window"
  xdotool key "$1"
}

# The menu button lies at (180, 20, 100, 30); its menu opens at (180, 52), 22 pixels a row:
# "Say hello", "Open dialog", a 5-pixel separator, "Quit".
open_menu() {
  click 230 35
  expect "menu open"
}

start
expect 'look "Windows 10" with decorator kx3DDecorator'
open_menu
click 220 63
expect 'menu item "Say hello"'
expect "hello"
open_menu
click 220 85
expect "dialog open"
key Return
expect "dialog answered 1"
click 90 35
expect "dialog open"
key Escape
expect "dialog answered 0"
key ctrl+q
expect_exit 0
expect "exit 0"

start
open_menu
click 220 112
expect 'menu item "Quit"'
expect_exit 0
expect "exit 0"
echo "passed"
