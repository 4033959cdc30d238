#!/usr/bin/env bash
# What the window's renderer costs: runs dravoli-platform-demo --pulse (a
# colour on screen that the timer cycles, so the picture is presented about
# 50 times a second) in a real window under Xvfb, once with the default
# (software) renderer and once with DRAVOLI_RENDERER=accelerated, one after
# the other on the same display, and prints for each: the time from start to
# the window's renderer being ready, the processor time per second while
# animating (the threads' schedstat sums, exact to the nanosecond) and per
# presented frame, the peak memory (VmHWM) and the number of threads.
#
#   bench/renderer_cost.sh [BUILD_DIR] [SECONDS]   (default build/release, 5)
#
# Without a graphics processor the accelerated renderer is OpenGL on Mesa's
# software rasteriser (llvmpipe); where Mesa is missing SDL falls back to the
# software renderer and the two lines are alike.
set -euo pipefail
build=${1:-build/release}
seconds=${2:-5}
demo=$build/tools/dravoli-platform-demo
[ -x "$demo" ] || { echo "no $demo: build it first (make release)" >&2; exit 2; }

work=$(mktemp -d)
. "$(dirname "$0")/xvfb_run.sh"
start_xvfb

now() { date +%s.%N; }

measure() {
  local asked=$1
  : >"$work/demo.out"
  local start
  start=$(now)
  DISPLAY=":$display" SDL_VIDEODRIVER=x11 DRAVOLI_RENDERER=$asked "$demo" --pulse \
    >"$work/demo.out" 2>&1 &
  demo_pid=$!
  for _ in $(seq 300); do grep -q "^renderer" "$work/demo.out" 2>/dev/null && break; sleep 0.01; done
  local ready
  ready=$(now)
  sleep 2
  local before after t0 t1
  before=$(cpu_ns)
  t0=$(now)
  sleep "$seconds"
  after=$(cpu_ns)
  t1=$(now)
  local hwm threads name
  hwm=$(awk '/^VmHWM/ { print $2 }' /proc/"$demo_pid"/status)
  threads=$(awk '/^Threads/ { print $2 }' /proc/"$demo_pid"/status)
  name=$(sed -n 's/^renderer //p' "$work/demo.out")
  stop_demo
  awk -v asked="$asked" -v name="$name" -v s="$start" -v r="$ready" -v t="$((after - before))" \
    -v t0="$t0" -v t1="$t1" -v hwm="$hwm" -v threads="$threads" 'BEGIN {
    wall = t1 - t0; share = 100 * t / 1e9 / wall; frame = t / 1e6 / (wall * 50);
    printf "%-12s %-28s ready %4.0f ms  %5.1f %% of a core  %5.2f ms a frame  %4.0f MB  %2d threads\n",
      asked, name, 1000 * (r - s), share, frame, hwm / 1024, threads
  }'
}

measure software
measure accelerated
