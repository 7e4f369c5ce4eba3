#!/usr/bin/env bash
# Saving and loading for real: a drawn two-frame animation saved through the file selector, both
# frames drawn over, then loaded back.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"

start_xvfb
folder=$WORKDIR/run
start_pwedit "$folder"

choose_colour 12 # (63, 21, 21)
pen 2 3
step_frame_forward
choose_colour 10 # (21, 63, 21)
pen 5 5

click_at 250 184 # DISK
click_at 285 158 # SAVE
shoot
save_shot files_save_name
expect_pixel 11 41 40 40 40 "the file selector's window"
type_keys "anim"
press_key Return
type_keys "1"
press_key Return
type_keys "2"
press_key Return
[ -f "$folder/ANIM.SPR" ] || fail "no ANIM.SPR after SAVE (folder holds: $(ls -A "$folder"))"
[ "$(od -An -tu1 -j17 -N1 "$folder/ANIM.SPR" | tr -d ' ')" = "2" ] || fail "ANIM.SPR should hold 2 frames"

# Draw over both frames.
choose_colour 4 # (42, 0, 0)
pen 2 3
pen 5 5
step_frame_back
pen 2 3
pen 7 7
look
expect_pixel 12 15 42 0 0 "frame 1 drawn over"

click_at 250 158 # LOAD: the DISK menu is still open
shoot
save_shot files_load_list
expect_pixel 20 71 10 10 50 "ANIM.SPR selected in the list"
click_at 100 85 # OK
look
save_shot files_loaded
expect_pixel 240 105 0 0 42 "the last frame of the file, 2, is current"
expect_pixel 21 21 21 63 21 "frame 2's pixel (5, 5) as saved"
expect_pixel 245 45 21 63 21 "frame 2's preview as saved"
expect_pixel 12 15 0 0 0 "frame 2's cell (2, 3) is empty again"
step_frame_back
look
expect_pixel 12 15 63 21 21 "frame 1's pixel as saved"
expect_pixel 27 27 0 0 0 "frame 1's later pixel is gone"
echo "PASS"
