#!/usr/bin/env bash
# The disk work of editing: runs dravoli on our sample data with an input
# script that loads the sample level, takes a part and moves it by MOVES key
# presses (one editing step each, WAIT ticks apart), under strace -f, and
# counts the fsync, rename and write calls of the whole process (the recovery
# file's writer thread included) and of the main thread alone.
#
#   bench/recovery_syscalls.sh [BUILD_DIR] [MOVES] [WAIT]
#                                   (default build/release, 300, 1)
#
# The run ends when the script runs out (no quit: the recovery file stays),
# and the script checks that the file holds the moved part.
set -euo pipefail
build=${1:-build/release}
moves=${2:-300}
wait_ticks=${3:-1}
program=$(realpath "$build/dravoli" 2>/dev/null || true)
[ -x "$program" ] || { echo "no $build/dravoli: build it first (make release)" >&2; exit 2; }
command -v strace >/dev/null || { echo "strace is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/dravoli-assets" "$work" >/dev/null
cd "$work"

# sample.lvl opens with the view at 632; its second terrain piece is at
# (648, 136), so screen (20, 140) takes it.
{
  echo "move 160 150"
  echo "wait 20"
  echo "key Alt+f"; echo "wait 5"; echo "key d"; echo "wait 5"
  echo "type sample.lvl"; echo "key Enter"; echo "wait 5"
  echo "click 20 140"; echo "wait 5"
  for _ in $(seq "$moves"); do
    echo "key Right"
    [ "$wait_ticks" -gt 0 ] && echo "wait $wait_ticks"
  done
} >script.txt

status=0
DRAVOLI_SCRIPT=script.txt DRAVOLI_CLOCK=10:00:00 \
  strace -f -qq -o trace.txt -e trace=fsync,fdatasync,rename,renameat,renameat2,write \
  "$program" >out.txt 2>err.txt || status=$?
if [ "$status" -ne 3 ]; then
  echo "dravoli ended with status $status (3 expected: the script runs out)" >&2
  cat err.txt >&2
  exit 1
fi
if [ ! -f dravoli.rec ] || cmp -s dravoli.rec sample.lvl; then
  echo "the recovery file does not hold a moved part: the script missed it" >&2
  exit 1
fi

main=$(head -n1 trace.txt | awk '{ print $1 }')
awk -v main="$main" -v moves="$moves" '
  { call = $2; sub(/\(.*/, "", call) }
  call ~ /^(fsync|fdatasync)$/ { sync++; if ($1 == main) mainsync++ }
  call ~ /^rename/ { ren++; if ($1 == main) mainren++ }
  END {
    printf "%d key moves: %d fsync, %d rename (main thread: %d fsync, %d rename)\n",
      moves, sync, ren, mainsync, mainren
  }' trace.txt
