#!/bin/sh
# Remakes the level pack seeds from our own sample data with our own tools:
# the sample pack, packs of 1, 10 and 15 sections, one with trailing bytes.
# Usage: fuzz/make-pack-seeds.sh BUILD_DIR (a build with the tools in it)
set -eu
tools=$(cd "$1/tools" && pwd)
seeds=$(cd "$(dirname "$0")" && pwd)/seeds/fuzz_level_pack
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$tools/dravoli-assets" . >/dev/null
for i in 1 2 3 4; do "$tools/dravoli-pack" extract level000.dat $i l$i.lvl >/dev/null; done
"$tools/dravoli-pack" insert one.dat 1 l1.lvl >/dev/null
n=1
for i in 1 2 3 4 1 2 3 4 1 2; do
  "$tools/dravoli-pack" insert ten.dat $n l$i.lvl >/dev/null
  n=$((n + 1))
done
mkdir -p "$seeds"
cp level000.dat "$seeds/sample_pack"
cp one.dat "$seeds/pack_of_1"
cp ten.dat "$seeds/pack_of_10"
cat ten.dat level000.dat one.dat >"$seeds/pack_of_15"
cp level000.dat "$seeds/pack_with_trailing_bytes"
printf 'trailing bytes\000\001\002' >>"$seeds/pack_with_trailing_bytes"
