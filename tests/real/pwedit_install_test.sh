#!/usr/bin/env bash
# The installed programs: the build installed under a staging folder (DESTDIR) with its own
# prefix, the tree then moved elsewhere, and the moved pwedit started from an empty folder plays
# the intro from its data folder and shows the editor.
PWEDIT=$(realpath "$1")
source "$(dirname "$0")/xvfb_helpers.sh"
BUILD=$(dirname "$(realpath "$PWEDIT")")

DESTDIR="$WORKDIR/stage" cmake --install "$BUILD" --prefix /opt/pix-weaver >"$WORKDIR/install.log" ||
    { cat "$WORKDIR/install.log" >&2; fail "cmake --install failed"; }
tree=$WORKDIR/stage/opt/pix-weaver
for file in bin/pwedit bin/pwsetup bin/pwtool share/pix-weaver/LogoAll.INT \
    share/applications/pix-weaver.desktop; do
    [ -f "$tree/$file" ] || fail "$file was not installed"
done
[ -x "$tree/bin/pwedit" ] && [ -x "$tree/bin/pwsetup" ] && [ -x "$tree/bin/pwtool" ] ||
    fail "the programs cannot be run"
ls "$tree/share/pix-weaver/samples/"*.SPR >/dev/null 2>&1 || fail "no sample sprites installed"
ls "$tree/share/pix-weaver/samples/"*.PAL >/dev/null 2>&1 || fail "no sample palettes installed"
[ -z "$(ls -A "$tree/share/pix-weaver/samples" | grep -v -E '\.(SPR|PAL)$')" ] ||
    fail "the samples folder holds more than samples: $(ls -A "$tree/share/pix-weaver/samples")"
grep -q '^Exec=pwedit' "$tree/share/applications/pix-weaver.desktop" ||
    fail "the desktop entry does not run pwedit"
desktop-file-validate "$tree/share/applications/pix-weaver.desktop" ||
    fail "the desktop entry is not valid"

# Moved after staging, the tree still finds its data beside its own bin folder.
mv "$tree" "$WORKDIR/moved"
tree=$WORKDIR/moved
"$tree/bin/pwsetup" --version | grep -q '^pwsetup' || fail "the installed pwsetup --version"
"$tree/bin/pwedit" --version | grep -q '^pwedit' || fail "the installed pwedit --version"
"$tree/bin/pwtool" --version | grep -q '^pwtool' || fail "the installed pwtool --version"

start_xvfb
PWEDIT=$tree/bin/pwedit
PWEDIT_ARGS=()
mkdir -p "$WORKDIR/empty"
start_pwedit "$WORKDIR/empty"
sleep 0.5
expect_intro_loop installed_intro
press_key space
wait_for_pixel 232 17 0 63 20 8 || fail "the editor did not appear after the intro"
save_shot installed_editor
expect_pixel 189 19 63 63 63 "the marked palette cell of the editor"
[ -z "$(ls -A "$WORKDIR/empty")" ] || fail "pwedit wrote into the folder: $(ls -A "$WORKDIR/empty")"
echo "PASS"
