#!/usr/bin/env bash
# Removes what `make install` put under a prefix (and DESTDIR, when set): the files this build
# installs, found by installing it into a scratch folder first, so that nothing else under the
# prefix is touched. Folders of our own that are left empty go too.
# Usage: [DESTDIR=...] scripts/uninstall.sh BUILD PREFIX
set -euo pipefail
build=$1
prefix=$2
root=${DESTDIR:-}$prefix

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pix-weaver-uninstall-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null

removed=0
while IFS= read -r -d '' file; do
    target=$root/${file#"$scratch$prefix"/}
    if [ -f "$target" ] || [ -L "$target" ]; then
        rm -f "$target"
        removed=$((removed + 1))
    fi
done < <(find "$scratch$prefix" \( -type f -o -type l \) -print0)

for folder in share/pix-weaver/samples share/pix-weaver share/doc/pix-weaver; do
    [ -d "$root/$folder" ] && rmdir --ignore-fail-on-non-empty "$root/$folder"
done
echo "Removed $removed files from $root"
