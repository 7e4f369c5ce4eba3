#!/usr/bin/env bash
# pwtool's GIF export beside gifsicle and ImageMagick on the largest stores (153 frames of 60x60,
# 999 frames of 16x16), end to end: each program started, reading its input and writing one
# animated GIF that loops, 10 hundredths per frame. gifsicle assembles single-frame GIFs, convert
# PNGs, both made by pwtool beforehand. Sizes are compared with gifsicle -O2's.
# Files go to a folder in /dev/shm where there is one, so that the figures are the programs' own
# work rather than the disk's (pwtool flushes its output to the disk before it replaces a file).
# Each time is the median of RUNS runs (5; 3 for convert): wall time and processor time (user
# and system) in milliseconds. Times vary with what else the machine runs, so the instructions
# each program executes end to end (counted once under valgrind, start-up included) are shown
# too: they stay the same from run to run.
# Usage: bench/pwtool_gif_bench.sh [build folder]   (default: build)
set -euo pipefail
BUILD=$(realpath "${1:-build}")
source "$(dirname "$0")/measure.sh"
PWTOOL=$BUILD/pwtool
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
WORKDIR=$(mktemp -d "$base/pwtool-bench-XXXXXX")
trap 'rm -rf "$WORKDIR"' EXIT
cd "$WORKDIR"
"$BUILD/bench/make_bench_sprites"

RUNS=${RUNS:-5}

size_of() { stat -c %s "$1"; }

echo "time in ms as wall/processor; millions of instructions; size in bytes"
printf '%-22s %-8s %10s %10s %10s %10s\n' "store" "" "pwtool" "gifsicle" "gifs. -O2" "convert"
for store in BIG60 BIG16; do
    frames=$("$PWTOOL" info "$store.SPR" | awk -F': ' '/^frames/ { print $2 }')
    mkdir "$store"
    for n in $(seq "$frames"); do
        name=$(printf '%s/f%04d' "$store" "$n")
        "$PWTOOL" export "$store.SPR" "$name.gif" --frames "$n"
        "$PWTOOL" export "$store.SPR" "$name.png" --frames "$n"
    done

    ours=$(measure "$PWTOOL" export "$store.SPR" ours.gif --delay 100)
    plain=$(measure gifsicle --loop --delay 10 "$store"/f*.gif -o plain.gif)
    optimized=$(measure gifsicle -O2 --loop --delay 10 "$store"/f*.gif -o o2.gif)
    magick=$(RUNS=3 measure convert -delay 10 -loop 0 "$store"/f*.png magick.gif)
    label="$store $frames x $(identify -format '%Wx%H' ours.gif[0])"
    printf '%-22s %-8s %10s %10s %10s %10s\n' "$label" "time" "$ours" "$plain" "$optimized" \
        "$magick"
    printf '%-22s %-8s %10s %10s %10s %10s\n' "" "instr." \
        "$(instructions "$PWTOOL" export "$store.SPR" ours.gif --delay 100)" \
        "$(instructions gifsicle --loop --delay 10 "$store"/f*.gif -o plain.gif)" \
        "$(instructions gifsicle -O2 --loop --delay 10 "$store"/f*.gif -o o2.gif)" \
        "$(instructions convert -delay 10 -loop 0 "$store"/f*.png magick.gif)"
    printf '%-22s %-8s %10s %10s %10s %10s\n' "" "bytes" "$(size_of ours.gif)" \
        "$(size_of plain.gif)" "$(size_of o2.gif)" "$(size_of magick.gif)"
    [ "$(identify ours.gif | wc -l)" = "$frames" ] || echo "  (pwtool's GIF has the wrong frame count)"
    rm -rf "$store" ours.gif plain.gif o2.gif magick.gif
done
echo "goal: pwtool at least 10x faster than convert, faster than gifsicle, and no larger than -O2"
