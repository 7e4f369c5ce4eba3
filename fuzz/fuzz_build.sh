# What the fuzz scripts share, sourced by each with the script's own arguments: the first is how
# many seconds each fuzzer runs (600 by default). Afterwards the current folder is the
# repository's root, named by root, and seconds is set.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
seconds=${1:-600}

# The folders made by make_folder, removed when the script ends, however it ends.
made_folders=()
trap 'rm -rf "${made_folders[@]}"' EXIT

# Sets the variable named to a new empty folder of the script's own.
make_folder() {
    local folder
    folder=$(mktemp -d)
    made_folders+=("$folder")
    printf -v "$1" '%s' "$folder"
}

# Builds the targets given with clang, under AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-fuzz/, once what building needs is there.
build_fuzz() {
    ./scripts/install-deps.sh
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPW_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build build-fuzz --target "$@"
}

# Runs the fuzzer FUZZER on the folder CORPUS for SECONDS, with the further libFuzzer flags given.
# Targets write each input into a file of the current folder, the journal's into the state folder:
# both lie in a folder of the run's own, never among the user's files.
# Usage: run_fuzzer FUZZER CORPUS SECONDS [FLAG...]
run_fuzzer() {
    local fuzzer=$1 corpus=$2 time=$3 work
    shift 3
    make_folder work
    (cd "$work" && XDG_STATE_HOME=$work/state "$fuzzer" -max_total_time="$time" \
        -print_final_stats=1 "$@" "$corpus")
}
