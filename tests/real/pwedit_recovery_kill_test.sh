#!/usr/bin/env bash
# Recovery after SIGKILL: strokes in two frames, a FADE, SIZE with conversion and a typed speed,
# and the editor killed once the journal had a second to catch up. The next start asks RECOVER
# WORK; after OK a SAVE of all frames writes the bytes a SAVE wrote before the kill (the filler
# aside), the speed field shows the speed, and Ctrl+Z takes the steps back in turn. QUIT then
# ends the journal cleanly.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"
source "$(dirname "$0")/recovery_helpers.sh"

start_xvfb

# SIGKILL, a second after the last change.
run=$WORKDIR/killed
start_pwedit "$run"
work resize
sleep 1.5
kill -9 "$PWEDIT_PID"
wait "$PWEDIT_PID" 2>/dev/null || true
PWEDIT_PID=""
"$PWTOOL" recover --list | grep -q '^1 .* interrupted$' ||
    fail "pwtool lists no interrupted journal: $("$PWTOOL" recover --list)"
recover killed
# Ctrl+Z: the dot is taken back already; next SIZE, then FADE.
press_key ctrl+z
park
shoot
save_shot recovery_killed_undo_size
expect_same_as "Ctrl+Z takes SIZE back" faded 5 5 181 181
press_key ctrl+z
park
shoot
expect_same_as "Ctrl+Z takes FADE back" drawn 189 19 41 161
expect_same_as "the strokes stay" drawn 5 5 181 181
# The end of this editor is a QUIT: its journal is offered no more.
click_at 286 183 # SYSTEM
click_at 286 170 # QUIT
click_at 296 129 # OK
wait_for_exit QUIT
[ "$EXIT_STATUS" = 0 ] || fail "QUIT ended with status $EXIT_STATUS"
"$PWTOOL" recover --list | grep -q '^1 .* quit$' || fail "the journal is not marked quit"

echo "PASS"
