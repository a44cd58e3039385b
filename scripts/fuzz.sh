#!/bin/sh
# Runs every libFuzzer target of build-fuzz for a bounded time each (FUZZ_SECONDS, default 60),
# starting from the seeds in tests/fuzz/corpus and keeping what it finds in build-fuzz/corpus.
# A crash leaves its input in build-fuzz/findings and fails the run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${FUZZ_SECONDS:-60}
status=0
for name in cash_file stored_date promo_answer promo_picture driver_line; do
  target="$build/tests/fuzz/fuzz_$name"
  if [ ! -x "$target" ]; then
    echo "fuzz: $target is missing; build the fuzz preset first" >&2
    exit 1
  fi
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 \
      "$corpus" "$root/tests/fuzz/corpus/$name" 2>"$build/fuzz_$name.log"; then
    echo "fuzz: $name FAILED; see $build/fuzz_$name.log and $findings" >&2
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/fuzz_$name.log" || true
done
exit $status
