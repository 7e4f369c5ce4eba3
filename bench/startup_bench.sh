#!/usr/bin/env bash
# Start-up and idle cost of pwedit in a real window under Xvfb: time from launch until the window
# is mapped (five starts), resident memory after 5 s, CPU used and wake-ups while idle over 10 s,
# and the same idle once more with a sample animation open and the onion skin showing. The intro
# is left out, so the figures are those of the editor itself.
# Usage: bench/startup_bench.sh path/to/pwedit
set -euo pipefail
PWEDIT=$(realpath "${1:-build/pwedit}")
HERE=$(cd "$(dirname "$0")" && pwd)
WORKDIR=$(mktemp -d)
# The editor looks for recovery journals at start: here, never among the user's own.
export XDG_STATE_HOME=$WORKDIR/state
PID=""
XVFB=""

# Runs on every way out, failures included; nothing in it may stop it half-way, or a server
# left running would keep whatever reads this script's output waiting.
cleanup() {
    set +e
    if [ -n "$PID" ]; then
        kill "$PID" 2>/dev/null
        wait "$PID" 2>/dev/null
    fi
    if [ -n "$XVFB" ]; then
        kill "$XVFB" 2>/dev/null
        wait "$XVFB" 2>/dev/null
    fi
    rm -rf "$WORKDIR"
}
trap cleanup EXIT

# True while the editor PID names still runs. It is not this shell's child (window_map_time.py
# started it), so it cannot be waited for; once ended it may stay a zombie until whoever adopted
# it reaps it, and a zombie counts as gone.
editor_runs() {
    local stat state
    read -r stat 2>/dev/null <"/proc/$PID/stat" || return 1
    state=${stat##*) }
    [ "${state%% *}" != Z ]
}

# Ends the editor PID names: SIGTERM, then SIGKILL when it still runs some 5 s later.
stop_editor() {
    local deadline
    kill "$PID" 2>/dev/null || true
    deadline=$((SECONDS + 5))
    while editor_runs; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "pwedit still ran 5 s after SIGTERM: killed" >&2
            kill -KILL "$PID" 2>/dev/null || true
            deadline=$((SECONDS + 2))
            while editor_runs && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.01; done
            break
        fi
        sleep 0.01
    done
    PID=""
}

# The server's own output goes nowhere, so it never holds this script's output open. It never
# resets when an editor quits, so the next start cannot meet a server in the middle of a reset.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORKDIR/display" >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 100); do [ -s "$WORKDIR/display" ] && break; sleep 0.05; done
[ -s "$WORKDIR/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORKDIR/display")"

# Five starts; the time is that of the server's map event for the window.
times=()
for run in 1 2 3 4 5; do
    result=$(cd "$WORKDIR" && "$HERE/window_map_time.py" "$PWEDIT" --no-intro) ||
        { echo "pwedit did not show its window" >&2; exit 1; }
    times+=("$(echo "$result" | head -n1)")
    PID=$(echo "$result" | tail -n1)
    if [ "$run" -lt 5 ]; then
        stop_editor
    fi
done
mapped=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "median %.0f ms (%.0f..%.0f)", v[3], v[1], v[5] }')

sleep 5
rss=$(awk '/VmRSS/ {print $2}' "/proc/$PID/status")

ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$PID/status"; }
# The processor time PID takes over 10 s, in per cent of one core, and how often it is woken.
idle() {
    local before after woken hz
    before=$(ticks)
    woken=$(wakeups)
    sleep 10
    after=$(ticks)
    woken=$(( $(wakeups) - woken ))
    hz=$(getconf CLK_TCK)
    awk -v t=$((after - before)) -v hz="$hz" -v w="$woken" \
        'BEGIN { printf "%.2f %% of one core, woken %d times", 100 * t / hz / 10, w }'
}
idled=$(idle)

echo "window mapped after:  ${mapped}   (goal: under 100 ms)"
echo "resident memory:      $((rss / 1024)).$(( (rss % 1024) * 10 / 1024 )) MB (goal: under 12 MB)"
echo "idle CPU over 10 s:   ${idled} (goal: 0)"

# The same idle with the onion skin on: a sample animation, key O and o, the marks of both
# neighbouring frames in the grid.
stop_editor
(cd "$WORKDIR" && "$(dirname "$PWEDIT")/pw_make_samples" >/dev/null)
result=$(cd "$WORKDIR" && "$HERE/window_map_time.py" "$PWEDIT" --no-intro BALL.SPR) ||
    { echo "pwedit did not show its window" >&2; exit 1; }
PID=$(echo "$result" | tail -n1)
sleep 1
window=$(xdotool search --pid "$PID" --onlyvisible 2>/dev/null | head -n1)
[ -n "$window" ] || { echo "no window of pwedit found" >&2; exit 1; }
# The pointer below the grid: keys go to the window under it.
xdotool mousemove --window "$window" 450 570
sleep 0.5
import -window "$window" "$WORKDIR/plain.png"
xdotool key O
sleep 0.3
xdotool key o
sleep 0.5
import -window "$window" "$WORKDIR/ghost.png"
marks=$(compare -metric AE "$WORKDIR/plain.png" "$WORKDIR/ghost.png" null: 2>&1 || true)
[ "${marks%% *}" -gt 0 ] 2>/dev/null || { echo "the onion skin did not show ($marks)" >&2; exit 1; }
sleep 1
echo "idle CPU, onion skin: $(idle) (goal: 0; the marks changed ${marks%% *} window pixels)"
