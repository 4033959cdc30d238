#!/bin/sh
# make install: installs a build under PREFIX (staged under $DESTDIR when set)
# and lists every file it wrote in BUILD_DIR/install_manifest.txt, which
# make uninstall reads.
# usage: install.sh BUILD_DIR PREFIX
set -e
build=$1
prefix=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --install "$build" --prefix "$prefix" | tee "$log"
sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$log" >"$build/install_manifest.txt"
