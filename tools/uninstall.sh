#!/bin/sh
# make uninstall: removes exactly the files the last install.sh wrote, then
# our own data directory when it is left empty.
# usage: uninstall.sh BUILD_DIR PREFIX   ($DESTDIR as at install)
set -e
manifest=$1/install_manifest.txt
if [ ! -f "$manifest" ]; then
    echo "Nothing installed from $1"
    exit 0
fi
while IFS= read -r file; do
    [ -n "$file" ] || continue
    # Directories are listed too; only our own data directory is removed.
    if [ -d "$file" ] && [ ! -L "$file" ]; then continue; fi
    if [ -e "$file" ] || [ -L "$file" ]; then
        echo "Removing $file"
        rm -f "$file"
    fi
done <"$manifest"
rmdir "${DESTDIR}$2/share/dravoli" 2>/dev/null || true
rm -f "$manifest"
