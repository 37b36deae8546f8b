#!/usr/bin/env bash
# Runs the test programs of a build again and again under load, to find tests that fail now and
# then. Program by program, six copies run at once, each on an Xvfb display and in a folder of its
# own, each starting the program anew for every run (its tests shuffled, a new seed each time),
# while spinning processes keep every processor busy. Unit and OpenGL programs run 50 times per
# copy, whole-program (e2e) programs 10 times. It prints how many runs of each program passed and
# keeps the output of every failed run; it ends with 1 when any run failed.
#
#   scripts/stress.sh [regex]      only the programs whose name matches (default: all)
#
# Environment: KX_BUILD, the build folder (default build/default, built already); KX_STRESS_COPIES
# (6); KX_STRESS_REPEATS (50) and KX_STRESS_E2E_REPEATS (10), the runs per copy; KX_STRESS_BUSY,
# the spinning processes (default: one per processor); KX_STRESS_OUT, where the runs' folders and
# failed outputs go (default $KX_BUILD/stress, emptied first).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KX_BUILD:-build/default}"
copies="${KX_STRESS_COPIES:-6}"
repeats="${KX_STRESS_REPEATS:-50}"
e2e_repeats="${KX_STRESS_E2E_REPEATS:-10}"
busy="${KX_STRESS_BUSY:-$(nproc)}"
out="${KX_STRESS_OUT:-$build/stress}"
match="${1:-.}"
tests="$(cd "$build/tests" && pwd)"

# The programs of a CTest label, each once (the sanitizer build splits some into shards).
programs() {
  ctest --test-dir "$build" -N -L "^$1\$" | sed -n 's/^ *Test *#[0-9]*: *\([^ .]*\).*/\1/p' | sort -u |
    grep -E -- "$match" || true
}

# One copy: the program run anew `runs` times. After each run the copy's file "count" holds the
# runs passed and the runs done, so that a run cut short still tells how far it came.
copy() {
  local program="$1" runs="$2" n="$3" dir="$out/$1.$3" passed=0 i
  mkdir -p "$dir"
  for ((i = 1; i <= runs; i++)); do
    # Each copy looks for a free display from a number of its own: copies starting together
    # would otherwise race for the same one.
    if (cd "$dir" && timeout --kill-after=10 1800 xvfb-run -a -n $((300 + 20 * n)) \
      -s "-screen 0 1280x1024x24" "$tests/$program" --gtest_shuffle) >"$dir/run.log" 2>&1; then
      passed=$((passed + 1))
    else
      mv "$dir/run.log" "$dir/failed.$i.log"
    fi
    echo "$passed $i" >"$dir/count"
  done
}

# All copies of one program at once; prints the program's count.
stress() {
  local program="$1" runs="$2" n pids=() passed=0
  for ((n = 0; n < copies; n++)); do
    copy "$program" "$runs" "$n" &
    pids+=($!)
  done
  wait "${pids[@]}"
  for ((n = 0; n < copies; n++)); do passed=$((passed + $(cut -d' ' -f1 "$out/$program.$n/count"))); done
  echo "$program: $passed of $((copies * runs)) runs passed ($copies copies x $runs)" | tee -a "$out/summary"
}

rm -rf "$out"
mkdir -p "$out"
spinners=()
trap 'if ((${#spinners[@]})); then kill "${spinners[@]}" 2>/dev/null || true; fi' EXIT
for ((b = 0; b < busy; b++)); do
  sh -c 'while :; do :; done' &
  spinners+=($!)
done

for program in $(programs unit) $(programs gl); do stress "$program" "$repeats"; done
for program in $(programs e2e); do stress "$program" "$e2e_repeats"; done

failed=$(find "$out" -name 'failed.*.log' | sort)
if [[ -n "$failed" ]]; then
  echo "failed runs (their output):"
  echo "$failed"
  exit 1
fi
echo "every run passed"
