#!/usr/bin/env bash
# Processor time of an idle program: runs dravoli-platform-demo in a real
# window under Xvfb, lets it settle, then reads the time its threads spent on
# a processor (the scheduler's own sum in /proc/PID/task/*/schedstat, exact to
# the nanosecond, unlike the tick-sampled utime and stime) before and after
# SECONDS of idling. The demo polls once per 10 ms tick, a palette entry
# cycling off screen.
#
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS] [demo|editor] [RUNS]
#                                   (default build/release, 10, demo, 1)
#
# "editor" runs dravoli itself on our sample data, idling on its editor screen
# (new level, nothing selected) after start-up: it sleeps until its next pass
# is due (every 0.1 s), not every tick.
#
# Prints the share of one core for each of RUNS stretches of SECONDS, one
# after the other in the same program, then their median and range; fails
# when the median is 0.5 % (the editor) or 1 % (the demo) or more.
set -euo pipefail
build=${1:-build/release}
seconds=${2:-10}
what=${3:-demo}
runs=${4:-1}
limit=1.0
demo=$build/tools/dravoli-platform-demo
ready="shift="
if [ "$what" = editor ]; then
  demo=$(realpath "$build/dravoli")
  ready="Initializing graphics card"
  limit=0.5
fi
[ -x "$demo" ] || { echo "no $demo: build it first (make release)" >&2; exit 2; }

work=$(mktemp -d)
. "$(dirname "$0")/xvfb_run.sh"
start_xvfb

if [ "$what" = editor ]; then
  "$build/tools/dravoli-assets" "$work/data" >/dev/null
  cd "$work/data"
fi
DISPLAY=":$display" SDL_VIDEODRIVER=x11 "$demo" >"$work/demo.out" 2>&1 &
demo_pid=$!
for _ in $(seq 100); do grep -q "$ready" "$work/demo.out" 2>/dev/null && break; sleep 0.1; done
sleep 2

: >"$work/shares"
for run in $(seq "$runs"); do
  before=$(cpu_ns)
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_ns)
  end=$(date +%s.%N)
  awk -v t=$((after - before)) -v s="$start" -v e="$end" -v run="$run" 'BEGIN {
    wall = e - s; cpu = t / 1e9; share = 100 * cpu / wall;
    printf "idle: %.3f s of processor time in %.1f s: %.2f %% of one core\n", cpu, wall, share;
    printf "%.4f\n", share > "/dev/stderr"
  }' 2>>"$work/shares"
done

sort -n "$work/shares" | awk -v limit="$limit" '{ v[NR] = $1 } END {
  median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
  if (NR > 1) printf "median %.2f %% of one core, %.2f-%.2f %% in %d runs\n", median, v[1], v[NR], NR;
  exit (median < limit ? 0 : 1)
}'
