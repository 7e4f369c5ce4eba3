#!/usr/bin/env bash
# Fuzzes the recovery journal's reader (the replay pwtool and the editor make, the end read
# backwards, and RECOVER WORK with Ctrl+Z and Ctrl+Y after it) with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, seeded with journals of every kind of record.
# Usage: fuzz/run_journal_fuzz.sh [seconds]   (default 600)
source "$(dirname "$0")/fuzz_build.sh" "$@"

build_fuzz journal_reader_fuzz pw_journal_seeds

corpus=$root/build-fuzz/journal-corpus
mkdir -p "$corpus"
(cd "$corpus" && "$root/build-fuzz/pw_journal_seeds")

run_fuzzer "$root/build-fuzz/journal_reader_fuzz" "$corpus" "$seconds" \
    -artifact_prefix="$root/build-fuzz/"
