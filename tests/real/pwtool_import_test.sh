#!/usr/bin/env bash
# pwtool import as a user runs it: every pwtool (and convert) line of the README's examples run
# exactly as written, in order, on the samples of `make run`, with what they make checked; and
# the hostile 57-byte PNG refused in one line with a peak of under 64 MB resident.
# Usage: pwtool_import_test.sh path/to/pwtool path/to/pw_make_samples path/to/pw_import_seeds
set -euo pipefail

PWTOOL=$(readlink -f "$1")
MAKE_SAMPLES=$(readlink -f "$2")
IMPORT_SEEDS=$(readlink -f "$3")
README=$(readlink -f "$(dirname "$0")/../../README.md")
WORKDIR=$(mktemp -d "${TMPDIR:-/tmp}/pwtool-import-XXXXXX")
trap 'rm -rf "$WORKDIR"' EXIT
cd "$WORKDIR"
"$MAKE_SAMPLES" > /dev/null

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# info FILE FIELD: one value of pwtool info.
info() {
    "$PWTOOL" info "$1" | awk -F': ' -v field="$2" '$1 == field { print $2 }'
}

# The README's lines, as the shell block shows them after `cd work`, the build's pwtool in place
# of ../build/pwtool.
mapfile -t lines < <(awk '/^```sh/ { inside = 1; next } /^```/ { inside = 0 }
    inside && /^(\.\.\/build\/pwtool|convert) / { sub(/[[:space:]]+#.*$/, ""); print }' "$README")
ran_imports=0
for line in "${lines[@]}"; do
    line=${line/#..\/build\/pwtool/$PWTOOL}
    # shellcheck disable=SC2086 # the words of the line are the arguments
    $line > out 2> err || fail "README line '$line' failed: $(cat err)"
    [[ $line == "$PWTOOL import "* ]] && ran_imports=$((ran_imports + 1))
done
[ "$ran_imports" -ge 6 ] || fail "only $ran_imports import lines found in the README"

# What the lines of the import section made.
[ "$(identify -format '%[type] %w %h' photo.png)" = "TrueColor 320 240" ] ||
    fail "photo.png: $(identify -format '%[type] %w %h' photo.png)"
[ "$(info PHOTO.SPR size)" = "54x40" ] || fail "PHOTO.SPR is $(info PHOTO.SPR size)"
[ "$(info PHOTO.SPR colours)" -le 64 ] || fail "PHOTO.SPR has $(info PHOTO.SPR colours) colours"
[ "$(info PHOTO16.SPR colours)" -le 16 ] || fail "PHOTO16.SPR: $(info PHOTO16.SPR colours)"
[ "$(info CROP.SPR size)" = "60x60" ] || fail "CROP.SPR is $(info CROP.SPR size)"
[ "$(info CROP.SPR colours)" -le 32 ] || fail "CROP.SPR: $(info CROP.SPR colours) colours"
[ "$(info SUNPHOTO.SPR size)" = "54x40" ] || fail "SUNPHOTO.SPR is $(info SUNPHOTO.SPR size)"
cmp -s <("$PWTOOL" palette SUNPHOTO.SPR /dev/stdout --to act) \
    <("$PWTOOL" palette SUNSET.PAL /dev/stdout --to act) || fail "SUNPHOTO.SPR's palette"
[ "$(info FLAME3.SPR frames)" = 8 ] || fail "FLAME3.SPR: $(info FLAME3.SPR frames) frames"
[ "$(info FLAME3.SPR colours)" -le 8 ] || fail "FLAME3.SPR: $(info FLAME3.SPR colours) colours"
# The ball exported four times larger and fitted is the ball twice as large: the same sheet.
[ "$(info BALL4.SPR size)" = "60x40" ] || fail "BALL4.SPR is $(info BALL4.SPR size)"
"$PWTOOL" export BALL.SPR twice.png --scale 2 --columns 4
"$PWTOOL" export BALL4.SPR fitted.png --columns 4
cmp -s twice.png fitted.png || fail "BALL4.SPR is not BALL.SPR at twice its size"

# The hostile PNG: refused in one line naming it, no file written, and a small peak.
"$IMPORT_SEEDS"
before=$(ls -A | sort)
peak=$(python3 - "$PWTOOL" scal-claims-a-gigabyte.png hostile.spr 2> err <<'EOF'
import os, subprocess, sys
# The child's own peak resident size, as the kernel counted it when it ended.
child = subprocess.Popen([sys.argv[1], "import"] + sys.argv[2:])
_, status, usage = os.wait4(child.pid, 0)
print(os.waitstatus_to_exitcode(status), usage.ru_maxrss)
EOF
)
read -r status kilobytes <<<"$peak"
[ "$status" = 1 ] || fail "the hostile PNG: status $status"
[ "$(cat err)" = "pwtool: scal-claims-a-gigabyte.png: damaged PNG file (the file ends early)" ] ||
    fail "the hostile PNG: $(cat err)"
[ "$(ls -A | sort)" = "$before" ] || fail "the hostile PNG left a file"
[ "$kilobytes" -lt 65536 ] || fail "the hostile PNG took $kilobytes KB at its peak"
echo "pwtool import: all passed (hostile PNG refused at a peak of $kilobytes KB)"
