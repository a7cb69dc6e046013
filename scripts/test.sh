#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$("$root/scripts/build.sh" -DORIN_BUILD_BENCH=OFF)"
jobs="${ORIN_JOBS:-$(nproc)}"
# Tests run headless; the few that open a real window get a virtual display of their own.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
# The threaded parts again, under ThreadSanitizer (a build of their own).
"$root/scripts/test-threads.sh"
# Every parser a player or a mod can reach, fuzzed for a second each from its corpus.
"$root/scripts/fuzz-smoke.sh"
# The browser build: its tests under Node and the page played in headless Chromium
# (ORIN_WEB_TESTS=0 leaves it out of a quick local run).
if [ "${ORIN_WEB_TESTS:-1}" != 0 ]; then
  "$root/scripts/test-web.sh"
fi
