#!/usr/bin/env bash
# A journal that cannot be written: the state folder on a small tmpfs that fills up (or, where
# no tmpfs can be mounted, a limit on the size of the editor's files, with SIGXFSZ ignored, that
# the journal outgrows). Editing goes on, the message line says NO JOURNAL once, the older
# journal of another session stays byte for byte as it was, and the editor's own journal stays
# whole, as it was before the change that did not fit.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"
source "$(dirname "$0")/recovery_helpers.sh"

small=$WORKDIR/small
mkdir -p "$small"
mounted=""
if mount -t tmpfs -o size=128k tmpfs "$small" 2>/dev/null; then
    mounted=1
fi
# The editor first, which holds its journal open there; then the tmpfs; then the rest.
end_all() {
    set +e
    if [ -n "$PWEDIT_PID" ]; then
        kill "$PWEDIT_PID" 2>/dev/null
        wait "$PWEDIT_PID" 2>/dev/null
        PWEDIT_PID=""
    fi
    [ -n "$mounted" ] && umount "$small"
    cleanup
}
trap end_all EXIT
export XDG_STATE_HOME=$small
echo "a full disk: $([ -n "$mounted" ] && echo "a tmpfs of 128 KB" || echo "a file size limit of 4 KB")"

fill_tool() { click_at 282 30; }

start_xvfb

# The older journal: strokes, then the editor killed.
start_pwedit "$WORKDIR/first"
choose_colour 12
pen 2 2
pen 3 3
sleep 1.5
kill -9 "$PWEDIT_PID"
wait "$PWEDIT_PID" 2>/dev/null || true
PWEDIT_PID=""
older=$(ls "$small/pix-weaver/"*.pwj)

# The next editor turns it down, so that it says nothing more of it.
if [ -n "$mounted" ]; then
    start_pwedit "$WORKDIR/second"
else
    # 4 KB: room for the journal's start and a dot, not for a FILL of a whole frame.
    PWEDIT_ARGS=(--no-intro)
    mkdir -p "$WORKDIR/second"
    (cd "$WORKDIR/second" && ulimit -f 4 && trap '' XFSZ && exec "$PWEDIT" "${PWEDIT_ARGS[@]}") &
    PWEDIT_PID=$!
    wait_for_window
fi
shoot
[ "$(message_pixels)" -gt 20 ] || fail "the older journal was not offered"
click_at 120 192 # anywhere but OK
older_sum=$(sha256sum <"$older")

# A dot: this editor's journal begins. Then the disk fills up, and a FILL does not fit.
choose_colour 10
pen 20 20
sleep 1.5
[ "$(ls "$small/pix-weaver/"*.pwj | wc -l)" = 2 ] || fail "no journal of the second editor"
if [ -n "$mounted" ]; then
    dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
fi
fill_tool
choose_colour 9
click_at "$(cell 40)" "$(cell 40)"
sleep 1
move_to 200 190
park
shoot
save_shot recovery_disk_full
[ "$(message_pixels)" -gt 20 ] || fail "no message when the journal could not be written"
click_at 120 192 # the message answered

# Editing goes on, and the message is not shown again.
choose_colour 14
click_at "$(cell 10)" "$(cell 50)"
sleep 1
move_to 200 190
park
shoot
save_shot recovery_disk_goes_on
[ "$(message_pixels)" = 0 ] || fail "the message came back"
expect_pixel "$(cell 10)" "$(cell 50)" 63 63 21 "the FILL after the message"

# The older journal is as it was; this editor's is whole, its last record the dot.
[ "$(sha256sum <"$older")" = "$older_sum" ] || fail "the older journal changed"
"$PWTOOL" recover --list >"$WORKDIR/list" || fail "pwtool cannot list the journals"
grep -q '^1 .*  1 frame  1 step  running$' "$WORKDIR/list" ||
    fail "the running journal should hold the dot alone: $(cat "$WORKDIR/list")"
grep -q '^2 .*  1 frame  2 steps  interrupted$' "$WORKDIR/list" ||
    fail "the older journal should hold its two strokes: $(cat "$WORKDIR/list")"
[ -z "$(ls -A "$small/pix-weaver" | grep -v '\.pwj$')" ] ||
    fail "a temporary file was left: $(ls -A "$small/pix-weaver")"
echo "PASS"
