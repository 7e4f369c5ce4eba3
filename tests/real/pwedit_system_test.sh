#!/usr/bin/env bash
# The system menu for real: SIZE with conversion, SCAN, INFO and QUIT; then closing the window
# while drawing asks first.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"

start_xvfb

# Interface colours (6-bit) and the drawing colour, colour 12 (63, 21, 21).
FIELD="30 30 30"  # 243
RED="63 21 21"    # 12
system_item() {
    click_at 286 183       # SYSTEM in the main menu
    click_at "$1" "$2"
}

start_pwedit "$WORKDIR/first"
click_at 191 81            # colour 12
click_at 66 51             # frame cell (20, 15)
click_at 96 81             # frame cell (30, 25)

# SIZE: cells (10, 10) to (39, 29), OK, YES: a 30x20 sprite cut from there.
system_item 253 157
drag 36 36 80 60 123 93
click_at 296 129
click_at 120 95
move_to 150 192
shoot
save_shot system_size
expect_pixel 250 45 $RED "old pixel (20, 15) at (10, 5) in the preview"
expect_pixel 260 55 $RED "old pixel (30, 25) at (20, 15)"
expect_pixel 36 21 $RED "grid cell (10, 5)"
expect_pixel 270 40 $FIELD "the preview beyond the 30 columns"
expect_pixel 240 60 $FIELD "the preview below the 20 rows"
expect_pixel 96 5 $FIELD "the grid beyond the 30 columns"

# SCAN: the drawn pixels span 11x11, which grows to 12x11 from (10, 5).
system_item 286 157
move_to 150 192
shoot
save_shot system_scan
expect_pixel 240 40 $RED "the first pixel now at (0, 0)"
expect_pixel 250 50 $RED "the second at (10, 10)"
expect_pixel 252 40 $FIELD "the preview beyond 12 columns"
expect_pixel 240 51 $FIELD "the preview below 11 rows"
expect_pixel 36 36 $RED "grid cell (10, 10)"

# INFO: the box until the next click, then the editor again.
system_item 253 170
shoot
save_shot system_info
expect_pixel 64 54 60 50 30 "the info box (colour 242)"
expect_pixel 60 50 0 0 0 "the info box's outer edge"
click_at 120 140
move_to 150 192
shoot
expect_pixel 64 54 $FIELD "the grid area again"
expect_pixel 240 40 $RED "the frame again"

# QUIT with OK: the window closes and pwedit ends with status 0.
system_item 286 170
click_at 296 129
wait_for_exit "QUIT"
[ "$EXIT_STATUS" -eq 0 ] || fail "QUIT ended with status $EXIT_STATUS"

# Closing the window while the pen draws asks "QUIT PROGRAM"; No goes on, OK ends.
start_pwedit "$WORKDIR/second"
click_at 191 81
move_to 66 51
xdotool mousedown 1
sleep 0.1
move_to 75 51
close_window
xdotool mouseup 1
sleep 0.2
move_to 150 160
shoot
save_shot system_close_asked
expect_pixel 260 55 $RED "the pen drew at (20, 15)"
expect_pixel 263 55 $RED "and at (23, 15)"
expect_pixel 240 128 21 63 21 "QUIT PROGRAM in the message line (colour 10)"
expect_pixel 297 127 63 63 63 "its OK (colour 15)"
kill -0 "$PWEDIT_PID" 2>/dev/null || fail "pwedit ended without an answer"

click_at 150 192           # No
move_to 150 160
shoot
expect_pixel 240 128 $FIELD "the message line is empty again"
expect_pixel 260 55 $RED "the drawing is kept"
kill -0 "$PWEDIT_PID" 2>/dev/null || fail "pwedit ended after No"

close_window
click_at 296 129           # OK
wait_for_exit "the close question's OK"
[ "$EXIT_STATUS" -eq 0 ] || fail "closing ended with status $EXIT_STATUS"
echo "PASS"
