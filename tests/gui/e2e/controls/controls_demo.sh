#!/bin/sh
# Drives the controls demo with xdotool on the test display: clicks a button, picks a list row,
# types into the line editor and answers the message box with its Yes button; then checks the
# lines the program printed. Waits only for the lines the program prints. Usage: controls_demo.sh <demo program>
set -u
demo="$1"
out=$(mktemp)
trap 'rm -f "$out"; kill "$pid" 2>/dev/null' EXIT
"$demo" > "$out" 2>&1 &
pid=$!

# Waits (up to 10 s) until the program has printed the line.
expect() {
  for _ in $(seq 200); do
    grep -qx "$1" "$out" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "missing line: $1"; cat "$out"; exit 1
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

expect ready
win=$(xdotool search --name kxControlsDemo | head -n 1)
[ -n "$win" ] || { echo "no window"; exit 1; }

click 60 25
expect clicked
click 60 90          # the second row of the list, 25 pixels each
expect "selected Beta"
click 290 64
xdotool type --window "$win" "hello"
xdotool key --window "$win" Return
expect "typed hello"
click 250 115        # Ask: the box opens and tells where Yes (left of No) is
for _ in $(seq 200); do grep -q "^asking " "$out" && break; sleep 0.05; done
set -- $(grep "^asking " "$out" | head -n 1)
[ $# -eq 3 ] || { echo "no message box"; cat "$out"; exit 1; }
click "$2" "$3"
expect "answer 8"
wait "$pid"
echo "controls demo: all steps answered"
