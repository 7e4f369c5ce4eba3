#!/usr/bin/env bash
# pwsetup in a real terminal: tmux on a private socket plays the terminal, send-keys types into
# the form, capture-pane reads the screen and its colours back, od reads the file written.
set -euo pipefail

PWSETUP=$(readlink -f "$1")
# The program needs a UTF-8 locale, and bash counts characters, not bytes, in one.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
SOCKET="pwsetup-test-$$-$RANDOM"
WORKDIR=$(mktemp -d "${TMPDIR:-/tmp}/pwsetup-real-XXXXXX")

tmuxc() {
    tmux -L "$SOCKET" -f /dev/null "$@"
}

cleanup() {
    tmuxc kill-server 2>/dev/null || true
    rm -rf "$WORKDIR"
}
trap cleanup EXIT

CURRENT=""
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$CURRENT" ]; then
        echo "--- the pane of session $CURRENT:" >&2
        tmuxc capture-pane -p -t "$CURRENT" >&2 || true
    fi
    exit 1
}

# A shell in a new detached session of the given size and terminal type, in the given folder.
start_session() {
    local name=$1 width=$2 height=$3 term=$4 folder=$5
    mkdir -p "$folder"
    tmuxc new-session -d -s "$name" -x "$width" -y "$height" -c "$folder" \
        "env TERM=$term PS1='$ ' bash --norc --noprofile"
    CURRENT=$name
}

type_line() {
    tmuxc send-keys -t "$CURRENT" -l "$1"
    tmuxc send-keys -t "$CURRENT" Enter
}

screen() {
    tmuxc capture-pane -p -t "$CURRENT"
}

# Waits until a line of the pane matches the pattern (grep -E), for at most the seconds given.
wait_for() {
    local pattern=$1 seconds=${2:-10}
    local tries=$((seconds * 20))
    for _ in $(seq "$tries"); do
        screen | grep -Eq -- "$pattern" && return 0
        sleep 0.05
    done
    fail "waited ${seconds} s for a line matching '$pattern'"
}

# The text of row (1-based) from column (1-based) on, as many characters as expected.
expect_text() {
    local row=$1 column=$2 expected=$3 what=$4
    local line
    line=$(screen | sed -n "${row}p")
    local got=${line:column-1:${#expected}}
    [ "$got" = "$expected" ] || fail "$what: '$got' at column $column, row $row, not '$expected'"
}

# "foreground background bold" of one cell, as SGR numbers, read from capture-pane -e. The
# colours carry over from one row to the next, so every row up to the cell's is read.
cell_style() {
    local row=$1 column=$2
    local lines=()
    mapfile -t lines < <(tmuxc capture-pane -e -p -t "$CURRENT")
    local fg=39 bg=49 bold=0 r=0
    while ((r < row)); do
        local line=${lines[r]:-}
        local at=0 i=0 n=${#line}
        r=$((r + 1))
        while ((i < n)); do
            local c=${line:i:1}
            if [ "$c" = $'\e' ]; then
                local rest=${line:i+2}
                local params=${rest%%m*}
                i=$((i + 2 + ${#params} + 1))
                local codes=()
                IFS=';' read -ra codes <<<"${params:-0}"
                local k=0
                while ((k < ${#codes[@]})); do
                    local code=${codes[k]:-0}
                    case $code in
                    0) fg=39 bg=49 bold=0 ;;
                    1) bold=1 ;;
                    22) bold=0 ;;
                    3[0-7] | 39 | 9[0-7]) fg=$code ;;
                    4[0-7] | 49 | 10[0-7]) bg=$code ;;
                    38) fg="38;5;${codes[k + 2]}" k=$((k + 2)) ;;
                    48) bg="48;5;${codes[k + 2]}" k=$((k + 2)) ;;
                    esac
                    k=$((k + 1))
                done
                continue
            fi
            at=$((at + 1))
            if ((r == row && at == column)); then
                echo "$fg $bg $bold"
                return
            fi
            i=$((i + 1))
        done
    done
    echo "none"
}

expect_style() {
    local row=$1 column=$2 expected=$3 what=$4
    local got
    got=$(cell_style "$row" "$column")
    [ "$got" = "$expected" ] || fail "$what: style '$got' at column $column, row $row, not '$expected'"
}

cursor() {
    tmuxc display-message -p -t "$CURRENT" '#{cursor_flag} #{cursor_x} #{cursor_y}'
}

expect_cursor() {
    local expected=$1 what=$2
    local got
    for _ in $(seq 40); do
        got=$(cursor)
        # shellcheck disable=SC2053 # the expectation may be a pattern
        [[ $got == $expected ]] && return 0
        sleep 0.05
    done
    fail "$what: cursor '$got' (shown, x, y from 0), not '$expected'"
}

file_bytes() {
    od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# The 262 bytes of a record: the given leading bytes, zeros behind them.
record_bytes() {
    local head=$1 count
    count=$(wc -w <<<"$head")
    printf '%s' "$head"
    for _ in $(seq $((262 - count))); do
        printf ' 00'
    done
}

run_pwsetup() {
    type_line "\"$PWSETUP\"; echo \"pwsetup-exit=\$?\""
}

# --- The form in an 80x25 terminal with 16 colours, filled in and confirmed. ---
RUN=$WORKDIR/run
start_session main 80 25 tmux-256color "$RUN"
wait_for '^\$ ?$'
type_line "echo PWSETUP-MARKER"
wait_for '^PWSETUP-MARKER$'
before=$(screen | sed '/^$/d')
run_pwsetup
wait_for 'Startwerte für Pix-Weaver'

expect_text 1 1 "╔══════" "top-left corner of the screen's window"
expect_text 1 75 "═════╗" "top-right corner"
expect_text 2 1 "║" "left double line"
expect_text 2 30 "Pix-Weaver SETUP V1.0" "the program's title"
expect_text 3 1 "╠═" "the line under the title"
expect_text 25 1 "╚═" "bottom-left corner"
expect_text 25 79 "═╝" "bottom-right corner, drawn without scrolling"
expect_text 6 20 "╔════" "the form's window"
expect_text 7 28 "Startwerte für Pix-Weaver" "the form's title"
expect_text 10 25 "Größe in X-Richtung: 60" "width label and value"
expect_text 12 25 "Größe in Y-Richtung: 60" "height label and value"
expect_text 14 25 "Max. Anzahl Bilder : 999" "frames label and value"
expect_text 16 25 "Animations-SPEED   : 150" "speed label and value"
expect_text 18 25 "Paletten-File      : " "palette label"
expect_text 20 22 "  OK  " "the button"
expect_text 21 20 "╚" "the form's bottom-left corner"

# DOS colours become terminal colours: 15 white 97, 7 light grey 37/47, 1 blue 34/44,
# 3 cyan 46, 14 yellow 93, 4 red 41, 0 black 30/40.
expect_style 1 1 "97 47 0" "screen frame in white on light grey"
expect_style 2 30 "34 47 0" "program title in blue on light grey"
expect_style 6 20 "34 46 0" "form frame in blue on cyan"
expect_style 7 28 "93 46 0" "form title in yellow on cyan"
expect_style 10 25 "34 46 0" "label in blue on cyan"
expect_style 12 46 "30 47 0" "value in black on light grey"
expect_style 10 46 "93 44 0" "the edited field in yellow on blue"
expect_style 20 22 "93 41 0" "the button in yellow on red"
expect_style 7 62 "37 40 0" "the shadow"
expect_cursor "1 46 9" "a visible cursor on the width field"

tmuxc send-keys -t main BSpace BSpace 1 6
expect_text 10 46 "16" "the width typed"
expect_cursor "1 46 9" "the cursor stays on the last cell of the full field"
tmuxc send-keys -t main Enter BSpace BSpace 1 6 Enter Enter Enter
tmuxc send-keys -t main -l "PALü"
tmuxc send-keys -t main Enter
sleep 0.2
expect_cursor "0 *" "no cursor at the button"
expect_style 20 22 "93 44 0" "the focused button in yellow on blue"
expect_text 12 46 "16" "the height typed"
expect_text 18 46 "PALü" "the palette name typed"
tmuxc send-keys -t main Enter
wait_for '^pwsetup-exit=0$'

[ -f "$RUN/PIXWEAVE.INI" ] || fail "no PIXWEAVE.INI written"
[ "$(stat -c %s "$RUN/PIXWEAVE.INI")" = 262 ] || fail "PIXWEAVE.INI is not 262 bytes"
expected=$(record_bytes "10 10 e7 03 96 00 04 50 41 4c 81")
[ "$(file_bytes "$RUN/PIXWEAVE.INI")" = "$expected" ] ||
    fail "PIXWEAVE.INI holds $(file_bytes "$RUN/PIXWEAVE.INI" | cut -c1-60)..."
echo "written: $(file_bytes "$RUN/PIXWEAVE.INI" | cut -c1-33) ..."

after=$(screen | sed '/^$/d')
before_lines=$(wc -l <<<"$before")
[ "$(head -n $((before_lines - 1)) <<<"$after")" = "$(head -n $((before_lines - 1)) <<<"$before")" ] ||
    fail "the terminal does not show again what it showed before"
screen | grep -qx 'PWSETUP-MARKER' || fail "the marker line is gone"
screen | grep -q 'Startwerte' && fail "the form is still on the screen"
expect_cursor "1 *" "the cursor shown again after the end"
ls -A "$RUN" | grep -qv '^PIXWEAVE.INI$' && fail "a temporary file was left: $(ls -A "$RUN")"

# --- Esc is told at once; the form showed the stored values and writes them again. ---
run_pwsetup
wait_for 'Paletten-File      : PALü'
expect_text 10 46 "16" "the stored width shown"
start=$(date +%s%N)
tmuxc send-keys -t main Escape
for _ in $(seq 200); do
    screen | grep -Eq '^pwsetup-exit=' && [ "$(screen | grep -c '^pwsetup-exit=0$')" -ge 2 ] && break
    sleep 0.01
done
elapsed=$((($(date +%s%N) - start) / 1000000))
[ "$(screen | grep -c '^pwsetup-exit=0$')" -ge 2 ] || fail "pwsetup did not end on Esc"
((elapsed < 700)) || fail "Esc took $elapsed ms to end the form"
echo "Esc ended the form after $elapsed ms"
[ "$(file_bytes "$RUN/PIXWEAVE.INI")" = "$expected" ] || fail "Esc changed the values"

# --- Ctrl+C leaves without writing and gives the terminal back. ---
type_line "clear; echo PWSETUP-MARKER-2"
wait_for '^PWSETUP-MARKER-2$'
run_pwsetup
wait_for 'Startwerte für Pix-Weaver'
tmuxc send-keys -t main BSpace BSpace 3 3
wait_for 'Richtung: 33'
tmuxc send-keys -t main C-c
wait_for '^pwsetup-exit=130$'
screen | grep -qx 'PWSETUP-MARKER-2' || fail "the marker line is gone after Ctrl+C"
[ "$(file_bytes "$RUN/PIXWEAVE.INI")" = "$expected" ] || fail "Ctrl+C changed the file"

# --- A larger terminal with 8 colours: the screen at its top left, bright colours as bold. ---
start_session eight 100 30 screen "$WORKDIR/eight"
wait_for '^\$ ?$'
run_pwsetup
wait_for 'Startwerte für Pix-Weaver'
expect_text 1 1 "╔═" "top-left corner in a larger terminal"
expect_text 1 80 "╗" "the screen's right edge at column 80"
expect_text 25 80 "╝" "the screen's bottom edge at row 25"
line=$(screen | sed -n 1p)
[ "${#line}" -eq 80 ] || fail "row 1 reaches past column 80: ${#line} characters"
[ -z "$(screen | sed -n 26,30p | tr -d ' \n')" ] || fail "rows 26..30 are not empty"
expect_style 1 1 "37 47 1" "white as bold light grey"
expect_style 2 30 "34 47 0" "blue stays blue"
expect_style 7 28 "33 46 1" "yellow as bold brown"
tmuxc send-keys -t eight Escape
wait_for '^pwsetup-exit=0$'

# --- Refusals: one line, a failing exit code, the settings file untouched. ---
start_session small 60 20 tmux-256color "$WORKDIR/small"
wait_for '^\$ ?$'
type_line "\"$PWSETUP\" 2>'$WORKDIR/small.err'; echo \"pwsetup-exit=\$?\""
wait_for '^pwsetup-exit=[0-9]+$'
code=$(screen | sed -n 's/^pwsetup-exit=\([0-9]*\)$/\1/p')
[ "$code" != 0 ] || fail "a 60x20 terminal exited 0"
[ "$(wc -l <"$WORKDIR/small.err")" = 1 ] || fail "expected one line: $(cat "$WORKDIR/small.err")"
grep -q '80x25' "$WORKDIR/small.err" || fail "the message does not say what is needed"
[ -z "$(ls -A "$WORKDIR/small")" ] || fail "files were written: $(ls -A "$WORKDIR/small")"
echo "60x20 terminal: $(cat "$WORKDIR/small.err")"

CURRENT=main
type_line "LC_ALL=C LANG=C \"$PWSETUP\" 2>'$WORKDIR/locale.err'; echo \"pwsetup-locale=\$?\""
wait_for '^pwsetup-locale=[0-9]+$'
[ "$(screen | sed -n 's/^pwsetup-locale=\([0-9]*\)$/\1/p')" != 0 ] || fail "LANG=C exited 0"
[ "$(wc -l <"$WORKDIR/locale.err")" = 1 ] || fail "expected one line: $(cat "$WORKDIR/locale.err")"
grep -q 'UTF-8' "$WORKDIR/locale.err" || fail "the message does not name UTF-8"
[ "$(file_bytes "$RUN/PIXWEAVE.INI")" = "$expected" ] || fail "the locale refusal touched the file"
echo "LANG=C: $(cat "$WORKDIR/locale.err")"
CURRENT=""

mkdir -p "$WORKDIR/none"
if (cd "$WORKDIR/none" && "$PWSETUP" </dev/null >"$WORKDIR/none.out" 2>"$WORKDIR/none.err"); then
    fail "pwsetup without a terminal exited 0"
fi
[ "$(wc -l <"$WORKDIR/none.err")" = 1 ] || fail "expected one line: $(cat "$WORKDIR/none.err")"
[ -z "$(ls -A "$WORKDIR/none")" ] || fail "files were written without a terminal"
echo "without a terminal: $(cat "$WORKDIR/none.err")"

echo "PASS"
