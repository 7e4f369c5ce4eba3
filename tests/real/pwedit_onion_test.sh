#!/usr/bin/env bash
# The onion skin for real: three frames with a line each, a row lower from frame to frame. Key O
# shows the previous frame's line as single middle pixels in the empty cells of the grid, o then
# also the next frame's as bottom right pixels, wrapping from the last frame to the first; a pen
# dot covers a mark, a rubber band passes over marks without leaving a trace, and a third press
# gives the grid exactly as it is without the ghost: every cell its preview pixel.
# With PW_SHOT_DIR set, onion_skin.png there is the README's picture of the grid.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"

start_xvfb
folder=$WORKDIR/run
# Frames of 20 x 20, three of them, speed 150.
write_settings "$folder" 20 20 3 150
start_pwedit "$folder"

red="63 21 21"    # colour 12
green="21 63 21"  # colour 10
blue="21 21 63"   # colour 9
black="0 0 0"

# A line with the line tool from cell (x1, y) to cell (x2, y).
line_cells() {
    choose_tool 1
    drag "$(cell "$1")" "$(cell "$3")" "$(cell "$2")" "$(cell "$3")"
}

# expect_cell x y middle corner rest what: the three kinds of pixel of grid cell (x, y), each a
# 6-bit colour "r g b": its middle pixel, its bottom right pixel, and its top left pixel, which
# always has the cell's own colour.
expect_cell() {
    local left=$((5 + 3 * $1)) top=$((5 + 3 * $2))
    # shellcheck disable=SC2086 # the colours are three words each
    expect_pixel $((left + 1)) $((top + 1)) $3 "$6: the middle of cell ($1, $2)"
    # shellcheck disable=SC2086
    expect_pixel $((left + 2)) $((top + 2)) $4 "$6: the bottom right of cell ($1, $2)"
    # shellcheck disable=SC2086
    expect_pixel "$left" "$top" $5 "$6: the top left of cell ($1, $2)"
}

# How many pixels of the grid's 20 x 20 cells differ from the preview magnified three times.
grid_against_preview() {
    local cells=$((60 * SCALE)) preview=$((20 * SCALE))
    convert "$WORKDIR/shot.png" -crop "${cells}x${cells}+$((5 * SCALE))+$((5 * SCALE))" +repage \
        "$WORKDIR/grid.png"
    convert "$WORKDIR/shot.png" -crop "${preview}x${preview}+$((240 * SCALE))+$((40 * SCALE))" \
        +repage -scale 300% "$WORKDIR/magnified.png"
    compare -metric AE "$WORKDIR/grid.png" "$WORKDIR/magnified.png" null: 2>&1 || true
}

# The frames: a red line in row 4 of frame 1, a green one in row 6 of frame 2, a blue one in
# row 8 of frame 3, each a column further right.
choose_colour 12
line_cells 2 9 4
go_to_frame 2
choose_colour 10
line_cells 3 10 6
go_to_frame 3
choose_colour 9
line_cells 4 11 8
go_to_frame 2
[ "$(grid_against_preview)" = "0" ] || fail "with the ghost off the grid is not its frame"

press_key O
look
save_shot onion_previous
expect_cell 5 4 "$red" "$black" "$black" "O, frame 2"
expect_cell 2 4 "$red" "$black" "$black" "O, frame 2"
expect_cell 5 6 "$green" "$green" "$green" "O, frame 2: a drawn cell"
expect_cell 5 8 "$black" "$black" "$black" "O, frame 2: no next frame yet"
expect_cell 12 4 "$black" "$black" "$black" "O, frame 2: beside the line"
expect_pixel 242 44 0 0 0 "O, frame 2: the preview holds the frame alone"

press_key o
look
expect_cell 5 4 "$red" "$black" "$black" "O o, frame 2"
expect_cell 5 8 "$black" "$blue" "$black" "O o, frame 2"
expect_cell 11 8 "$black" "$blue" "$black" "O o, frame 2"
expect_cell 10 6 "$green" "$green" "$green" "O o, frame 2: a drawn cell"
# The README's picture: the lines' corner of the grid, cells 0 to 13 across and 2 to 10 down,
# magnified twice more.
if [ -n "${PW_SHOT_DIR:-}" ]; then
    mkdir -p "$PW_SHOT_DIR"
    convert "$WORKDIR/shot.png" -crop "$((42 * SCALE))x$((27 * SCALE))+$((5 * SCALE))+$((11 * SCALE))" \
        +repage -scale 200% "$PW_SHOT_DIR/onion_skin.png"
fi

# Frame 3: the next frame is frame 1.
go_to_frame 3
expect_cell 6 6 "$green" "$black" "$black" "frame 3"
expect_cell 6 4 "$black" "$red" "$black" "frame 3: the next frame wraps to frame 1"
expect_cell 6 8 "$blue" "$blue" "$blue" "frame 3: a drawn cell"

# Frame 1: the previous frame is frame 3.
go_to_frame 1
expect_cell 8 8 "$blue" "$black" "$black" "frame 1: the previous frame wraps to frame 3"
expect_cell 8 6 "$black" "$green" "$black" "frame 1"
expect_cell 8 4 "$red" "$red" "$red" "frame 1: a drawn cell"

# A pen dot covers the marks; a band dragged over marks and back leaves them as they were.
choose_tool 0
choose_colour 12
pen 8 8
choose_tool 1
drag "$(cell 0)" "$(cell 6)" "$(cell 15)" "$(cell 6)" "$(cell 15)" "$(cell 11)" "$(cell 0)" "$(cell 11)"
look
save_shot onion_frame1
expect_cell 8 8 "$red" "$red" "$red" "frame 1: the pen dot"
expect_cell 9 8 "$blue" "$black" "$black" "frame 1: beside the pen dot"
expect_cell 8 6 "$black" "$green" "$black" "frame 1: after the band"
expect_cell 10 6 "$black" "$green" "$black" "frame 1: after the band"
expect_cell 0 8 "$red" "$red" "$red" "frame 1: the line the drag drew"

# O once more: the ghost is off, and every cell of the grid is its preview pixel again.
press_key O
look
save_shot onion_off
expect_cell 8 6 "$black" "$black" "$black" "off"
differing=$(grid_against_preview)
[ "$differing" = "0" ] ||
    fail "the grid differs from its frame in $differing pixels with the ghost off"
echo "PASS"
