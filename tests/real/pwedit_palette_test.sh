#!/usr/bin/env bash
# The colour menu for real: a slider dragged, a fade between two entries, the palette saved,
# the built-in palette restored and the saved one loaded back, each seen in the palette grid.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"

start_xvfb
folder=$WORKDIR/run
start_pwedit "$folder"

expect_cell() { expect_pixel "$(palette_x "$1")" "$(palette_y "$1")" "$2" "$3" "$4" "$5"; }
button() { click_at 130 $((55 + 11 * $1)); } # COPY 0 ... BACK 8
ok() { click_at 150 161; }

click_at 285 158 # COLORS
park
shoot
save_shot palette_menu
expect_pixel 100 100 30 30 30 "the colour menu's panel"
expect_pixel 6 6 20 20 20 "the grid cover"
expect_cell 20 40 40 40 "entry 20 of the built-in grey ramp"

# Entry 20 current, its red slider dragged from the middle to the top.
choose_colour 20
drag 41 100 41 90 41 67
park
shoot
save_shot palette_slider
expect_cell 20 63 40 40 "entry 20 after the red slider went to the top"
expect_pixel 42 64 40 10 10 "the red knob at the top of its track"
expect_pixel 42 110 0 0 0 "the red track below the knob"

# FADE from entry 20 (63, 40, 40) to entry 24 (48, 48, 48): four steps.
button 4
choose_colour 20
ok
choose_colour 24
ok
park
shoot
save_shot palette_fade
expect_cell 21 59 42 42 "fade step 1"
expect_cell 22 55 44 44 "fade step 2"
expect_cell 23 51 46 46 "fade step 3"
expect_cell 24 48 48 48 "the fade's end keeps its colour"

button 7 # SAVE
type_keys "mine"
press_key Return
sleep 0.3
[ -f "$folder/MINE.PAL" ] || fail "no MINE.PAL after SAVE (folder holds: $(ls -A "$folder"))"
[ "$(stat -c %s "$folder/MINE.PAL")" = 773 ] || fail "MINE.PAL is not 773 bytes"
[ "$(od -An -tu1 -j$((4 + 3 * 21)) -N3 "$folder/MINE.PAL" | xargs)" = "59 42 42" ] ||
    fail "entry 21 in MINE.PAL"

button 5 # RESTORE
park
shoot
save_shot palette_restored
expect_cell 20 40 40 40 "entry 20 restored"
expect_cell 22 44 44 44 "entry 22 restored"

button 6 # LOAD: MINE.PAL is the only palette and selected
shoot
expect_pixel 14 70 10 10 50 "MINE.PAL selected in the list"
click_at 100 85 # OK
park
shoot
save_shot palette_loaded
expect_cell 20 63 40 40 "entry 20 loaded back"
expect_cell 22 55 44 44 "entry 22 loaded back"
expect_pixel 100 100 30 30 30 "the colour menu is back"

button 8 # BACK
park
shoot
save_shot palette_back
expect_pixel 130 143 0 0 0 "BACK's press left no dot in the grid"
expect_pixel 270 145 40 40 40 "the main menu's cell frames are back"
echo "PASS"
