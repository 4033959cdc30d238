# Sourced by the bench scripts that measure the real program in a window:
# a private Xvfb display, a process stopped politely then for good, and the
# processor time of a process's threads.
#
# The caller sets `work` (a temporary directory) before sourcing and
# `demo_pid` when it starts the program; `display` holds the display number
# once start_xvfb has run. Cleanup runs on exit.

xvfb_pid=
demo_pid=

# The program first: it closes its window while the display is still there.
# The editor takes a termination as its close button and asks before it
# quits: it gets a moment, then is killed.
stop_demo() {
  if [ -n "$demo_pid" ]; then
    kill "$demo_pid" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$demo_pid" 2>/dev/null || true
    wait "$demo_pid" 2>/dev/null || true
    demo_pid=
  fi
}

cleanup() {
  stop_demo
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=$(head -n1 "$work/display")
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 2; }
}

# The scheduler's own sum of the threads' time on a processor, exact to the
# nanosecond (utime and stime are sampled at ticks).
cpu_ns() { cat /proc/"$demo_pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f", sum }'; }
