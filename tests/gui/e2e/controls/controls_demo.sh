#!/bin/sh
# Drives the controls demo with xdotool on the test display: clicks a button, picks a list row,
# types into the line editor and answers the message box with its Yes button; then checks the
# lines the program printed. Waits only for the lines the program prints. Usage: controls_demo.sh <demo program>
set -u
. "$(dirname "$0")/../demo.sh"
start_demo "$1" kxControlsDemo

click 60 25
expect "^clicked$"
click 60 90          # the second row of the list, 25 pixels each
expect "^selected Beta$"
click 290 64
xdotool type --window "$win" "hello"
xdotool key --window "$win" Return
expect "^typed hello$"
click 250 115        # Ask: the box opens and tells where Yes (left of No) is
expect "^asking "
set -- $(grep "^asking " "$out" | head -n 1)
[ $# -eq 3 ] || { echo "no message box"; cat "$out"; exit 1; }
click "$2" "$3"
expect "^answer 8$"
wait "$pid"
echo "controls demo: all steps answered"
