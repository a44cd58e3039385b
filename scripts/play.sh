#!/usr/bin/env bash
# The game in its window (where there is no display, cardorin says so and exits with 2).
# `scripts/play.sh --headless` runs a short scripted demo of the headless game instead.
set -u
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--headless" ]; then
  shift
  printf 'tree\nwait 2\nstate\nquit\n' | build/cardorin --headless "$@"
  exit
fi
exec build/cardorin "$@"
