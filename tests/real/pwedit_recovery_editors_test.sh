#!/usr/bin/env bash
# Two editors at once with one state folder: the second is not offered the first one's journal
# while the first runs; both are killed in turn, and each new start is offered, and brings back,
# the journal that no running editor holds: each editor's own work.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"
source "$(dirname "$0")/recovery_helpers.sh"

# The editors by name: their process and window. The helpers drive the one in PWEDIT_PID and
# WINDOW; the cleanup ends every one still running.
declare -A PIDS WINDOWS
trap 'for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done; cleanup' EXIT

# Starts editor NAME in a folder and drives it: its window is the one not seen before.
launch() {
    local name=$1
    mkdir -p "$2"
    (cd "$2" && exec "$PWEDIT" --no-intro) &
    PIDS[$name]=$!
    PWEDIT_PID=${PIDS[$name]}
    wait_for_window "${WINDOWS[@]}"
    WINDOWS[$name]=$WINDOW
    drive "$name"
}
# The helpers act on editor NAME from here on; its window lies on top.
drive() {
    PWEDIT_PID=${PIDS[$1]}
    WINDOW=${WINDOWS[$1]}
    xdotool windowraise "$WINDOW"
    sleep 0.2
}
kill_editor() {
    kill -9 "${PIDS[$1]}"
    wait "${PIDS[$1]}" 2>/dev/null || true
    unset "PIDS[$1]" "WINDOWS[$1]"
    PWEDIT_PID=""
}
# The cell (x, y) of the grid in the last shot shows the 6-bit colour given.
expect_cell() {
    expect_pixel "$(cell "$1")" "$(cell "$2")" "${@:3}"
}
# Answers RECOVER WORK with OK and checks that the editor shows one cell drawn and not the other.
recover_own() {
    shoot
    [ "$(message_pixels)" -gt 20 ] || fail "$1 was not offered a journal"
    click_at 296 129 # OK
    park
    shoot
    save_shot "recovery_editor_$1"
    expect_cell "${@:2:2}" "${@:4:3}" "$1 has its own cell back"
    expect_cell "${@:7:2}" 0 0 0 "$1 does not have the other editor's cell"
}

start_xvfb

# A draws red at (2, 2).
launch A "$WORKDIR/a"
choose_colour 12 # (63, 21, 21)
pen 2 2
sleep 1.5

# B, while A runs, is asked nothing, and draws green at (5, 5).
launch B "$WORKDIR/b"
park
shoot
save_shot recovery_second_editor
[ "$(message_pixels)" = 0 ] || fail "B was offered the journal A holds"
choose_colour 10 # (21, 63, 21)
pen 5 5
sleep 1.5
[ "$("$PWTOOL" recover --list | grep -c ' running$')" = 2 ] ||
    fail "two running journals expected: $("$PWTOOL" recover --list)"

# A is killed; the next editor is offered A's journal, B's being held, and gets A's work.
kill_editor A
launch A2 "$WORKDIR/a"
recover_own A2 2 2 63 21 21 5 5

# B is killed; the next editor is offered B's journal, A2 holding A's.
kill_editor B
launch B2 "$WORKDIR/b"
recover_own B2 5 5 21 63 21 2 2
[ "$("$PWTOOL" recover --list | grep -c ' running$')" = 2 ] ||
    fail "each journal held by its editor again: $("$PWTOOL" recover --list)"
echo "PASS"
