#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan, in the asan build), writes their seeds and
# dictionaries and runs every target for a while, as many at once as there are processors:
# fuzz.sh [seconds] [budget]. Each target runs for `seconds` (30), shortened when needed so that
# all of them finish within `budget` seconds of wall time (none: no limit), but never under 10 s:
# a machine with few processors still fuzzes every target in about the same time.
# Each target's output goes to build/fuzz/logs/<target>.log; a target that fails prints its whole
# report and leaves the input that broke it under build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
budget="${2:-0}"
source scripts/ccache-env.sh
cmake --preset fuzz
cmake --build --preset fuzz

# The targets are built in the sanitizer build; what they read and write lives in build/fuzz.
bin=build/asan/fuzz
out=build/fuzz
rm -rf "$out/seeds" "$out/logs"
mkdir -p "$out/logs"
"$bin/write_seeds" "$out/seeds"

fuzz_one() {
  local name="$1"
  local options=()
  if [ -f "$out/seeds/$name.dict" ]; then options+=("-dict=$out/seeds/$name.dict"); fi
  mkdir -p "$out/corpus/$name" "$out/artifacts/$name" "$out/seeds/$name"
  # fuzz/<target>.seeds names sample files (one path a line) to start from besides the written
  # seeds; a missing one fails the target rather than leaving it to fuzz without.
  if [ -f "fuzz/$name.seeds" ]; then
    while read -r seed; do
      if [ ! -f "$seed" ]; then echo "fuzz.sh: $name: seed $seed is missing" >"$out/logs/$name.log"; return 1; fi
      cp "$seed" "$out/seeds/$name/"
    done <"fuzz/$name.seeds"
  fi
  "$bin/$name" "$out/corpus/$name" "$out/seeds/$name" "${options[@]}" \
    -max_total_time="$seconds" -malloc_limit_mb=256 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$name/" >"$out/logs/$name.log" 2>&1
}

# Reports one finished target: the final statistics when it passed, everything when it failed.
report() {
  local name="$1" status="$2"
  if [ "$status" -eq 0 ]; then
    echo "== $name: passed"
    tail -n 12 "$out/logs/$name.log"
  else
    echo "== $name: FAILED (exit $status)"
    cat "$out/logs/$name.log"
    failed=1
  fi
}

slots=$(nproc)
targets=()
for target in "$bin"/fuzz_*; do
  if [ -f "$target" ] && [ -x "$target" ]; then targets+=("$target"); fi
done
rounds=$(((${#targets[@]} + slots - 1) / slots))
if [ "$budget" -gt 0 ] && [ $((rounds * seconds)) -gt "$budget" ]; then
  seconds=$((budget / rounds))
  if [ "$seconds" -lt 10 ]; then seconds=10; fi
fi
failed=0
names=()
pids=()
for target in "${targets[@]}"; do
  if [ "${#pids[@]}" -ge "$slots" ]; then
    status=0
    wait "${pids[0]}" || status=$?
    report "${names[0]}" "$status"
    names=("${names[@]:1}")
    pids=("${pids[@]:1}")
  fi
  name="$(basename "$target")"
  echo "== $name: ${seconds}s"
  fuzz_one "$name" &
  names+=("$name")
  pids+=("$!")
done
for i in "${!pids[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  report "${names[$i]}" "$status"
done
exit "$failed"
