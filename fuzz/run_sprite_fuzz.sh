#!/usr/bin/env bash
# Fuzzes the sprite file reader and the intro file reader with libFuzzer under AddressSanitizer
# and UndefinedBehaviorSanitizer, seeded with the sample files and the intro file our writer makes.
# Usage: fuzz/run_sprite_fuzz.sh [seconds]   (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
root=$(pwd)

./scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPW_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz --target sprite_reader_fuzz pw_make_samples pw_make_intro

corpus=$root/build-fuzz/corpus
mkdir -p "$corpus"
seeds=$(mktemp -d)
(cd "$seeds" && "$root/build-fuzz/pw_make_samples" > /dev/null && "$root/build-fuzz/pw_make_intro" &&
    cp ./*.SPR ./*.INT "$corpus/")
rm -rf "$seeds"

# The target writes its input to a file in the current folder: run it in a folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$root/build-fuzz/sprite_reader_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/" "$corpus"
