#!/usr/bin/env bash
# Opens the game in a window. With no window backend yet, plays a short scripted demo headless
# and prints the table's state.
set -u
cd "$(dirname "$0")/.."
if build/cardorin --help >/dev/null 2>&1 && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] &&
   ! build/cardorin --headless </dev/null 2>/dev/null | grep -q .; then
  exec build/cardorin "$@"
fi
printf 'tree\nwait 2\nquit\n' | build/cardorin --headless "$@"
