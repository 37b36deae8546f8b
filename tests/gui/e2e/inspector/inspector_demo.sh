#!/bin/sh
# Drives the inspector demo with xdotool on the test display: picks the row "First" in the list,
# types 42 into the inspector's count field and presses Return; then checks that the object's
# count became 42. Waits only for the lines the program prints. Usage: inspector_demo.sh <demo>
set -u
demo="$1"
command -v xdotool > /dev/null || { echo "no xdotool"; exit 77; }
out=$(mktemp)
trap 'rm -f "$out"; kill "$pid" 2>/dev/null' EXIT
"$demo" > "$out" 2>&1 &
pid=$!

# Waits (up to 10 s) until the program has printed a line matching the pattern.
expect() {
  for _ in $(seq 200); do
    grep -q "$1" "$out" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "missing line: $1"; cat "$out"; exit 1
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

expect "^ready$"
win=$(xdotool search --name kxInspectorDemo | head -n 1)
[ -n "$win" ] || { echo "no window"; exit 1; }
expect "^row First "
set -- $(grep "^row First " "$out" | head -n 1)
click "$3" "$4"
expect "^editor "
set -- $(grep "^editor " "$out" | head -n 1)
click "$2" "$3"
xdotool key --window "$win" End BackSpace BackSpace BackSpace
xdotool type --window "$win" "42"
# The field may commit before Return arrives, and the program then ends: the window may be gone.
xdotool key --window "$win" Return 2>/dev/null || true
expect "^count First 42$"
wait "$pid"
echo "inspector demo: the typed count reached the object"
