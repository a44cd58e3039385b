#!/usr/bin/env bash
# Until the game has its window: a short scripted demo of the headless game that prints the
# table's state.
set -u
cd "$(dirname "$0")/.."
printf 'tree\nwait 2\nstate\nquit\n' | build/cardorin --headless "$@"
