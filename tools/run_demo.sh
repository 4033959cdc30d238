#!/bin/sh
# Starts the editor in the demo directory (make run). The sample data is
# written only where a file of it is missing, so levels and packs a user
# stored or changed there are kept from run to run.
# usage: run_demo.sh BUILD_DIR DEMO_DIR [dravoli arguments...]
set -e
build=$(cd "$1" && pwd)
demo=$2
shift 2
mkdir -p "$demo"
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$build/tools/dravoli-assets" "$fresh" >/dev/null
for file in "$fresh"/*; do
    name=$(basename "$file")
    [ -e "$demo/$name" ] || cp "$file" "$demo/$name"
done
cd "$demo"
"$build/dravoli" "$@"
