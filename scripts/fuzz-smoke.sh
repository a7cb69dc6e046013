#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers (build-fuzz/) and runs each for a
# second from its corpus in fuzz/corpus/, so a parser that breaks on its own seeds, or soon
# after, fails the tests. A longer run: build-fuzz/fuzz/NAME_fuzz -max_total_time=3600 fuzz/corpus/NAME
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORIN_FUZZ_DIR:-$root/build-fuzz}"
jobs="${ORIN_JOBS:-$(nproc)}"
seconds="${ORIN_FUZZ_SECONDS:-1}"
targets=(files text store audio image bundle xml table story)
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORIN_BUILD_FUZZ=ON -DORIN_SANITIZE=ON -DORIN_BUILD_TESTS=OFF -DORIN_BUILD_BENCH=OFF >/dev/null
# Quiet when it builds; the compiler's words when it does not (clang may refuse what gcc takes).
if ! cmake --build "$build" -j "$jobs" --target "${targets[@]/%/_fuzz}" >"$build/build.log" 2>&1; then
  echo "fuzz: the fuzz targets do not build with clang:" >&2
  grep -E -A3 'error|FAILED' "$build/build.log" | head -60 >&2
  exit 1
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
for t in "${targets[@]}"; do
  found="$(mktemp -d)"  # what the run finds stays out of the kept corpus
  if "$build/fuzz/${t}_fuzz" "$found" "$root/fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=4096 >"$build/$t.log" 2>&1; then
    echo "fuzz: $t clean ($(grep -o 'Done [0-9]* runs' "$build/$t.log" || echo '?'))"
  else
    status=1
    echo "fuzz: $t FAILED" >&2
    tail -60 "$build/$t.log" >&2
  fi
  rm -rf "$found"
done
exit $status
