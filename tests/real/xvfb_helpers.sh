# Helpers for running pwedit for real in an Xvfb display, driven by xdotool.
# Sourced by the pwedit_*_test.sh scripts; each sets PWEDIT to the program under test.

set -euo pipefail

WORKDIR=$(mktemp -d "${TMPDIR:-/tmp}/pwedit-real-XXXXXX")
# The editor keeps its recovery journals here, never among the user's own.
export XDG_STATE_HOME=$WORKDIR/state
XVFB_PID=""
PWEDIT_PID=""
WINDOW=""
SCALE=3

cleanup() {
    if [ -n "$PWEDIT_PID" ]; then
        kill "$PWEDIT_PID" 2>/dev/null || true
        wait "$PWEDIT_PID" 2>/dev/null || true
    fi
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORKDIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A server of its own on a free display. Another server that ends at the same moment on the
# same number can take the new one's socket with it, so a server that cannot be reached is
# replaced by a fresh one. The server never resets: by default it resets each time its last
# client leaves (an editor that quits, an xdotool run), and a client that connects during the
# reset is refused, so the next editor started would find no display.
start_xvfb() {
    local fd_file="$WORKDIR/display"
    for _ in 1 2 3; do
        rm -f "$fd_file"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fd_file" 2>/dev/null &
        XVFB_PID=$!
        for _ in $(seq 100); do
            [ -s "$fd_file" ] && break
            sleep 0.05
        done
        [ -s "$fd_file" ] || fail "Xvfb did not start"
        export DISPLAY=":$(head -n1 "$fd_file")"
        xdpyinfo >/dev/null 2>&1 && return 0
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    done
    fail "no Xvfb could be reached"
}

# What start_pwedit passes to pwedit: no intro, unless a test sets its own arguments.
PWEDIT_ARGS=(--no-intro)

# Starts pwedit in the working folder (or the folder given) and waits for its window.
start_pwedit() {
    local folder=${1:-$WORKDIR/run}
    mkdir -p "$folder"
    (cd "$folder" && exec "$PWEDIT" "${PWEDIT_ARGS[@]}") &
    PWEDIT_PID=$!
    wait_for_window
}

# Waits for the window of the pwedit just started as PWEDIT_PID, a pwedit window that is none of
# the windows given (those of editors already running), and sets WINDOW to it.
wait_for_window() {
    local known=" $* " w
    WINDOW=""
    for _ in $(seq 200); do
        for w in $(xdotool search --onlyvisible --name '^pwedit$' 2>/dev/null); do
            [ -n "$WINDOW" ] || [[ $known == *" $w "* ]] || WINDOW=$w
        done
        [ -n "$WINDOW" ] && break
        kill -0 "$PWEDIT_PID" 2>/dev/null || fail "pwedit ended before its window appeared"
        sleep 0.05
    done
    [ -n "$WINDOW" ] || fail "no pwedit window appeared"
    sleep 0.3
}

window_size() {
    xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}'
}

# Moves the pointer to screen pixel (x, y) of the 320x200 picture.
move_to() {
    xdotool mousemove --window "$WINDOW" $(( $1 * SCALE + 1 )) $(( $2 * SCALE + 1 ))
    sleep 0.1
}

# A press held for about 100 ms (or the seconds given) at screen pixel (x, y); button 1 left,
# 3 right. Press, hold and release are one xdotool run, so a busy machine cannot stretch the
# hold by starting the second process late.
click_at() {
    local button=${3:-1}
    move_to "$1" "$2"
    xdotool mousedown "$button" sleep "${4:-0.1}" mouseup "$button"
    sleep 0.2
}

# The screen point in the middle of frame cell c of the magnified grid.
cell() {
    echo $((6 + 3 * $1))
}

# The screen point inside palette colour k: column k div 32, row k mod 32 of the palette grid.
palette_x() { echo $((191 + 5 * ($1 / 32))); }
palette_y() { echo $((21 + 5 * ($1 % 32))); }
choose_colour() {
    click_at "$(palette_x "$1")" "$(palette_y "$1")"
}

# FADE in the colour menu from entry a to entry b (COLORS, FADE, both colours with OK, BACK):
# the colour menu is closed again afterwards and b is the current colour.
fade_colours() {
    click_at 285 158 # COLORS
    click_at 130 99  # FADE
    choose_colour "$1"
    click_at 150 161
    choose_colour "$2"
    click_at 150 161
    click_at 130 143 # BACK
}

# A click with the pen on frame cell (x, y).
pen() {
    click_at "$(cell "$1")" "$(cell "$2")"
}

# The frame rocker steps again every 100 ms while held: a shorter press makes one step.
step_frame_forward() {
    click_at 258 107 1 0.04
}

step_frame_back() {
    click_at 274 107 1 0.04
}

# The frame number field of the last shot, as far as these pixels of the digits 1 to 5 tell.
lit() { [ "$(pixel "$1" "$2")" = "$(widen 0) $(widen 0) $(widen 42)" ]; }
field_number() {
    if ! lit 240 105; then echo 1
    elif ! lit 241 105; then echo 4
    elif lit 240 108; then echo 2
    elif lit 240 106; then echo 5
    else echo 3
    fi
}

# Steps with the rocker until frame n (1 to 5) is current: a press the system delivers late can
# step twice.
go_to_frame() {
    for _ in $(seq 6); do
        look
        local now
        now=$(field_number)
        [ "$now" = "$1" ] && return
        if [ "$now" -lt "$1" ]; then step_frame_forward; else step_frame_back; fi
    done
    fail "could not step to frame $1"
}

# A press at (x1, y1) dragged through the points that follow, released at the last.
drag() {
    move_to "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    shift 2
    while [ $# -ge 2 ]; do
        move_to "$1" "$2"
        shift 2
    done
    xdotool mouseup 1
    sleep 0.2
}

type_keys() {
    xdotool type --delay 80 "$1"
    sleep 0.2
}

press_key() {
    xdotool key "$1"
    sleep 0.2
}

# Takes a picture of the window into $WORKDIR/shot.rgb (and shot.png to look at).
shoot() {
    sleep 0.2
    import -window "$WINDOW" "$WORKDIR/shot.png"
    convert "$WORKDIR/shot.png" -depth 8 "rgb:$WORKDIR/shot.rgb"
}

# Moves the pointer out of the way, to screen pixel (230, 195); a test may park it elsewhere by
# defining its own park after sourcing these helpers.
park() { move_to 230 195; }

# Moves the pointer to screen pixel (150, 170), where the tests leave it to look, and shoots.
look() {
    move_to 150 170
    shoot
}

# The colour of screen pixel (x, y) in the last shot, as "r g b".
pixel() {
    local width=$((320 * SCALE))
    local offset=$(( (($2 * SCALE + 1) * width + $1 * SCALE + 1) * 3 ))
    od -An -tu1 -j "$offset" -N3 "$WORKDIR/shot.rgb" | awk '{print $1, $2, $3}'
}

# A 6-bit palette value as the display shows it.
widen() {
    echo $(( ($1 << 2) | ($1 >> 4) ))
}

# expect_pixel x y r6 g6 b6 what: the pixel shows the 6-bit colour (r6, g6, b6).
expect_pixel() {
    local want got
    want="$(widen "$3") $(widen "$4") $(widen "$5")"
    got=$(pixel "$1" "$2")
    [ "$got" = "$want" ] || fail "$6: pixel ($1, $2) is ($got), expected ($want)"
}

# Keeps the last shot under a name, to compare later shots with.
keep_shot() { cp "$WORKDIR/shot.png" "$WORKDIR/$1.png"; }
# How many pixels of the last shot differ from the kept one, in the rectangle of screen pixels
# from (x, y), w by h (the whole window without them).
differences_from() {
    local crop=()
    [ $# -eq 5 ] && crop=(-crop "$(( $4 * SCALE ))x$(( $5 * SCALE ))+$(( $2 * SCALE ))+$(( $3 * SCALE ))")
    convert "$WORKDIR/$1.png" "${crop[@]}" +repage "$WORKDIR/a.png"
    convert "$WORKDIR/shot.png" "${crop[@]}" +repage "$WORKDIR/b.png"
    compare -metric AE "$WORKDIR/a.png" "$WORKDIR/b.png" null: 2>&1 || true
}
# expect_same_as what name [x y w h]: the last shot shows there what the kept one shows.
expect_same_as() {
    local what=$1
    shift
    local got
    got=$(differences_from "$@")
    [ "$got" = 0 ] || fail "$what: $got pixels differ from the screenshot '$1'"
}

save_shot() {
    if [ -n "${PW_SHOT_DIR:-}" ]; then
        mkdir -p "$PW_SHOT_DIR"
        cp "$WORKDIR/shot.png" "$PW_SHOT_DIR/$1.png"
    fi
}

# Asks the window to close as a window manager's close button does: WM_DELETE_WINDOW sent to
# the window's client.
close_window() {
    /usr/bin/python3 - "$WINDOW" <<'PY'
import sys
from Xlib import X, display, protocol

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
event = protocol.event.ClientMessage(
    window=window,
    client_type=d.intern_atom("WM_PROTOCOLS"),
    data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]),
)
window.send_event(event, event_mask=X.NoEventMask)
d.flush()
PY
    sleep 0.3
}

# Waits up to 3 s for pwedit to end and puts its exit status into EXIT_STATUS.
wait_for_exit() {
    for _ in $(seq 60); do
        kill -0 "$PWEDIT_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$PWEDIT_PID" 2>/dev/null && fail "pwedit still runs 3 s after $1"
    EXIT_STATUS=0
    wait "$PWEDIT_PID" || EXIT_STATUS=$?
    PWEDIT_PID=""
}

# The brightest channel value (0..255) in the rectangle of screen pixels from (x, y), w by h, of
# the last shot: 0 when all of it is black.
region_max() {
    convert "$WORKDIR/shot.png" -crop "$(( $3 * SCALE ))x$(( $4 * SCALE ))+$(( $1 * SCALE ))+$(( $2 * SCALE ))" \
        +repage -depth 8 -format '%[max]' info:
}

# How many pixels differ between two rectangles of w by h screen pixels, from (x1, y1) and from
# (x2, y2), in the last shot.
region_differences() {
    local size="$(( $5 * SCALE ))x$(( $6 * SCALE ))"
    convert "$WORKDIR/shot.png" -crop "$size+$(( $1 * SCALE ))+$(( $2 * SCALE ))" +repage "$WORKDIR/a.png"
    convert "$WORKDIR/shot.png" -crop "$size+$(( $3 * SCALE ))+$(( $4 * SCALE ))" +repage "$WORKDIR/b.png"
    compare -metric AE "$WORKDIR/a.png" "$WORKDIR/b.png" null: 2>&1 || true
}

# Waits up to the seconds given for screen pixel (x, y) to show the 6-bit colour (r6, g6, b6);
# false when it never does.
wait_for_pixel() {
    local want
    want="$(widen "$3") $(widen "$4") $(widen "$5")"
    for _ in $(seq $(( $6 * 4 ))); do
        shoot
        [ "$(pixel "$1" "$2")" = "$want" ] && return 0
        sleep 0.05
    done
    return 1
}

# The intro while its loop runs: both copies of the loop show the same frame, something is
# drawn there and at the title's place, and the loop moves on.
expect_intro_loop() {
    shoot
    save_shot "${1:-intro_loop}"
    [ "$(region_differences 20 100 227 100 93 30)" = "0" ] ||
        fail "the loop's two copies differ: $(region_differences 20 100 227 100 93 30) pixels"
    [ "$(region_max 20 100 93 30)" -gt 0 ] || fail "nothing is drawn at the loop's place"
    [ "$(region_max 80 10 160 30)" -gt 0 ] || fail "nothing is drawn at the still pictures' place"
    # The loop repeats every 12 steps of 120 ms: a later shot may by chance fall on the same
    # step, but not every one of several.
    local crop="$(( 93 * SCALE ))x$(( 30 * SCALE ))+$(( 20 * SCALE ))+$(( 100 * SCALE ))"
    convert "$WORKDIR/shot.png" -crop "$crop" +repage "$WORKDIR/first.png"
    for _ in $(seq 5); do
        sleep 0.15
        shoot
        convert "$WORKDIR/shot.png" -crop "$crop" +repage "$WORKDIR/later.png"
        [ "$(compare -metric AE "$WORKDIR/first.png" "$WORKDIR/later.png" null: 2>&1 || true)" != "0" ] &&
            return 0
    done
    fail "the loop stands still"
}

# Clicks the tool bar button of tool t: row t div 4, column t mod 4.
choose_tool() {
    click_at $((242 + 20 * ($1 % 4))) $((21 + 9 * ($1 / 4)))
}

# write_settings folder width height max speed: the settings file pwedit reads there, for frames
# of width by height, at most max of them, speed milliseconds apart, and no start palette.
write_settings() {
    local folder=$1 bytes
    mkdir -p "$folder"
    bytes=$(printf '\\%03o' "$2" "$3" $(($4 % 256)) $(($4 / 256)) $(($5 % 256)) $(($5 / 256)))
    {
        # shellcheck disable=SC2059 # the format is the six bytes as octal escapes
        printf "$bytes"
        head -c 256 /dev/zero
    } >"$folder/PIXWEAVE.INI"
}
