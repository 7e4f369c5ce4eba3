#!/usr/bin/env bash
# pwtool import beside pngquant and ImageMagick, end to end (each program started, reading the
# picture and writing its result), on a true-colour animation of 100 frames of 60x60 that
# import_bench_tool draws as a PNG sheet of ten by ten frames:
#   pwtool import --frame 60x60 --colours 256   against  pngquant 256 on the sheet (one palette
#                                                         for all frames, as ours)
#   pwtool import --frame 60x60 --palette FILE  against  convert +dither -remap, the same 256
#                                                         colours as a PNG
# with the mean colour error of each result (8-bit red, green, blue, each pixel against the
# sheet's), and the time pwtool takes to refuse the 57-byte hostile PNG. The editor keeps 6 bits
# of each value, so the error is also given as the editor holds each result (pngquant's PNG
# imported by pwtool), beside the least error any 6-bit palette can reach on this sheet.
# Files go to a folder in /dev/shm where there is one, so that the disk is not measured. Times are
# medians of RUNS runs (11; 5 for convert) in milliseconds, wall/processor; both programs share
# the machine's two processors through libimagequant's threads, so the instructions each
# executes end to end (counted once under valgrind) are given too.
# Usage: bench/pwtool_import_bench.sh [build folder]   (default: build)
set -euo pipefail
BUILD=$(realpath "${1:-build}")
source "$(dirname "$0")/measure.sh"
PWTOOL=$BUILD/pwtool
TOOL=$BUILD/bench/import_bench_tool
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
WORKDIR=$(mktemp -d "$base/pwtool-import-bench-XXXXXX")
trap 'rm -rf "$WORKDIR"' EXIT
cd "$WORKDIR"
"$TOOL" pictures
"$BUILD/exchange/pw_import_seeds"
RUNS=${RUNS:-11}

ours=("$PWTOOL" import sheet.png ours.spr --frame 60x60 --colours 256)
quant=(pngquant 256 --force --output quant.png sheet.png)
mapped=("$PWTOOL" import sheet.png mapped.spr --frame 60x60 --palette GAME.PAL)
remapped=(convert sheet.png +dither -remap palette.png remapped.png)
hostile=("$PWTOOL" import scal-claims-a-gigabyte.png hostile.spr)
oursTime=$(measure "${ours[@]}")
quantTime=$(measure "${quant[@]}")
mappedTime=$(measure "${mapped[@]}")
remappedTime=$(RUNS=5 measure "${remapped[@]}")
hostileTime=$(RUNS=21 measure "${hostile[@]}")
nothingTime=$(RUNS=21 measure /bin/true) # what starting any program costs here
[ ! -e hostile.spr ] || echo "  (pwtool wrote a file for the hostile PNG)"

# The other results, for their colour errors only.
"$PWTOOL" import sheet.png dithered.spr --frame 60x60 --colours 256 --dither
pngquant --nofs 256 --force --output flat.png sheet.png
"$PWTOOL" import quant.png quant.spr --frame 60x60
"$PWTOOL" import flat.png flat.spr --frame 60x60
error() { "$TOOL" error sheet.png "$@"; }

echo "a true-colour animation of 100 frames of 60x60, $(convert sheet.png -unique-colors \
    -format %w info:) colours; time in ms as wall/processor; millions of instructions"
printf '%-36s %10s %8s %12s %9s\n' "" "time" "instr." "error 8-bit" "as 6-bit"
row() { printf '%-36s %10s %8s %12s %9s\n' "$@"; }
row "pwtool import --colours 256" "$oursTime" "$(instructions "${ours[@]}")" \
    "$(error ours.spr)" "$(error ours.spr)"
row "pngquant 256" "$quantTime" "$(instructions "${quant[@]}")" "$(error quant.png)" \
    "$(error quant.spr)"
row "pngquant --nofs 256 (no dithering)" "" "" "$(error flat.png)" "$(error flat.spr)"
row "pwtool import --colours 256 --dither" "" "" "$(error dithered.spr)" "$(error dithered.spr)"
row "the least any 6-bit palette reaches" "" "" "" "$(error sheet.png 6)"
row "pwtool import --palette GAME.PAL" "$mappedTime" "$(instructions "${mapped[@]}")" \
    "$(error mapped.spr)" "$(error mapped.spr)"
row "convert +dither -remap palette.png" "$remappedTime" "$(instructions "${remapped[@]}")" \
    "$(error remapped.png)" ""
row "pwtool refusing the hostile PNG" "$hostileTime" "$(instructions "${hostile[@]}")" "" ""
row "(/bin/true, for comparison)" "$nothingTime" "$(instructions /bin/true)" "" ""
echo "goals: pwtool faster than pngquant and than convert, its error no worse than pngquant's;"
echo "the hostile PNG refused in under 50 ms"
