#!/usr/bin/env bash
# Playback timing in a real window under Xvfb: four frames played FORWARD at speeds of 0, 20, 100
# and 150 ms; the times at which frames reach the window come from a build of pwedit whose
# backend logs every present (pwedit_present_log). Reports, per speed, the intervals between
# successive new frames in the window, and the CPU the editor uses while playing at speed 0.
# Usage: bench/playback_bench.sh [path/to/pwedit_present_log]
PWEDIT=$(realpath "${1:-build/bench/pwedit_present_log}")
# The real tests' harness: its own Xvfb, pwedit started without the intro, clicks and keys in
# screen pixels; it cleans up at every exit.
source "$(dirname "$0")/../tests/real/xvfb_helpers.sh"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

start_xvfb
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "speed  frames  mean interval  fastest  slowest  worst deviation  worst late  >5 ms late  present mean / max"
for speed in 0 20 100 150; do
    run="$WORKDIR/run$speed"
    mkdir -p "$run"
    # Frames of 20 x 20, at most 999, the speed little-endian, no start palette.
    { printf '\x14\x14\xe7\x03'; printf "\\x$(printf %02x $((speed % 256)))\\x$(printf %02x $((speed / 256)))";
      head -c 256 /dev/zero; } > "$run/PIXWEAVE.INI"
    # The backend logs every present on stderr.
    start_pwedit "$run" 2>"$run/presents.log"
    # Four frames, each with one white pixel of its own on the diagonal.
    click_at 191 96
    for k in 0 1 2 3; do
        click_at $((6 + 3 * k)) $((6 + 3 * k))
        [ "$k" -lt 3 ] && step_frame_forward
    done
    click_at 285 171 # ANIMATE
    click_at 250 158 # FORWARD
    type_keys 1
    press_key Return
    type_keys 4
    press_key Return
    # At least 60 frames at the speed, and no less than three seconds.
    play_ms=$((speed * 65 > 3000 ? speed * 65 : 3000))
    if [ "$speed" = 0 ]; then
        sleep 0.5
        before=$(ticks "$PWEDIT_PID")
        sleep 2
        after=$(ticks "$PWEDIT_PID")
        cpu=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * t / hz / 2 }')
        sleep $(awk -v ms="$play_ms" 'BEGIN { print ms / 1000 - 2.5 }')
    else
        sleep $(awk -v ms="$play_ms" 'BEGIN { print ms / 1000 }')
    fi
    click_at 100 192 # stops the playback
    kill "$PWEDIT_PID"
    wait "$PWEDIT_PID" 2>/dev/null || true
    PWEDIT_PID=""
    # The playback is the longest run of presents each of which changed the preview. Its first
    # interval follows the last prompt, not a pause, and its second starts from a first frame that
    # waited for the display's next refresh after the prompt's last picture: both are left out.
    # Intervals are taken between the times the window had each frame; the presents' own
    # durations are shown beside them.
    awk -v speed="$speed" '
        $1 == "present" {
            run = ($3 != hash) ? run + 1 : 0
            hash = $3
            n++; t[n] = $2; h[n] = $4; r[n] = run
        }
        END {
            best = 0; bestEnd = 0
            for (i = 1; i <= n; i++) if (r[i] > best) { best = r[i]; bestEnd = i }
            first = bestEnd - best + 3
            count = 0; sum = 0; lo = 1e9; hi = 0; dev = 0; late = -1e9; over = 0
            presentSum = 0; presentMax = 0
            for (i = first + 1; i <= bestEnd; i++) {
                d = (t[i] - t[i - 1]) / 1000
                count++; sum += d
                if (d < lo) lo = d
                if (d > hi) hi = d
                if (d - speed > late) late = d - speed
                if ((d - speed) ^ 2 > dev ^ 2) dev = d - speed
                if (speed > 0 && d - speed > 5) over++
                p = (t[i] - h[i]) / 1000
                presentSum += p
                if (p > presentMax) presentMax = p
            }
            if (count == 0) { print speed ": no playback found"; exit }
            printf "%5d  %6d  %9.2f ms  %7.2f  %7.2f  %+9.2f ms  %+8.2f ms  %5d      %5.2f / %6.2f ms\n",
                speed, count, sum / count, lo, hi, dev, late, over, presentSum / count, presentMax
        }' "$run/presents.log"
done
echo "CPU of pwedit while playing at speed 0: ${cpu} % of one core"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
