#!/usr/bin/env bash
# Checks that the commands the README shows work as written on a fresh clone once it is built
# (after `make run` or `make test`). Commands are the lines of its ```sh blocks and the inline
# `make ...` spans of its text. A line is split at "&&" and followed from the repository's root,
# or, in a block, from where a line of that block that is only a `cd` went:
#   cd DIR             the folder exists (it is then the current one)
#   make TARGET ...    the Makefile has the target and takes the arguments (make -n)
#   a path to a program  it exists and may be run; one that git keeps is kept executable, so a
#                      clone has it too; with only --help or --version it is run and must
#                      succeed
#   apt install FILE.deb  the path (a pattern such as ./pix-weaver_*.deb) matches the package
#                      file `make package` writes, as the build's CPack settings name it and
#                      where they put it
#   apt remove NAME    NAME is the package's name in those settings
#   convert, identify  ImageMagick's, which scripts/install-deps.sh installs: on the PATH
# Leading VAR=value words, sudo and [optional] arguments are passed over. Anything else is
# reported, a bare pwedit too (a clone has no pwedit on its PATH), so a new kind of command gets
# a rule here before the README shows it. The build folder is build/ or $PW_BUILD.
# Usage: scripts/check-readme-commands.sh [README.md]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
readme=$(realpath "${1:-$root/README.md}")
build=${PW_BUILD:-$root/build}

failures=0
checked=0
line=""

fail() {
    echo "README: '$line': $*" >&2
    failures=$((failures + 1))
}

# Runs a program with --help or --version only, from the root and without a display.
run_quietly() {
    local output
    if ! output=$(cd "$root" && env -u DISPLAY -u WAYLAND_DISPLAY "$@" 2>&1 </dev/null); then
        fail "$* did not succeed"
    elif [ -z "$output" ]; then
        fail "$* printed nothing"
    fi
}

only_info_options() {
    [ $# -gt 0 ] || return 1
    local word
    for word in "$@"; do
        case "$word" in
        --help | --version) ;;
        *) return 1 ;;
        esac
    done
}

# A program named by a path, relative to the folder the line is in.
check_program_path() {
    local folder=$1 path=$2
    shift 2
    local full
    case "$path" in
    /*) full=$(realpath -m "$path") ;;
    *) full=$(realpath -m "$folder/$path") ;;
    esac
    if [ ! -f "$full" ] || [ ! -x "$full" ]; then
        fail "$path is not a program that can be run from $(realpath --relative-to="$root" "$folder")/"
        return
    fi
    local relative=${full#"$root"/}
    if [ "$relative" != "$full" ] && git -C "$root" ls-files --error-unmatch -- "$relative" >/dev/null 2>&1; then
        local mode
        mode=$(git -C "$root" ls-files -s -- "$relative" | awk '{print $1}')
        [ "$mode" = "100755" ] || fail "$relative is not kept executable in git (mode $mode)"
    fi
    if only_info_options "$@"; then
        run_quietly "$full" "$@"
    fi
}

# A setting of the package `make package` writes, from the build's CPack settings.
package_setting() {
    sed -n "s/^set($1 \"\\(.*\\)\")\$/\\1/p" "$build/CPackConfig.cmake"
}

# apt installing the package file or removing the package.
check_apt() {
    local folder=$1 action=${2:-}
    shift $(($# < 2 ? $# : 2))
    if [ ! -f "$build/CPackConfig.cmake" ]; then
        fail "no package settings in $build/CPackConfig.cmake (build first)"
        return
    fi
    local name file argument pattern
    name=$(package_setting CPACK_PACKAGE_NAME)
    file=$(package_setting CPACK_OUTPUT_FILE_PREFIX)/${name}_$(package_setting CPACK_PACKAGE_VERSION)_$(dpkg --print-architecture).deb
    case "$action" in
    install)
        [ $# -gt 0 ] || fail "apt install of nothing"
        for argument in "$@"; do
            case "$argument" in
            -*) ;;
            */*.deb)
                case "$argument" in
                /*) pattern=$argument ;;
                *) pattern=$folder/${argument#./} ;;
                esac
                # shellcheck disable=SC2053 # the README's path is a pattern
                [[ $file == $pattern ]] || fail "$argument is not the file make package writes, $file"
                ;;
            *) fail "apt install $argument: not the path of the file make package writes" ;;
            esac
        done
        ;;
    remove | purge)
        [ $# -gt 0 ] || fail "apt $action of nothing"
        for argument in "$@"; do
            case "$argument" in
            -*) ;;
            *) [ "$argument" = "$name" ] || fail "the package is called $name, not $argument" ;;
            esac
        done
        ;;
    *)
        fail "the check does not know 'apt $action'; teach it before the README shows it"
        ;;
    esac
}

check_part() {
    local folder=$1 part=$2
    local -a words=() given=()
    read -r -a given <<<"$part"
    local word
    for word in "${given[@]}"; do
        case "$word" in
        \[*\]) ;;
        *) words+=("$word") ;;
        esac
    done
    while [ ${#words[@]} -gt 0 ] &&
        { [[ ${words[0]} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]] || [ "${words[0]}" = sudo ]; }; do
        words=("${words[@]:1}")
    done
    if [ ${#words[@]} -eq 0 ]; then
        fail "an empty command"
        return
    fi
    local command=${words[0]}
    local -a arguments=("${words[@]:1}")
    case "$command" in
    cd)
        if [ -d "$folder/${arguments[0]:-.}" ]; then
            next_folder=$(realpath "$folder/${arguments[0]}")
        else
            fail "there is no folder ${arguments[0]:-} in $(realpath --relative-to="$root" "$folder")/"
        fi
        ;;
    make)
        make -n -C "$folder" "${arguments[@]}" >/dev/null 2>&1 || fail "make cannot do that"
        ;;
    apt | apt-get)
        check_apt "$folder" "${arguments[@]}"
        ;;
    */*)
        check_program_path "$folder" "$command" "${arguments[@]}"
        ;;
    convert | identify)
        command -v "$command" >/dev/null 2>&1 ||
            fail "$command (ImageMagick, which scripts/install-deps.sh installs) is not on the PATH"
        ;;
    *)
        fail "the check does not know the command '$command'; teach it before the README shows it"
        ;;
    esac
}

# The folder a block's lines start from: the root, or where a line of the block that is only a
# `cd` went, as in a shell session.
block_folder=""

check_line() {
    line=$1
    local folder=${block_folder:-$root} rest=$1 part
    while :; do
        part=${rest%%&&*}
        next_folder=$folder
        check_part "$folder" "$part"
        folder=$next_folder
        checked=$((checked + 1))
        if [ "$part" = "$rest" ]; then
            [[ $part =~ ^[[:space:]]*cd[[:space:]] ]] && [ "$part" = "$1" ] && block_folder=$folder
            break
        fi
        rest=${rest#*&&}
    done
}

commands=$(awk '
    /^[[:space:]]*```sh[[:space:]]*$/ { inside = 1; print "#block"; next }
    /^[[:space:]]*```/ { if (inside) print "#block"; inside = 0; next }
    inside {
        sub(/[[:space:]]+#.*$/, ""); sub(/^[[:space:]]*\$[[:space:]]+/, "")
        if ($0 ~ /[^[:space:]]/) print
        next
    }
    {
        text = $0
        while (match(text, /`make [^`]*`/)) {
            print substr(text, RSTART + 1, RLENGTH - 2)
            text = substr(text, RSTART + RLENGTH)
        }
    }
' "$readme")

while IFS= read -r command_line; do
    if [ "$command_line" = "#block" ]; then
        block_folder=""
    elif [ -n "$command_line" ]; then
        check_line "$command_line"
    fi
done <<<"$commands"

if [ "$checked" -eq 0 ]; then
    echo "README: no commands found in $readme" >&2
    exit 1
fi
if [ "$failures" -gt 0 ]; then
    echo "README: $failures of its commands do not work as written" >&2
    exit 1
fi
echo "README: all $checked commands work as written"
