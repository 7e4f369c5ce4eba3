#!/usr/bin/env bash
# The README check passes commands that work and finds each kind of command that does not.
# Usage: check_readme_commands_test.sh BUILD_FOLDER (where pwedit is built)
set -euo pipefail
check=$(cd "$(dirname "$0")/../../scripts" && pwd)/check-readme-commands.sh
build=$1
export PW_BUILD=$build
work=$(mktemp -d "${TMPDIR:-/tmp}/readme-check-XXXXXX")
trap 'rm -rf "$work"' EXIT

# A README whose only command block holds the given line.
readme_with() {
    printf 'Some text.\n\n```sh\n%s\n```\n' "$1" >"$work/README.md"
}

expect() {
    local verdict=$1 what=$2
    if bash "$check" "$work/README.md" >"$work/out" 2>&1; then
        got=pass
    else
        got=fail
    fi
    if [ "$got" != "$verdict" ]; then
        echo "FAIL: expected $verdict for $what, got $got:" >&2
        cat "$work/out" >&2
        exit 1
    fi
}

readme_with 'make test             # a comment'
expect pass "a make target that exists"
readme_with 'cd fuzz && ./run_sprite_fuzz.sh [seconds]'
expect pass "a tracked script reached through cd"
readme_with "$build/pwedit --help"
expect pass "the built pwedit asked for help"
readme_with 'DESTDIR=/tmp/stage make install PREFIX=/opt/pw'
expect pass "make install with a prefix and a staging folder"
readme_with 'sudo apt install ./pix-weaver_*.deb'
expect pass "apt installing the package make package writes"
readme_with 'sudo apt remove pix-weaver'
expect pass "apt removing the package"
readme_with 'cd fuzz && convert -size 8x8 xc:red red.png'
expect pass "ImageMagick, which the install script installs"

readme_with 'cd nowhere && ls'
expect fail "a folder that is not there"
readme_with 'make no-such-target'
expect fail "a make target that is not there"
readme_with '../build/no-such-program'
expect fail "a program that is not built"
readme_with './CMakeLists.txt'
expect fail "a file that cannot be run"
readme_with 'ls -l'
expect fail "a command the check does not know"
readme_with "$work/pwsetup --version"
expect fail "a program missing from the build folder"
readme_with 'pwedit --help'
expect fail "a program a clone does not have on its PATH"
printf '#!/bin/sh\nexit 1\n' >"$work/broken"
chmod +x "$work/broken"
readme_with "$work/broken --version"
expect fail "a program whose --version fails"
readme_with 'make test && cd nowhere'
expect fail "a broken part after a working one"
readme_with 'sudo apt install ./pix-weaver_0.9_*.deb'
expect fail "apt installing a package of another version"
readme_with 'cd build && sudo apt install ./pix-weaver_*.deb'
expect fail "apt installing the package from a folder make package does not write it into"
readme_with 'sudo apt install pix-weaver'
expect fail "apt installing from the archive, which has no such package"
readme_with 'sudo apt remove pixweaver'
expect fail "apt removing a package of another name"
readme_with 'sudo apt update'
expect fail "an apt command the check does not know"
readme_with 'sudo ls'
expect fail "a command the check does not know, behind sudo"

readme_with $'cd fuzz\n./run_sprite_fuzz.sh [seconds]'
expect pass "a cd on its own line carried to the next lines of its block"
printf '```sh\ncd fuzz\n```\n\n```sh\n./run_sprite_fuzz.sh\n```\n' >"$work/README.md"
expect fail "a cd carried into another block"
readme_with $'cd fuzz && ./run_sprite_fuzz.sh [seconds]\n./run_sprite_fuzz.sh'
expect fail "a cd within a longer line carried to the next line"

printf 'Run `make no-such-target` first.\n' >"$work/README.md"
expect fail "an inline make command"
printf 'No commands here.\n' >"$work/README.md"
expect fail "a README without commands"
echo "PASS"
