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
# The browser build's benchmark, when make web has built the site and its baseline page.
if [ -f "$root/build-web/site/index.html" ] && [ -f "$root/build-web/bare/index.html" ]; then
  echo "== web site (bench/web/site-bench.mjs)"
  node "$root/bench/web/site-bench.mjs"
fi
if [ "$found" = 0 ]; then
  echo "bench: no benchmark programs under build/bench; run make bench" >&2
  exit 1
fi
