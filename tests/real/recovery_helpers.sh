# Helpers of the recovery tests, sourced after xvfb_helpers.sh: a session's work, a save of all
# frames, and a start that answers RECOVER WORK with OK and checks what came back.
PWTOOL=$(dirname "$PWEDIT")/pwtool

# Pixels of the message line's text field drawn in the colour of messages (10).
message_pixels() {
    convert "$WORKDIR/shot.png" -crop "$(( 49 * SCALE ))x$(( 6 * SCALE ))+$(( 239 * SCALE ))+$(( 126 * SCALE ))" \
        +repage -fill black +opaque 'rgb(85,255,85)' -fill white -opaque 'rgb(85,255,85)' \
        -format '%[fx:round(mean*w*h)]' info:
}
# The bytes of a sprite file but its 13 filler bytes, which every save draws anew.
without_filler() {
    { head -c 19 "$1"; tail -c +33 "$1"; } | od -An -tx1 -v
}
# SAVE as NAME of frames 1 to the last (999 stands for it).
save_all() {
    click_at 250 184 # DISK
    click_at 285 158 # SAVE
    type_keys "$1"
    press_key Return
    type_keys "1"
    press_key Return
    type_keys "999"
    park
}
# The main menu again from a sub-menu.
back() { click_at 285 184; }
# Frame 2 typed into the frame number field: SAVE left the last frame current, and SIZE taken
# back shows the frame that is current.
to_frame_two() {
    click_at 245 107
    type_keys "2"
    press_key Return
}

# Strokes, FADE, SIZE with conversion (when asked), the speed typed; then a save of all frames,
# and a dot taken back with Ctrl+Z, so that the work is unsaved but as saved.
work() {
    choose_colour 12
    pen 2 3
    pen 3 3
    step_frame_forward
    choose_colour 10
    pen 5 5
    # A new editor's colour, so that the palette's mark is where it will be after recovery.
    choose_colour 0
    park
    shoot
    keep_shot drawn

    fade_colours 1 14
    choose_colour 0
    park
    shoot
    keep_shot faded
    [ "$(differences_from drawn 189 19 41 161)" != 0 ] || fail "FADE changed no palette colour"

    if [ "$1" = resize ]; then
        click_at 286 183 # SYSTEM
        click_at 253 157 # SIZE
        drag "$(cell 1)" "$(cell 2)" "$(cell 40)" "$(cell 30)"
        click_at 296 129 # OK
        click_at 120 95  # YES: the main menu is back
        park
        shoot
        keep_shot resized
    fi

    click_at 245 117 # the speed field
    type_keys "77"
    press_key Return
    park
    save_all before
    [ -f "$run/BEFORE.SPR" ] || fail "no BEFORE.SPR (the folder holds: $(ls -A "$run"))"
    back
    to_frame_two
    park
    shoot
    keep_shot ended
    # The last change: a dot taken back at once.
    choose_colour 15
    pen 20 10
    press_key ctrl+z
}

# Starts the editor again: it asks RECOVER WORK, and OK brings the work back.
recover() {
    start_pwedit "$run"
    shoot
    save_shot "recovery_asked_$1"
    [ "$(message_pixels)" -gt 20 ] || fail "$1: no question in the message line at the start"
    click_at 296 129 # OK
    park
    shoot
    save_shot "recovery_recovered_$1"
    [ "$(message_pixels)" = 0 ] || fail "$1: the message line is not empty after OK"
    expect_same_as "$1: the grid and the preview" ended 5 5 181 181
    expect_same_as "$1: the preview" ended 240 40 60 60
    expect_same_as "$1: the palette" ended 189 19 41 161
    expect_same_as "$1: the speed field shows the speed" ended 239 114 13 7
    expect_same_as "$1: the frame number" ended 239 104 13 7
    save_all after
    [ "$(without_filler "$run/AFTER.SPR")" = "$(without_filler "$run/BEFORE.SPR")" ] ||
        fail "$1: a SAVE of all frames after recovery differs from the one before the end"
    back
    to_frame_two
}

