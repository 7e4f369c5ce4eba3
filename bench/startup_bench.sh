#!/usr/bin/env bash
# Start-up and idle cost of pwedit in a real window under Xvfb: time from launch until the window
# is mapped, resident memory after 5 s, CPU used while idle over 10 s. The intro is left out, so
# the figures are those of the editor itself.
# Usage: bench/startup_bench.sh path/to/pwedit
set -euo pipefail
PWEDIT=$(realpath "${1:-build/pwedit}")
WORKDIR=$(mktemp -d)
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

# The server's own output goes nowhere, so it never holds this script's output open.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORKDIR/display" >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 100); do [ -s "$WORKDIR/display" ] && break; sleep 0.05; done
[ -s "$WORKDIR/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORKDIR/display")"

start=$(date +%s%N)
(cd "$WORKDIR" && exec "$PWEDIT" --no-intro) >/dev/null 2>&1 &
PID=$!
until xdotool search --onlyvisible --name '^pwedit$' >/dev/null 2>&1; do
    kill -0 "$PID" 2>/dev/null || { echo "pwedit ended before its window appeared" >&2; exit 1; }
    [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 10000 ] || { echo "no window after 10 s" >&2; exit 1; }
    sleep 0.002
done
mapped=$(( ($(date +%s%N) - start) / 1000000 ))

sleep 5
rss=$(awk '/VmRSS/ {print $2}' "/proc/$PID/status")

ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
hz=$(getconf CLK_TCK)
cpu=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }')

echo "window mapped after:  ${mapped} ms   (goal: under 250 ms)"
echo "resident memory:      $((rss / 1024)).$(( (rss % 1024) * 10 / 1024 )) MB (goal: under 16 MB)"
echo "idle CPU over 10 s:   ${cpu} % of one core (goal: under 0.5 %)"
