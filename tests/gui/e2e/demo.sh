# Shared by the demo scripts (sourced): start_demo <program> <window name> runs the program with
# its output in a file, waits for its "ready" line and finds its window in $win. expect waits (up to
# 10 s) for an output line matching a pattern; click clicks at a place inside the window.
command -v xdotool > /dev/null || { echo "no xdotool"; exit 77; }

expect() {
  for _ in $(seq 200); do
    grep -q "$1" "$out" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "missing line: $1"; cat "$out"; exit 1
}

click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

start_demo() {
  out=$(mktemp)
  trap 'rm -f "$out"; kill "$pid" 2>/dev/null' EXIT
  "$1" > "$out" 2>&1 &
  pid=$!
  expect "^ready$"
  win=$(xdotool search --name "$2" | head -n 1)
  [ -n "$win" ] || { echo "no window"; exit 1; }
}
