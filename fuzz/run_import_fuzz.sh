#!/usr/bin/env bash
# Fuzzes pwtool's import readers (PNG, GIF and palette files) with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, one after the other, each seeded with the
# samples exported by pwtool itself and with hostile files whose fields claim more than they hold.
# An input that makes a reader allocate more than 64 MB at once, or take more than a second,
# fails the run like a crash: no input under 1 MB may cost that much.
# Usage: fuzz/run_import_fuzz.sh [seconds] [png_import gif_import palette_reader]
#        (default: 600 seconds for each of the three)
source "$(dirname "$0")/fuzz_build.sh" "$@"
shift || true
readers=("$@")
[ ${#readers[@]} -gt 0 ] || readers=(png_import gif_import palette_reader)

build_fuzz pwtool pw_make_samples pw_import_seeds "${readers[@]/%/_fuzz}"

# Seeds: every sample as GIFs and PNGs, every sample palette in every format.
make_folder seeds
(
    cd "$seeds"
    "$root/build-fuzz/pw_make_samples" > /dev/null
    "$root/build-fuzz/exchange/pw_import_seeds"
    tool=$root/build-fuzz/pwtool
    for sprite in *.SPR; do
        "$tool" export "$sprite" "$sprite.gif"
        "$tool" export "$sprite" "$sprite-clear.gif" --transparent 0 --frames 2-6
        "$tool" export "$sprite" "$sprite.png" --columns 3
        "$tool" export "$sprite" "$sprite-one.png" --frames 2 --transparent 5
    done
    for palette in *.PAL; do
        for format in pw jasc gpl act; do
            "$tool" palette "$palette" "$palette.$format" --to "$format"
        done
    done
)
declare -A patterns=([png_import]='*.png' [gif_import]='*.gif' [palette_reader]='*.PAL* *.SPR')

for reader in "${readers[@]}"; do
    corpus=$root/build-fuzz/corpus-$reader
    mkdir -p "$corpus"
    for pattern in ${patterns[$reader]}; do
        cp "$seeds"/$pattern "$corpus/"
    done
    echo "== $reader: $seconds s"
    run_fuzzer "$root/build-fuzz/exchange/${reader}_fuzz" "$corpus" "$seconds" \
        -malloc_limit_mb=64 -timeout=1 -max_len=65536 -artifact_prefix="$root/build-fuzz/$reader-"
done
