# Timing shared by the benchmark scripts (sourced, not run). Times vary with what else the
# machine runs; the instructions a program executes stay the same from run to run.
# measure COMMAND...: "wall/cpu", the medians over RUNS runs (default 5), in milliseconds, of the
# command started afresh each time, its output thrown away; a command that fails is timed too.
measure() {
    local walls=() cpus=() line
    for _ in $(seq "${RUNS:-5}"); do
        line=$( { TIMEFORMAT='%R %U %S'; time "$@" > /dev/null 2>&1; } 2>&1 | tail -n1)
        walls+=("$(awk '{ printf "%d", $1 * 1000 }' <<< "$line")")
        cpus+=("$(awk '{ printf "%d", ($2 + $3) * 1000 }' <<< "$line")")
    done
    median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
    echo "$(median "${walls[@]}")/$(median "${cpus[@]}")"
}

# instructions COMMAND...: millions of instructions executed, all threads and every program a
# wrapper script starts together, counted under valgrind, start-up included.
instructions() {
    valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=/dev/null "$@" 2>&1 \
        > /dev/null | awk '/refs:/ { gsub(",", "", $NF); sum += $NF } END { printf "%.1f", sum / 1e6 }'
}
