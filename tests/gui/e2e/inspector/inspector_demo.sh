#!/bin/sh
# Drives the inspector demo with xdotool on the test display: picks the row "First" in the list,
# types 42 into the inspector's count field and presses Return; then checks that the object's
# count became 42. Waits only for the lines the program prints. Usage: inspector_demo.sh <demo>
set -u
. "$(dirname "$0")/../demo.sh"
start_demo "$1" kxInspectorDemo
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
