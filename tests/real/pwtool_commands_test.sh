#!/usr/bin/env bash
# pwtool as a user runs it: every command on the sample files, the exit statuses, what goes to
# standard output and standard error, and no file left behind by a run that fails.
# Usage: pwtool_commands_test.sh path/to/pwtool path/to/pw_make_samples
set -euo pipefail

PWTOOL=$(readlink -f "$1")
MAKE_SAMPLES=$(readlink -f "$2")
WORKDIR=$(mktemp -d "${TMPDIR:-/tmp}/pwtool-real-XXXXXX")
trap 'rm -rf "$WORKDIR"' EXIT
cd "$WORKDIR"
"$MAKE_SAMPLES" > /dev/null

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run STATUS ARGS...: runs pwtool, checks its exit status, keeps its output in out and err.
run() {
    local expected=$1
    shift
    local status=0
    "$PWTOOL" "$@" > out 2> err || status=$?
    [ "$status" = "$expected" ] || fail "pwtool $* exited $status, not $expected: $(cat err)"
}

# The commands of the README.
run 0 info BALL.SPR
# The sample is 12 frames of 30x20; the colours are counted exactly in the unit tests.
[ "$(head -n2 out | tr '\n' ' ')" = "size: 30x20 frames: 12 " ] || fail "info: $(cat out)"
sed -n 3p out | grep -qx 'colours: [0-9]*' || fail "info: $(cat out)"
[ ! -s err ] || fail "info wrote to stderr"
run 0 export BALL.SPR ball.gif --delay 80 --scale 2
[ "$(identify -format '%n %W %H %T|' ball.gif | cut -d'|' -f1)" = "12 60 40 8" ] ||
    fail "ball.gif as identify sees it: $(identify -format '%n %W %H %T|' ball.gif)"
run 0 export SPINNER.SPR spinner.png --columns 6 --transparent 0
[ "$(identify -format '%w %h' spinner.png)" = "96 64" ] || fail "spinner.png's size"
run 0 export FLAME.SPR flame-7.png --frames 7
[ "$(identify -format '%w %h' flame-7.png)" = "24 32" ] || fail "one frame's picture"
run 0 import spinner.png spinner.spr --frame 16x16 --count 24
run 0 info spinner.spr
[ "$(head -n2 out | tr '\n' ' ')" = "size: 16x16 frames: 24 " ] || fail "imported: $(cat out)"
run 0 import ball.gif ball2.spr
run 0 palette SUNSET.PAL sunset.gpl
head -n1 sunset.gpl | grep -qx 'GIMP Palette' || fail "sunset.gpl is no GIMP palette"
run 0 palette sunset.gpl sunset.pal --to jasc
head -c 8 sunset.pal | grep -qx 'JASC-PAL' || fail "sunset.pal is no JASC palette"
run 0 palette sunset.pal back.pal
cmp -s back.pal SUNSET.PAL || fail "SUNSET.PAL did not come back the same"
run 0 --version
grep -q '^pwtool' out || fail "--version: $(cat out)"
run 0 --help
grep -q '^Usage:' out || fail "--help: $(cat out)"

# The editor's recovery journals, in a state folder of this test's own: none there yet.
export XDG_STATE_HOME=$WORKDIR/state
run 0 recover --list
[ ! -s out ] && [ ! -s err ] || fail "recover --list without journals: $(cat out err)"
run 1 recover 1 RESCUED.SPR
[ "$(cat err)" = "pwtool: $WORKDIR/state/pix-weaver: no journal 1: 0 journals there" ] ||
    fail "recover of a journal that is not there: $(cat err)"
[ ! -e RESCUED.SPR ] || fail "recover wrote a file without a journal"

# Wrong usage: status 2, a line and the usage on stderr, nothing on stdout.
for args in "" "show BALL.SPR" "export BALL.SPR ball.bmp" "export BALL.SPR x.gif --columns 2" \
    "import ball.gif x.spr --frame 0x0" "palette SUNSET.PAL out.doc"; do
    # shellcheck disable=SC2086 # the words are the arguments
    run 2 $args
    [ ! -s out ] || fail "pwtool $args wrote to stdout"
    sed -n 2p err | grep -qx 'Usage:' || fail "pwtool $args: no usage after one line: $(cat err)"
done

# A file problem: status 1 and exactly one line naming the file; no output appears, an existing
# one stays as it was.
printf 'older' > keep.gif
head -c 500 BALL.SPR > cut.spr
head -c 100 ball.gif > cut.gif
head -c 300 sunset.gpl > cut.gpl
listing() { ls -A | grep -vx -e out -e err | sort; }
before=$(listing)
for args in "info nothing.spr" "export cut.spr keep.gif" "export BALL.SPR keep.gif --frames 13" \
    "import cut.gif new.spr" "import BALL.SPR new.spr" "palette cut.gpl new.pal" \
    "export BALL.SPR missing/dir/x.gif"; do
    # shellcheck disable=SC2086
    run 1 $args
    [ "$(wc -l < err)" = 1 ] || fail "pwtool $args: not one line: $(cat err)"
    grep -q '^pwtool: [^ ]*: ' err || fail "pwtool $args: the file is not named: $(cat err)"
done
[ "$(listing)" = "$before" ] || fail "files changed: $(listing | tr '\n' ' ')"
[ "$(cat keep.gif)" = "older" ] || fail "keep.gif was touched"
echo "pwtool commands: all passed"
