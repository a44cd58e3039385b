#!/bin/sh
# Runs every benchmark program of the default build (build/bench/bench_*). Each prints its own
# figure beside the baseline it measured in the same run. Extra arguments go to every program
# (e.g. --benchmark_filter=Tweened).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
found=0
for b in "$root"/build/bench/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" "$@"
done
if [ "$found" = 0 ]; then
  echo "bench: no benchmark programs under build/bench; run make bench" >&2
  exit 1
fi
