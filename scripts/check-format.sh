#!/usr/bin/env bash
# Fails, listing the files, when a C++ file in the repository differs from the project's
# .clang-format. `scripts/check-format.sh --fix` formats them instead.
# It also fails on two habits the code keeps: no identifier of our own is reserved to the
# implementation (one with a double underscore, or an underscore and a capital first), and no
# engine source includes a game or backend header, and the host's library includes nothing of the
# null, desktop or web backend.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
failed=0
bad=()
for f in "${files[@]}"; do
  [ -e "$f" ] || continue  # deleted in the working tree
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if ((${#bad[@]})); then
  echo "format: these files differ from .clang-format (scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  failed=1
fi

# Reserved names the compiler, the sanitizers and the system headers define, which the code may
# use (and, for the sanitizer's hook, define as the sanitizer asks).
implementation='^(__attribute__|__FILE__|__LINE__|__func__|__cplusplus|__has_include|__EMSCRIPTEN__|__SANITIZE_[A-Z_]+__|__lsan_default_suppressions|__builtin_[a-z_]+|__user_cap_[a-z_]+|_SC_[A-Z_]+|_LINUX_CAPABILITY_[A-Z_0-9]+)$'
mapfile -t sources < <(git ls-files engine game backends tools tests bench |
  grep -E '\.(cpp|h|hpp|cc|c|mm)$|/compat/[a-z_]+$' | while read -r f; do [ -e "$f" ] && echo "$f"; done)
reserved=$(grep -noE '\b[A-Za-z0-9_]*__[A-Za-z0-9_]*\b|\b_[A-Z][A-Za-z0-9_]*\b' "${sources[@]}" |
  awk -F: -v ok="$implementation" '$3 !~ ok' || true)
if [ -n "$reserved" ]; then
  echo "names: these identifiers are reserved to the implementation; rename them:" >&2
  sed 's/^/  /' <<<"$reserved" >&2
  failed=1
fi

# Every quoted include of the engine names one of its own headers.
engineIncludes=$(git ls-files engine | grep -E '\.(cpp|h)$' | xargs grep -snHE '^#include "' |
  while IFS= read -r line; do
    header=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$line")
    [ -e "engine/include/$header" ] || [ -e "engine/src/$header" ] || echo "$line"
  done)
# The host's library uses no backend of its own kind: the backends hand it their parts, and only
# the program's main picks them.
hostIncludes=$(git ls-files backends/host | grep -E '\.(cpp|h)$' | grep -v '/main\.cpp$' |
  xargs grep -snHE '^#include "' |
  while IFS= read -r line; do
    header=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$line")
    for backend in null desktop web; do
      [ -e "backends/$backend/$header" ] && echo "$line"
    done
  done || true)
if [ -n "$hostIncludes" ]; then
  echo "layers: the host's library includes no backend's header (the backends hand it their parts):" >&2
  sed 's/^/  /' <<<"$hostIncludes" >&2
  failed=1
fi

if [ -n "$engineIncludes" ]; then
  echo "layers: the engine includes only its own headers (cardorin/... and engine/src):" >&2
  sed 's/^/  /' <<<"$engineIncludes" >&2
  failed=1
fi
exit "$failed"
