#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for a while: fuzz.sh [seconds].
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz
cmake --build --preset fuzz
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  echo "== $(basename "$target") for ${seconds}s"
  corpus="build/fuzz/corpus/$(basename "$target")"
  mkdir -p "$corpus"
  # fuzz/<target>.seeds names sample files (one path a line) that start an empty corpus.
  seeds="fuzz/$(basename "$target").seeds"
  if [ -f "$seeds" ] && [ -z "$(ls -A "$corpus")" ]; then
    while read -r seed; do [ -f "$seed" ] && cp "$seed" "$corpus/"; done < "$seeds"
  fi
  "$target" "$corpus" -max_total_time="$seconds" -malloc_limit_mb=256 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 2>&1 | tail -n 15
done
