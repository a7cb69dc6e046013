#!/usr/bin/env bash
# The threaded parts under ThreadSanitizer: the worker pool and the tasks that hop to it, the
# audio thread's hand-over and the stream ring, and the game's sound on top of them. A small
# build of its own (build-tsan/), of only these test programs; scripts/test.sh runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORIN_TSAN_DIR:-$root/build-tsan}"
jobs="${ORIN_JOBS:-$(nproc)}"
targets=(engine_core_tests engine_audio_tests orin_sound_tests)
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIN_SANITIZE_THREAD=ON -DORIN_BUILD_BENCH=OFF)
if [ "${CI:-}" = "true" ]; then args+=(-DORIN_WERROR=ON); fi
mkdir -p "$build"
cmake -S "$root" -B "$build" "${args[@]}" >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
if ! cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$build/build.log" 2>&1; then
  grep -B2 -A12 "error\|FAILED" "$build/build.log" | head -80 >&2
  exit 1
fi
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
# One program per job, each with its output kept apart; a failure shows its whole output.
status=0
pids=()
for t in "${targets[@]}"; do
  "$build/tests/$t" --gtest_brief=1 >"$build/$t.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "ThreadSanitizer: ${targets[$i]} clean"
  else
    status=1
    echo "ThreadSanitizer: ${targets[$i]} FAILED" >&2
    cat "$build/${targets[$i]}.log" >&2
  fi
done
exit $status
