#!/usr/bin/env bash
# Brings the desktop's caches under a data folder (PREFIX/share) up to date after `make install`
# or `make uninstall`, as Debian's triggers do for a package: the MIME database, which holds the
# sprite file type only once rebuilt, the desktop entries' MIME cache and, where the folder has
# one already, the icon cache (a cache made where none was would hide icons installed later).
# Tools that are not there are passed over.
# Usage: scripts/refresh-desktop-caches.sh DATADIR
set -euo pipefail
data=$1

if [ -d "$data/mime/packages" ] && command -v update-mime-database >/dev/null; then
    update-mime-database "$data/mime"
fi
if [ -d "$data/applications" ] && command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$data/applications"
fi
if [ -f "$data/icons/hicolor/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -t -f "$data/icons/hicolor"
fi
