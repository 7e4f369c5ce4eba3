#!/usr/bin/env bash
# The tree `make install` writes, staged under a folder (DESTDIR) with the prefix /usr: every
# file an installation holds; the desktop entry valid, naming an icon that is there and opening
# sprite files, which the MIME database knows by signature and by extension once the caches are
# refreshed; the icon's sizes; bash completion of the programs' words; the manual pages and the
# completion naming every option --help lists; and the uninstall taking back our files only.
# Usage: staged_install_test.sh BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/installed_files.sh"
build=$(realpath "$1")
scripts=$(cd "$here/../../scripts" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pw-staged-XXXXXX")
trap 'rm -rf "$work"' EXIT

stage=$work/stage
tree=$stage/usr
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
while read -r file; do
    [ -f "$tree/$file" ] || fail "/usr/$file was not installed"
done < <(installed_files)

entry=$tree/share/applications/$PW_APP_ID.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Exec)" = "pwedit %f" ] || fail "the desktop entry runs '$(value Exec)', not 'pwedit %f'"
[ "$(value MimeType)" = "application/x-pix-weaver-sprite;" ] ||
    fail "the desktop entry opens '$(value MimeType)'"
for size in "${PW_ICON_SIZES[@]}"; do
    icon=$tree/share/icons/hicolor/${size}x${size}/apps/$(value Icon).png
    [ -f "$icon" ] || fail "no icon of ${size}x$size for Icon=$(value Icon)"
    got=$(identify -format '%w %h %m' "$icon")
    [ "$got" = "$size $size PNG" ] || fail "the ${size}x$size icon is '$got'"
done

# With the staged folders first among the desktop's data folders and the caches refreshed as
# `make install` does, a sprite file is known by its signature or by its extension in any case,
# and the desktop entry is the program that opens it.
desktop() {
    PATH="$tree/bin:$PATH" XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$tree/share:/usr/share" "$@"
}
desktop "$scripts/refresh-desktop-caches.sh" "$tree/share"
mkdir "$work/files"
cp "$tree/share/pix-weaver/samples/BALL.SPR" "$work/files/walk"
printf 'just text\n' >"$work/files/NOTES.SPR"
printf 'just text\n' >"$work/files/notes.spr"
printf 'just text\n' >"$work/files/notes"
mime_type() {
    desktop gio info -a standard::content-type "$work/files/$1" | sed -n 's/^ *standard::content-type: //p'
}
sprite=application/x-pix-weaver-sprite
for file in walk NOTES.SPR notes.spr; do
    [ "$(mime_type "$file")" = "$sprite" ] || fail "$file is $(mime_type "$file"), not $sprite"
done
[ "$(mime_type notes)" != "$sprite" ] || fail "a text file without the extension is taken for a sprite"
opener=$(desktop gio mime "$sprite" | sed -n 's/^Default application for .*: //p')
[ "$opener" = "$PW_APP_ID.desktop" ] || fail "sprite files are opened by '$opener'"

# Completion as bash runs it: the function the file registers for the program, called with the
# words typed so far, in a folder of files of several kinds.
completion() {
    local program=$1
    shift
    bash -c '
        source "$1"
        shift
        registered=$(complete -p "$1") || exit 1
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMPREPLY=()
        [[ $registered =~ -F\ ([^ ]+) ]] || exit 1
        "${BASH_REMATCH[1]}" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd" "
    ' _ "$tree/share/bash-completion/completions/$program" "$program" "$@" 2>/dev/null
}
for program in "${PW_PROGRAMS[@]}"; do
    bash -n "$tree/share/bash-completion/completions/$program" ||
        fail "the completion of $program does not parse"
done
mkdir -p "$work/cwd/art"
touch "$work/cwd/"{BALL.SPR,walk.spr,pic.png,anim.GIF,notes.txt,SUN.PAL,sun.gpl,art/x.spr}
cd "$work/cwd"
while IFS='|' read -r words expected; do
    read -r -a typed <<<"$words"
    [[ $words == *" " ]] && typed+=("")
    got=$(completion "${typed[@]}")
    [ "$got" = "$expected" ] || fail "'$words<TAB>' completes to '$got', expected '$expected'"
done <<'CASES'
pwtool ex|export
pwtool |--help --version export import info palette recover
pwtool info |BALL.SPR art walk.spr
pwtool info art/|art/x.spr
pwtool export BALL.SPR |anim.GIF art pic.png
pwtool export BALL.SPR out.gif --|--delay --frames --scale --transparent
pwtool export BALL.SPR out.png --|--columns --frames --scale --transparent
pwtool export BALL.SPR out.gif --scale |
pwtool import |anim.GIF art pic.png
pwtool import pic.png |BALL.SPR art walk.spr
pwtool import pic.png x.spr |--colours --count --crop --dither --fit --frame --palette --transparent
pwtool palette |BALL.SPR SUN.PAL art sun.gpl walk.spr
pwtool palette BALL.SPR out.gpl --to |act gpl jasc pw
pwtool palette BALL.SPR out.gpl --to = g|gpl
pwtool recover |
pwtool recover 2 |BALL.SPR art walk.spr
pwedit |BALL.SPR art walk.spr
pwedit --|--help --no-intro --version
pwedit -- |BALL.SPR art walk.spr
pwsetup --|--help --version
CASES
cd "$work"

# Every option a program's --help lists has an entry of its own in its manual page (a line of
# the page's body that begins with it) and is offered by its completion.
for program in "${PW_PROGRAMS[@]}"; do
    page=$(zcat "$tree/share/man/man1/$program.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null)
    for option in $("$tree/bin/$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qE -- "^ {7}$option([ ,]|$)" <<<"$page" ||
            fail "the manual page of $program has no entry for $option"
        grep -qwF -- "$option" "$tree/share/bash-completion/completions/$program" ||
            fail "the completion of $program lacks $option"
    done
done

# The uninstall removes every file the build installs and our folders, nothing else; refreshed
# again, the MIME database no longer knows sprite files and the caches made for ours are gone.
touch "$tree/bin/another-program"
DESTDIR=$stage "$scripts/uninstall.sh" "$build" /usr >/dev/null
[ -f "$tree/bin/another-program" ] || fail "the uninstall removed a file that is not ours"
while read -r file; do
    [ ! -e "$tree/$file" ] || fail "/usr/$file is still there after the uninstall"
done < <(installed_files)
for folder in share/pix-weaver share/doc/pix-weaver; do
    [ ! -e "$tree/$folder" ] || fail "/usr/$folder is still there after the uninstall"
done
desktop "$scripts/refresh-desktop-caches.sh" "$tree/share"
[ "$(mime_type walk)" != "$sprite" ] || fail "the MIME database still knows sprite files"
for cache in share/mime/mime.cache share/mime/globs2 share/applications/mimeinfo.cache; do
    [ ! -e "$tree/$cache" ] || fail "/usr/$cache, refreshed with nothing left to describe, is still there"
done
echo "PASS"
