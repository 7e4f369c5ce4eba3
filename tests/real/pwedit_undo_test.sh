#!/usr/bin/env bash
# The undo history for real: a line drawn, the frame size changed with conversion, a fade made;
# Ctrl+Z three times takes them back one by one, and Ctrl+Y and Ctrl+Shift+Z do them again, each
# compared with the screenshot taken when the editor first showed that state.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"

start_xvfb
start_pwedit

grid_and_preview() {
    expect_same_as "$1 (grid)" "$2" 5 5 181 181
    expect_same_as "$1 (preview)" "$2" 240 40 60 60
}
# The palette grid as the kept shot shows it, but for the cells of colours 14 and 15, around which
# the mark of the current colour lies in one shot and not in the other.
palette_as() {
    local mask=(-fill black -draw "rectangle $((189 * SCALE)),$((89 * SCALE)) $((195 * SCALE - 1)),$((100 * SCALE - 1))")
    local area="$((41 * SCALE))x$((161 * SCALE))+$((189 * SCALE))+$((19 * SCALE))"
    convert "$WORKDIR/$2.png" "${mask[@]}" -crop "$area" +repage "$WORKDIR/a.png"
    convert "$WORKDIR/shot.png" "${mask[@]}" -crop "$area" +repage "$WORKDIR/b.png"
    local got
    got=$(compare -metric AE "$WORKDIR/a.png" "$WORKDIR/b.png" null: 2>&1 || true)
    [ "$got" = 0 ] || fail "$1: $got pixels of the palette grid differ from the screenshot '$2'"
}
undo_key() { press_key ctrl+z; park; shoot; }

park
shoot
keep_shot start

# A white line with the line tool.
choose_colour 15
click_at 262 21
drag "$(cell 5)" "$(cell 8)" "$(cell 30)" "$(cell 20)"
park
shoot
keep_shot drawn
save_shot undo_drawn
expect_pixel "$(cell 5)" "$(cell 8)" 63 63 63 "the line's first cell"

# SIZE: cells (3, 4) to (40, 30) marked, converted.
click_at 286 183 # SYSTEM
click_at 253 157 # SIZE
drag "$(cell 3)" "$(cell 4)" "$(cell 40)" "$(cell 30)"
click_at 296 129 # OK
click_at 120 95  # YES
park
shoot
keep_shot resized
save_shot undo_resized
expect_pixel "$(cell 2)" "$(cell 4)" 63 63 63 "the line's first cell, moved with the conversion"
[ "$(differences_from drawn 5 5 181 181)" != 0 ] || fail "SIZE changed nothing in the grid"

# FADE from entry 1 to entry 14 in the colour menu: the standard colours between become a ramp.
fade_colours 1 14
park
shoot
keep_shot faded
save_shot undo_faded
[ "$(differences_from resized 189 19 41 161)" != 0 ] || fail "FADE changed no palette colour"

# The colour picked last in the colour menu (14) stays current through all of it.
undo_key
save_shot undo_back_1
palette_as "Ctrl+Z takes the fade back" resized
grid_and_preview "Ctrl+Z leaves the frame" resized

undo_key
save_shot undo_back_2
grid_and_preview "Ctrl+Z takes the size change back" drawn
palette_as "the palette as before the fade" drawn

undo_key
save_shot undo_back_3
grid_and_preview "Ctrl+Z takes the line back" start

press_key ctrl+y
park
shoot
grid_and_preview "Ctrl+Y draws the line again" drawn

press_key ctrl+shift+z
park
shoot
grid_and_preview "Ctrl+Shift+Z changes the size again" resized
echo "PASS"
