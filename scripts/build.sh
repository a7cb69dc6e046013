#!/usr/bin/env bash
# Configures and builds Orin into build/ (or $ORIN_BUILD_DIR). With CI=true: sanitizers on,
# warnings are errors.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORIN_BUILD_DIR:-$root/build}"
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${CI:-}" = "true" ]; then
  args+=(-DORIN_SANITIZE=ON -DORIN_WERROR=ON)
  build="${ORIN_BUILD_DIR:-$root/build-ci}"
fi
args+=("$@")
jobs="${ORIN_JOBS:-$(nproc)}"
# Build output goes to stderr, so callers can take the build folder from stdout.
cmake -S "$root" -B "$build" "${args[@]}" >&2
cmake --build "$build" -j "$jobs" >&2
echo "$build"
