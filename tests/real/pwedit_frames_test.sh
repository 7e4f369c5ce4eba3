#!/usr/bin/env bash
# Animation for real: three frames drawn in three colours, played from the ANIMATE menu; pictures
# of the window taken during play show the frames one after another, in order; a click stops it.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"

start_xvfb
folder=$WORKDIR/run
# Frames of 20 x 20, at most 999 of them, 900 ms between frames: slow enough for every frame to
# be caught by several pictures.
write_settings "$folder" 20 20 999 900
start_pwedit "$folder"

choose_colour 12 # (63, 21, 21)
pen 2 3
go_to_frame 2
choose_colour 10 # (21, 63, 21)
pen 2 3
go_to_frame 3
choose_colour 9 # (21, 21, 63)
pen 2 3

# The frame a picture shows, by the colour of preview pixel (2, 3).
frame_of_colour() {
    case "$1" in
    "$(widen 63) $(widen 21) $(widen 21)") echo 1 ;;
    "$(widen 21) $(widen 63) $(widen 21)") echo 2 ;;
    "$(widen 21) $(widen 21) $(widen 63)") echo 3 ;;
    *) echo "?" ;;
    esac
}
frame_shown() {
    frame_of_colour "$(pixel 242 43)"
}

click_at 285 171 # ANIMATE
click_at 250 158 # FORWARD
type_keys "1"
press_key Return
type_keys "3"
press_key Return

# Pictures of the preview as fast as they can be taken, with the time of each. Only pictures
# taken less than one frame's time apart can tell whether a frame was left out. Pictures are
# taken for 6.5 s, about seven frames, however long each one takes on a busy machine.
side=$((60 * SCALE))
crop="${side}x${side}+$((240 * SCALE))+$((40 * SCALE))"
# Frame pixel (2, 3) within each picture, as pixel() finds a screen pixel in a shot.
marked=$(( ((3 * SCALE + 1) * side + 2 * SCALE + 1) * 3 ))
times=()
pictures=0
start=$(date +%s%N)
while [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 6500 ] && [ "$pictures" -lt 300 ]; do
    pictures=$((pictures + 1))
    times+=("$(date +%s%N)")
    import -window "$WINDOW" -crop "$crop" "$WORKDIR/playing$pictures.png"
done
cp "$WORKDIR/playing$(( (pictures + 1) / 2 )).png" "$WORKDIR/shot.png" && save_shot frames_playing_preview
order=()
checked=0
last_time=0
for i in $(seq "$pictures"); do
    convert "$WORKDIR/playing$i.png" +repage -depth 8 "rgb:$WORKDIR/playing.rgb"
    rgb=$(od -An -tu1 -j "$marked" -N3 "$WORKDIR/playing.rgb" | awk '{print $1, $2, $3}')
    f=$(frame_of_colour "$rgb")
    [ "$f" = "?" ] && fail "picture $i during play shows no frame ($rgb)"
    t=${times[i - 1]}
    if [ "${#order[@]}" -gt 0 ] && [ "${order[-1]}" != "$f" ]; then
        if [ $(( (t - last_time) / 1000000 )) -lt 900 ]; then
            [ "$f" = $(( order[-1] % 3 + 1 )) ] || fail "frames out of order during play: ${order[*]} $f"
            checked=$((checked + 1))
        fi
    fi
    [ "${#order[@]}" -gt 0 ] && [ "${order[-1]}" = "$f" ] || order+=("$f")
    last_time=$t
done
[ "$checked" -ge 4 ] || fail "too few frame changes seen close enough together: ${order[*]}"
for f in 1 2 3; do
    [[ " ${order[*]} " == *" $f "* ]] || fail "frame $f never seen during play: ${order[*]}"
done

# A click on the grid stops the playback and draws nothing there.
click_at 36 36
look
save_shot frames_stopped
stopped=$(frame_shown)
[ "$stopped" != "?" ] || fail "the preview shows no frame after the stop"
shoot
[ "$(frame_shown)" = "$stopped" ] || fail "the playback went on after the click"
expect_pixel 36 36 0 0 0 "the stopping click drew nothing in the grid"
[ "$(pixel 12 15)" = "$(pixel 242 43)" ] || fail "the grid shows another frame than the preview"
[ "$(field_number)" = "$stopped" ] || fail "the frame number field does not show frame $stopped"
echo "PASS (frames seen during play: ${order[*]}; stopped on $stopped)"
