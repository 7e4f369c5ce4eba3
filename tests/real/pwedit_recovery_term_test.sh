#!/usr/bin/env bash
# Recovery after SIGTERM sent at once after the last change: the editor writes what it has
# before it ends, and the next start brings it all back, as after SIGKILL.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"
source "$(dirname "$0")/recovery_helpers.sh"

start_xvfb

run=$WORKDIR/terminated
start_pwedit "$run"
work keep
kill -TERM "$PWEDIT_PID"
wait_for_exit SIGTERM
[ "$EXIT_STATUS" = 143 ] || fail "SIGTERM ended the editor with status $EXIT_STATUS"
recover terminated
press_key ctrl+z
park
shoot
expect_same_as "Ctrl+Z takes FADE back" drawn 189 19 41 161
echo "PASS"
