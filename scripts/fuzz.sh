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
  # Committed seeds, when a target has them, are read alongside the corpus.
  seeds="fuzz/seeds/$(basename "$target")"
  [ -d "$seeds" ] || seeds=""
  "$target" "$corpus" ${seeds:+"$seeds"} -max_total_time="$seconds" -malloc_limit_mb=256 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 2>&1 | tail -n 15
done
