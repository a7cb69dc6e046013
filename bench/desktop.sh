#!/usr/bin/env bash
# The game on a desktop without a graphics card: Xvfb, the real program, and /proc sampling.
# Prints four figures: idle CPU at the first screen (the title), resident memory and threads
# there, launch to first drawn frame, and (when build/bench/window_bench is built) the process
# CPU of a battle frame with one card moving, in the same window.
#
#   bench/desktop.sh [PROGRAM] [IDLE_SECONDS]     (default build/src/orin, 10 s)
#
# Needs xvfb. The launch figure is the time from starting the program until its log says the
# first frame was drawn (the log is polled every 2 ms); it is the best of three launches.
# CPU is user + system time of the whole process (every thread) over the idle window, after
# three seconds to settle, as a percentage of one core.
set -u
program=${1:-build/src/orin}
idle=${2:-10}
command -v Xvfb >/dev/null || { echo "desktop.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
work=$(mktemp -d)
disp=:$((600 + RANDOM % 300))
Xvfb "$disp" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${disp#:}" ] && break; sleep 0.05; done

now_ms() { date +%s%3N; }
launch() {  # $1: log file
  DISPLAY=$disp XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
    "$program" >"$1" 2>&1 &
  pid=$!
}

best=
for run in 1 2 3; do
  log=$work/launch$run.log
  t0=$(now_ms)
  launch "$log"
  first=
  for _ in $(seq 2500); do
    if grep -q "first frame drawn" "$log" 2>/dev/null; then first=$(( $(now_ms) - t0 )); break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.002
  done
  if [ "$run" -lt 3 ]; then kill "$pid"; wait "$pid" 2>/dev/null || true; pid=; fi
  if [ -n "$first" ] && { [ -z "$best" ] || [ "$first" -lt "$best" ]; }; then best=$first; fi
done
[ -n "$pid" ] || { echo "desktop.sh: the game did not start" >&2; exit 1; }

sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
c0=$(ticks); w0=$(now_ms)
sleep "$idle"
c1=$(ticks); w1=$(now_ms)
cpu=$(awk -v c="$((c1 - c0))" -v hz="$hz" -v ms="$((w1 - w0))" 'BEGIN { printf "%.1f", 100 * c / hz / (ms / 1000) }')
rss=$(awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$pid/status")
threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
renderer=$(grep -o "renderer [^(]*" "$work/launch3.log" | head -1 || true)

echo "renderer:        ${renderer:-unknown}"
echo "idle CPU:        $cpu % of one core (${idle} s at the first screen)"
echo "resident memory: $rss MB"
echo "threads:         $threads"
echo "first frame:     ${best:-not seen} ms after launch (best of 3)"

bench=$(dirname "$program")/../bench/window_bench
if [ -x "$bench" ]; then
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=
  frame=$(DISPLAY=$disp SDL_AUDIODRIVER=dummy "$bench" --benchmark_filter=OneCardMoving --benchmark_format=csv 2>/dev/null |
    awk -F, '/OneCardMoving/ {printf "%.0f", $4}')
  echo "battle frame:    ${frame:-?} us of process CPU with one card moving (software path)"
fi
