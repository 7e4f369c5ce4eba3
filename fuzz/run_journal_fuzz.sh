#!/usr/bin/env bash
# Fuzzes the recovery journal's reader (the replay pwtool and the editor make, the end read
# backwards, and RECOVER WORK with Ctrl+Z and Ctrl+Y after it) with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, seeded with journals of every kind of record.
# Usage: fuzz/run_journal_fuzz.sh [seconds]   (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
root=$(pwd)

./scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPW_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz --target journal_reader_fuzz pw_journal_seeds

corpus=$root/build-fuzz/journal-corpus
mkdir -p "$corpus"
(cd "$corpus" && "$root/build-fuzz/pw_journal_seeds")

# The target writes each input as a journal in a state folder of its own: never the user's.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_STATE_HOME=$work/state
"$root/build-fuzz/journal_reader_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/" "$corpus"
