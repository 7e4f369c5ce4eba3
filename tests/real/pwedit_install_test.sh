#!/usr/bin/env bash
# The installed programs: the build installed under a staging folder (DESTDIR) with its own
# prefix, the tree then moved elsewhere, and the moved pwedit started from an empty folder as the
# desktop entry starts it, with the full path of a sprite file: it plays the intro from its data
# folder and shows the editor with that file.
PWEDIT=$(realpath "$1")
source "$(dirname "$0")/xvfb_helpers.sh"
BUILD=$(dirname "$(realpath "$PWEDIT")")

DESTDIR="$WORKDIR/stage" cmake --install "$BUILD" --prefix /opt/pix-weaver >"$WORKDIR/install.log" ||
    { cat "$WORKDIR/install.log" >&2; fail "cmake --install failed"; }
tree=$WORKDIR/stage/opt/pix-weaver
desktop_entry=share/applications/io.github.pixweaver.PixWeaver.desktop
for file in bin/pwedit bin/pwsetup bin/pwtool share/pix-weaver/LogoAll.INT "$desktop_entry"; do
    [ -f "$tree/$file" ] || fail "$file was not installed"
done
[ -x "$tree/bin/pwedit" ] && [ -x "$tree/bin/pwsetup" ] && [ -x "$tree/bin/pwtool" ] ||
    fail "the programs cannot be run"
ls "$tree/share/pix-weaver/samples/"*.SPR >/dev/null 2>&1 || fail "no sample sprites installed"
ls "$tree/share/pix-weaver/samples/"*.PAL >/dev/null 2>&1 || fail "no sample palettes installed"
[ -z "$(ls -A "$tree/share/pix-weaver/samples" | grep -v -E '\.(SPR|PAL)$')" ] ||
    fail "the samples folder holds more than samples: $(ls -A "$tree/share/pix-weaver/samples")"

# Moved after staging, the tree still finds its data beside its own bin folder.
mv "$tree" "$WORKDIR/moved"
tree=$WORKDIR/moved
"$tree/bin/pwsetup" --version | grep -q '^pwsetup' || fail "the installed pwsetup --version"
"$tree/bin/pwedit" --version | grep -q '^pwedit' || fail "the installed pwedit --version"
"$tree/bin/pwtool" --version | grep -q '^pwtool' || fail "the installed pwtool --version"

# The desktop entry's command with %f as a file manager fills it in, the program found on the
# PATH, started in a folder of its own as a launcher starts it in the home folder.
sample=$tree/share/pix-weaver/samples/BALL.SPR
exec_line=$(sed -n 's/^Exec=//p' "$tree/$desktop_entry")
read -r -a command <<<"${exec_line//%f/$sample}"
PWEDIT=$(PATH="$tree/bin:$PATH" command -v "${command[0]}") || fail "$exec_line: no such program"
PWEDIT_ARGS=("${command[@]:1}")

start_xvfb
mkdir -p "$WORKDIR/empty"
start_pwedit "$WORKDIR/empty"
sleep 0.5
expect_intro_loop installed_intro
press_key space
wait_for_pixel 232 17 0 63 20 8 || fail "the editor did not appear after the intro"
save_shot installed_editor
expect_pixel 189 19 63 63 63 "the marked palette cell of the editor"
# A dock knows the window as the desktop entry's by its class, and shows the entry's icon for it.
class=$(sed -n 's/^StartupWMClass=//p' "$tree/$desktop_entry")
xprop -id "$WINDOW" WM_CLASS | grep -q "\"$class\"\$" ||
    fail "the window's class is not the desktop entry's '$class': $(xprop -id "$WINDOW" WM_CLASS)"

# The file's last frame, current after loading, shows in the preview at its true size as pwtool
# exports it, in the file's palette.
frames=$("$tree/bin/pwtool" info "$sample" | sed -n 's/^frames: //p')
size=$("$tree/bin/pwtool" info "$sample" | sed -n 's/^size: //p')
"$tree/bin/pwtool" export "$sample" "$WORKDIR/last.png" --frames "$frames" ||
    fail "pwtool could not export the sample"
convert "$WORKDIR/shot.png" -crop "$((${size%x*} * SCALE))x$((${size#*x} * SCALE))+$((240 * SCALE))+$((40 * SCALE))" \
    +repage -sample "$size" "$WORKDIR/preview.png"
differences=$(compare -metric AE "$WORKDIR/last.png" "$WORKDIR/preview.png" null: 2>&1 || true)
[ "$differences" = "0" ] ||
    fail "the preview does not show frame $frames of $sample: $differences pixels differ"
[ -z "$(ls -A "$WORKDIR/empty")" ] || fail "pwedit wrote into the folder: $(ls -A "$WORKDIR/empty")"
echo "PASS"
