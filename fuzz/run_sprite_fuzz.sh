#!/usr/bin/env bash
# Fuzzes the sprite file reader and the intro file reader with libFuzzer under AddressSanitizer
# and UndefinedBehaviorSanitizer, seeded with the sample files and the intro file our writer makes.
# Usage: fuzz/run_sprite_fuzz.sh [seconds]   (default 600)
source "$(dirname "$0")/fuzz_build.sh" "$@"

build_fuzz sprite_reader_fuzz pw_make_samples pw_make_intro

corpus=$root/build-fuzz/corpus
mkdir -p "$corpus"
make_folder seeds
(cd "$seeds" && "$root/build-fuzz/pw_make_samples" > /dev/null && "$root/build-fuzz/pw_make_intro" &&
    cp ./*.SPR ./*.INT "$corpus/")

run_fuzzer "$root/build-fuzz/sprite_reader_fuzz" "$corpus" "$seconds" \
    -artifact_prefix="$root/build-fuzz/"
