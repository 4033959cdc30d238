#!/usr/bin/env bash
# Installs a build into a staging directory as `make install DESTDIR=...` does,
# checks what a Linux user gets, starts the installed editor from an empty
# home, and uninstalls it again.
# usage: install_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
stage=$tmp/stage
prefix=/usr/local
root=$stage$prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage "$src/tools/install.sh" "$build" "$prefix" >"$tmp/install.log" ||
    fail "install: $(cat "$tmp/install.log")"

expected=(
    bin/dravoli bin/dravoli-pack bin/dravoli-render bin/dravoli-assets bin/dravoli-play
    share/man/man1/dravoli.1 share/man/man1/dravoli-pack.1
    share/man/man1/dravoli-render.1 share/man/man1/dravoli-assets.1 share/man/man1/dravoli-play.1
    share/applications/dravoli.desktop
    share/icons/hicolor/scalable/apps/dravoli.svg
    share/dravoli/dravoli.dat share/dravoli/level000.dat
    share/dravoli/ground0o.dat share/dravoli/ground1o.dat
)
for f in "${expected[@]}"; do
    [ -f "$root/$f" ] || fail "not installed: $f"
done
for f in bin/dravoli bin/dravoli-pack bin/dravoli-render bin/dravoli-assets bin/dravoli-play; do
    [ -x "$root/$f" ] || fail "not executable: $f"
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/dravoli.desktop" ||
        fail "desktop-file-validate"
else
    echo "note: desktop-file-validate not found, desktop entry not validated"
fi
for page in "$root"/share/man/man1/*.1; do
    warnings=$(groff -man -ww -Tutf8 "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "groff warns on $(basename "$page"): $warnings"
    for option in $(grep -o -- '--[a-z][a-z-]*' <("$root/bin/$(basename "$page" .1)" --help 2>&1 || true) | sort -u); do
        grep -q -- "${option//-/\\\\-}" "$page" || grep -q -- "$option" "$page" ||
            fail "$(basename "$page") does not describe $option"
    done
done

# The installed editor from an empty home: its own work directory, filled with
# the sample data, and the editor screen reached.
home=$tmp/home
mkdir -p "$home"
printf 'wait 5\ndump %s/editor.dump\nkey Escape\nkey y\n' "$tmp" >"$tmp/quit.script"
(cd "$home" && env -u XDG_DATA_HOME HOME="$home" DRAVOLI_SCRIPT="$tmp/quit.script" \
    "$root/bin/dravoli" '*UDC:TM=01;' >"$tmp/out.txt" 2>"$tmp/err.txt") ||
    fail "installed editor exited $?: $(cat "$tmp/err.txt")"
work=$home/.local/share/dravoli
grep -qF "Dravoli works in $work" "$tmp/out.txt" || fail "no work directory line: $(cat "$tmp/out.txt")"
grep -q "Have a nice DOS" "$tmp/out.txt" || fail "editor not reached: $(cat "$tmp/out.txt")"
[ -s "$tmp/editor.dump" ] || fail "no screen from the editor"
for f in dravoli.dat level000.dat ground0o.dat vgagr0.dat ground1o.dat ground1.dat vgaspec0.dat \
    extended.lvl; do
    cmp -s "$root/share/dravoli/$f" "$work/$f" || fail "sample $f not copied to $work"
done

# A second start keeps what the user changed there.
printf 'changed' >"$work/sample.lvl"
(cd "$home" && env -u XDG_DATA_HOME HOME="$home" DRAVOLI_SCRIPT="$tmp/quit.script" \
    "$root/bin/dravoli" '*UDC:TM=01;' >/dev/null 2>&1) || fail "second start"
[ "$(cat "$work/sample.lvl")" = changed ] || fail "a user's file was overwritten"

# XDG_DATA_HOME wins over HOME.
(cd "$home" && XDG_DATA_HOME="$tmp/xdg" HOME="$home" DRAVOLI_SCRIPT="$tmp/quit.script" \
    "$root/bin/dravoli" '*UDC:TM=01;' >"$tmp/out2.txt" 2>&1) || fail "start with XDG_DATA_HOME"
[ -f "$tmp/xdg/dravoli/dravoli.dat" ] || fail "XDG_DATA_HOME not used: $(cat "$tmp/out2.txt")"

# --dir to a missing directory: exit 1, the name in the message.
set +e
"$root/bin/dravoli" --dir "$tmp/no such dir" >"$tmp/out3.txt" 2>"$tmp/err3.txt"
code=$?
set -e
[ $code -eq 1 ] || fail "--dir to a missing directory exited $code"
grep -qF "$tmp/no such dir" "$tmp/err3.txt" || fail "message lacks the name: $(cat "$tmp/err3.txt")"

# --dir to a game's directory: only our data file is added there.
game=$tmp/game
mkdir -p "$game"
printf 'ours' >"$game/LEVEL000.DAT"
cp "$root/share/dravoli/ground0o.dat" "$game/GROUND0O.DAT"
cp "$root/share/dravoli/vgagr0.dat" "$game/VGAGR0.DAT"
(cd "$home" && DRAVOLI_SCRIPT="$tmp/quit.script" "$root/bin/dravoli" --dir "$game" '*UDC:TM=01;' \
    >"$tmp/out4.txt" 2>&1) || fail "--dir to a game's directory: $(cat "$tmp/out4.txt")"
grep -q "Have a nice DOS" "$tmp/out4.txt" || fail "editor not reached with --dir: $(cat "$tmp/out4.txt")"
[ "$(ls "$game" | LC_ALL=C sort | tr '\n' ' ')" = "GROUND0O.DAT LEVEL000.DAT VGAGR0.DAT dravoli.dat " ] ||
    fail "--dir wrote more than the data file: $(ls "$game")"
[ "$(cat "$game/LEVEL000.DAT")" = ours ] || fail "--dir touched the game's pack"
set +e
"$root/bin/dravoli" --dir "$game/LEVEL000.DAT" >/dev/null 2>"$tmp/err5.txt"
code=$?
set -e
[ $code -eq 1 ] || fail "--dir to a file exited $code"

# make uninstall removes exactly what was installed.
touch "$root/share/keep-me"
DESTDIR=$stage "$src/tools/uninstall.sh" "$build" "$prefix" >/dev/null
left=$(find "$stage" -type f ! -name keep-me)
[ -z "$left" ] || fail "left after uninstall: $left"
[ -f "$root/share/keep-me" ] || fail "uninstall removed a file it did not install"
echo "install check passed"
