#!/usr/bin/env bash
# pwedit's intro in a real window, started from a folder without an intro file: it finds the one
# beside the program, runs the loop at both of its places until a key, plays the closing and
# then shows the editor with the sprite file named on the command line. --help, --version and
# a wrong option answer without a display.
PWEDIT=$(realpath "$1")
source "$(dirname "$0")/xvfb_helpers.sh"

for option in --help --version; do
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$PWEDIT" "$option") || fail "pwedit $option failed"
    [ -n "$output" ] || fail "pwedit $option printed nothing"
done
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$PWEDIT" --no-such-option >/dev/null 2>"$WORKDIR/err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option gave status $status, expected 2"
grep -q '^Usage: pwedit' "$WORKDIR/err" || fail "an unknown option did not show the usage"

# A 2x2 sprite of colour 1, which its palette makes pure red, in a folder below the working one.
mkdir -p "$WORKDIR/run/art"
{
    printf '*PIX-WEAVER*\000\002\000\002\000\001\200'
    head -c 13 /dev/zero
    printf '\377\000\000\000\077\000\000'
    head -c $((254 * 3)) /dev/zero
    printf '*D\000\004\001\004'
} >"$WORKDIR/run/art/RED.SPR"

start_xvfb
PWEDIT_ARGS=(art/RED.SPR)
start_pwedit
sleep 0.5
expect_intro_loop intro_loop

press_key space
sleep 1
shoot
save_shot intro_closing
[ "$(pixel 240 40)" != "$(widen 63) 0 0" ] || fail "the editor came before the closing animation"
[ "$(region_max 168 120 93 30)" -gt 0 ] || fail "nothing is drawn at the closing animation's place"

wait_for_pixel 240 40 63 0 0 8 || fail "the editor did not show the file's frame after the intro"
save_shot intro_then_file
expect_pixel 6 6 63 0 0 "the grid shows the file's frame"
expect_pixel 11 6 0 0 0 "the grid has the file's width"
echo "PASS"
