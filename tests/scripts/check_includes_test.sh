#!/usr/bin/env bash
# The include check passes a tree whose includes run one way down and finds each kind of include
# that breaks the layers, naming its file and line; the repository's own tree passes.
# Usage: check_includes_test.sh
set -euo pipefail
check=$(cd "$(dirname "$0")/../../scripts" && pwd)/check-includes.py
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/include-check-XXXXXX")
trap 'rm -rf "$work"' EXIT
tree="$work/tree"

# Writes a source file whose line 1 is a comment and whose includes follow from line 2 on.
file() {
    local path=$1
    shift
    mkdir -p "$(dirname "$tree/$path")"
    printf '// %s\n' "$path" >"$tree/$path"
    local included
    for included in "$@"; do
        printf '#include "%s"\n' "$included" >>"$tree/$path"
    done
}

# A small tree with a file in every layer, each including only what it may.
clean_tree() {
    rm -rf "$tree"
    file platform/screen.h
    file platform/screen.cpp platform/screen.h
    file platform/files.h
    file platform/settings_file.h platform/files.h
    file platform/key_bytes.h
    file files/sprite_file.h platform/files.h
    file files/sprite_file.cpp files/sprite_file.h
    file palette/palette_format.h platform/screen.h
    file editor/editor_state.h files/sprite_file.h platform/screen.h
    file editor/views.h
    file editor/views.cpp editor/views.h editor/editor_state.h
    file editor/prompts.h
    file editor/prompts.cpp editor/prompts.h editor/views.h
    file tools/pen.h
    file tools/pen.cpp tools/pen.h editor/prompts.h
    file tools/tool_bar.h
    file tools/tool_bar.cpp tools/tool_bar.h tools/pen.h editor/views.h
    file system/intro.h
    file system/intro.cpp system/intro.h files/sprite_file.h editor/editor_state.h
    file editor/menu_dispatch.h
    file editor/menu_dispatch.cpp editor/menu_dispatch.h system/intro.h
    file editor/main_loop.h
    file editor/main_loop.cpp editor/main_loop.h editor/menu_dispatch.h tools/tool_bar.h
    file editor/pwedit_main.cpp editor/main_loop.h
    file exchange/pwtool.cpp files/sprite_file.h palette/palette_format.h platform/files.h
    file samples/intro_art.cpp files/sprite_file.h palette/palette_format.h platform/screen.h
    file setup/form.h
    file setup/form.cpp setup/form.h platform/settings_file.h platform/key_bytes.h
    file fuzz/sprite_target.cpp tools/pen.h editor/editor_state.h
    # Tests and build folders are not looked at.
    file tests/editor/views_test.cpp editor/main_loop.h setup/form.h
    file build/generated.cpp editor/main_loop.h
    file build-sanitize/generated.cpp setup/form.h
}

# Runs the check on the tree: verdict pass or fail; on a failure each further argument must
# appear in what it printed.
expect() {
    local verdict=$1 what=$2
    shift 2
    local got
    if python3 "$check" "$tree" >"$work/out" 2>&1; then
        got=pass
    else
        got=fail
    fi
    if [ "$got" != "$verdict" ]; then
        echo "FAIL: expected $verdict for $what, got $got:" >&2
        cat "$work/out" >&2
        exit 1
    fi
    local text
    for text in "$@"; do
        if ! grep -qF -- "$text" "$work/out"; then
            echo "FAIL: $what: the report does not say '$text':" >&2
            cat "$work/out" >&2
            exit 1
        fi
    done
}

clean_tree
expect pass "a tree that runs one way down"

clean_tree
file editor/views.cpp editor/views.h editor/editor_state.h tools/tool_bar.h
expect fail "a floor file including a subsystem" "editor/views.cpp:4: floor includes subsystem"

clean_tree
file editor/prompts.cpp editor/prompts.h editor/main_loop.h
expect fail "a floor file including the dispatcher" \
    "editor/prompts.cpp:3: floor includes dispatcher"

clean_tree
file tools/pen.cpp tools/pen.h editor/prompts.h editor/menu_dispatch.h
expect fail "a subsystem including the dispatcher" "tools/pen.cpp:4: subsystem includes dispatcher"

clean_tree
file system/intro.cpp system/intro.h files/sprite_file.h tools/pen.h
expect fail "a subsystem including another subsystem's commands" \
    "system/intro.cpp:4: subsystem includes subsystem tools/pen.h"

clean_tree
file platform/screen.cpp platform/screen.h editor/editor_state.h
expect fail "the platform layer including the editor" \
    "platform/screen.cpp:3: platform includes floor editor/editor_state.h"

clean_tree
file files/sprite_file.cpp files/sprite_file.h editor/editor_state.h
expect fail "format code including editor state" \
    "files/sprite_file.cpp:3: formats includes floor editor/editor_state.h"

clean_tree
file exchange/pwtool.cpp files/sprite_file.h editor/views.h
expect fail "pwtool including the editor" "exchange/pwtool.cpp:3: exchange includes floor"

clean_tree
file samples/intro_art.cpp files/sprite_file.h editor/editor_state.h
expect fail "a generator including the editor's state" \
    "samples/intro_art.cpp:3: samples includes floor"

clean_tree
file setup/form.cpp setup/form.h platform/screen.h
expect fail "pwsetup including pwedit's screen" \
    "setup/form.cpp:3: setup includes platform platform/screen.h"

clean_tree
file editor/views.cpp editor/views.h editor/editor_state.h setup/form.h
expect fail "the editor including pwsetup" \
    "editor/views.cpp:4: floor includes setup setup/form.h"

clean_tree
file fuzz/sprite_target.cpp tools/pen.h editor/main_loop.h
expect fail "a fuzz target including the dispatcher" \
    "fuzz/sprite_target.cpp:3: harness includes dispatcher"

clean_tree
file journal/journal.cpp editor/editor_state.h
expect fail "a folder the table does not place" "journal/journal.cpp: in no layer of the table"

# Loops: within one layer, where no row forbids a single include, and through a header.
clean_tree
file tools/pen.cpp tools/pen.h editor/prompts.h tools/tool_bar.h
expect fail "two pieces including each other" \
    "include loop of tools/pen -> tools/tool_bar -> tools/pen" \
    "tools/pen.cpp:4 includes tools/tool_bar.h" "tools/tool_bar.cpp:3 includes tools/pen.h"

clean_tree
file editor/views.h editor/prompts.h
file editor/prompts.h editor/grid.h
file editor/grid.h editor/views.h
expect fail "a loop of three headers" \
    "include loop of editor/grid -> editor/views -> editor/prompts -> editor/grid" \
    "editor/grid.h:2 includes editor/views.h" "editor/views.h:2 includes editor/prompts.h" \
    "editor/prompts.h:2 includes editor/grid.h"

# A .h and its .cpp are one piece: their including each other is no loop.
clean_tree
file editor/views.h editor/views.cpp
expect pass "a header and its own .cpp"

# The repository itself.
tree=$root
expect pass "the repository's own tree"
echo "PASS"
