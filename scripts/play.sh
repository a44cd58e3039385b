#!/usr/bin/env bash
# Opens the game in a window; without a display, says so and exits with status 2.
set -u
cd "$(dirname "$0")/.."
exec build/cardorin "$@"
