#!/usr/bin/env bash
# Drawing for real: pick a colour, draw a few pixels with the pen, step to frame 2 and back.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"

start_xvfb
start_pwedit

# Colour 12 (63, 21, 21) sits in palette column 0, row 12.
click_at 191 81
# Three pixels with the pen: frame cells (2, 3), (10, 3) and (10, 20).
click_at 12 15
click_at 36 15
click_at 36 66
look
save_shot drawing_pen
for cell in "2 3" "10 3" "10 20"; do
    set -- $cell
    for dy in 0 1 2; do
        for dx in 0 1 2; do
            expect_pixel $((5 + 3 * $1 + dx)) $((5 + 3 * $2 + dy)) 63 21 21 "grid cell ($1, $2)"
        done
    done
    expect_pixel $((240 + $1)) $((40 + $2)) 63 21 21 "preview pixel ($1, $2)"
done
expect_pixel 15 15 0 0 0 "an untouched grid cell"
expect_pixel 189 79 63 63 63 "colour 12 is marked"

# Forward to frame 2: empty.
step_frame_forward
look
save_shot drawing_frame2
expect_pixel 242 43 0 0 0 "frame 2's preview"
expect_pixel 12 15 0 0 0 "frame 2's grid"
expect_pixel 240 105 0 0 42 "the frame number 2 (its top row is full, that of 1 is not)"

# Back to frame 1: the pixels are there again.
step_frame_back
look
save_shot drawing_frame1
expect_pixel 242 43 63 21 21 "frame 1's preview again"
expect_pixel 12 15 63 21 21 "frame 1's grid again"
expect_pixel 250 60 63 21 21 "frame 1 last pixel"
expect_pixel 240 105 30 30 30 "the frame number 1"
echo "PASS"
