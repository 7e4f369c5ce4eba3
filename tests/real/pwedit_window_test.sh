#!/usr/bin/env bash
# pwedit in a real window: it appears at 960x600, shows its screen tripled, draws the pointer
# where the mouse is, and ends at once on SIGTERM or SIGINT, also while it sleeps.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"

start_xvfb
start_pwedit

[ "$(window_size)" = "960x600" ] || fail "window is $(window_size), expected 960x600"

shoot
save_shot window_start
expect_pixel 232 17 0 63 20 "the marked tool button (colour 246)"
expect_pixel 252 26 0 63 20 "the marked tool button's far corner"
expect_pixel 189 19 63 63 63 "the marked palette cell (colour 15)"
expect_pixel 160 100 30 30 30 "the pointer's outline (colour 243)"
expect_pixel 161 101 40 40 40 "the pointer's fill (colour 244)"

move_to 100 50
shoot
expect_pixel 100 50 30 30 30 "the pointer after a move"
expect_pixel 160 100 0 0 0 "the pointer's old place"

# An idle editor sleeps until the next event; a signal still ends it at once.
expect_end_on() {
    sleep 1
    local start
    start=$(date +%s%N)
    kill -"$1" "$PWEDIT_PID"
    for _ in $(seq 40); do
        kill -0 "$PWEDIT_PID" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$PWEDIT_PID" 2>/dev/null; then
        fail "pwedit still runs 2 s after SIG$1"
    fi
    echo "pwedit ended $(( ($(date +%s%N) - start) / 1000000 )) ms after SIG$1"
    PWEDIT_PID=""
}
expect_end_on TERM
start_pwedit
expect_end_on INT

# Without any display it says so in one line and fails.
output=$(cd "$WORKDIR" && env -u DISPLAY -u WAYLAND_DISPLAY "$PWEDIT" 2>&1) && fail "pwedit without a display exited 0"
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "expected one line without a display, got: $output"
echo "without a display: $output"
echo "PASS"
