#!/usr/bin/env bash
# Brings the desktop's caches under a data folder (PREFIX/share) up to date after `make install`
# or `make uninstall`, as Debian's triggers do for a package: the MIME database, which holds the
# sprite file type only once rebuilt, the desktop entries' MIME cache and, where the folder has
# one already, the icon cache (a cache made where none was would hide icons installed later).
# Tools that are not there are passed over.
# Usage: scripts/refresh-desktop-caches.sh DATADIR
set -euo pipefail
data=$1

# A database left with nothing to describe (the last package of the folder uninstalled) is
# removed rather than kept empty, so an uninstall leaves the folder as it found it.
if [ -d "$data/mime/packages" ] && command -v update-mime-database >/dev/null; then
    update-mime-database "$data/mime"
    if ! compgen -G "$data/mime/packages/*.xml" >/dev/null; then
        (cd "$data/mime" && rm -f mime.cache globs globs2 magic types aliases subclasses icons \
            generic-icons treemagic XMLnamespaces version)
        find "$data/mime" -depth -type d -empty -delete
    fi
fi
if [ -d "$data/applications" ] && command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$data/applications"
    if ! compgen -G "$data/applications/*.desktop" >/dev/null; then
        rm -f "$data/applications/mimeinfo.cache"
        rmdir --ignore-fail-on-non-empty "$data/applications"
    fi
fi
if [ -f "$data/icons/hicolor/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -t -f "$data/icons/hicolor"
fi
