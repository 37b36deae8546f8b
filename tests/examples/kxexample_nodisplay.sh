#!/usr/bin/env bash
# Without a display the example program says why on stderr and exits with status 1.
# Usage: kxexample_nodisplay.sh <kxexample>
set -u
home=$(mktemp -d /tmp/kxexample_nodisplay_XXXXXX)
trap 'rm -rf "$home"' EXIT
program=$(realpath "$1")
(cd "$home" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" "$program") >"$home/out" 2>"$home/err"
status=$?
[ "$status" -eq 1 ] || { echo "FAILED: exit status $status, expected 1"; cat "$home/err"; exit 1; }
grep -q "kxexample: cannot open the window: no display" "$home/err" || { echo "FAILED: no reason on stderr"; cat "$home/err"; exit 1; }
echo "passed"
