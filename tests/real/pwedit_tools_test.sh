#!/usr/bin/env bash
# The drawing tools for real: one shape of each kind dragged with the mouse, a fill inside an
# outline, and a block taken from frame 1 and put into frame 2. Grid and preview must both show
# exactly the frame the tools should have drawn.
PWEDIT=$1
source "$(dirname "$0")/xvfb_helpers.sh"

# A drag from cell (x1, y1) over (x2, y2) to (x3, y3).
drag_cells() {
    drag "$(cell "$1")" "$(cell "$2")" "$(cell "$3")" "$(cell "$4")" "$(cell "$5")" "$(cell "$6")"
}

# Writes a 60x60 picture of the frame into the file given: the lines of standard input placed
# with their top left character at frame pixel (x, y), '.' everywhere else.
picture_at() {
    local file=$1 x=$2 y=$3
    awk -v x="$x" -v y="$y" '
        { line[NR - 1] = $0 }
        END {
            for (r = 0; r < 60; r++) {
                row = ""
                for (c = 0; c < 60; c++) {
                    ch = "."
                    if (r >= y && (r - y) in line && c >= x && c - x < length(line[r - y]))
                        ch = substr(line[r - y], c - x + 1, 1)
                    row = row ch
                }
                print row
            }
        }' >"$file"
}

# Both the grid and the preview of the last shot show the picture: '.' colour 0, 'r' colour 12
# (63, 21, 21), 'g' colour 10 (21, 63, 21).
expect_frame() {
    local picture=$1 what=$2 problem
    problem=$(od -An -v -tu1 -w$((960 * 3)) "$WORKDIR/shot.rgb" | awk -v pic="$picture" '
        BEGIN {
            colour["."] = "0 0 0"; colour["r"] = "255 85 85"; colour["g"] = "85 255 85"
            for (r = 0; (getline line < pic) > 0; r++) want[r] = line
        }
        { rows[NR - 1] = $0 }
        function at(x, y,    n) {
            if (!((y * 3 + 1) in split_rows)) {
                split(rows[y * 3 + 1], f, " ")
                for (n in f) cache[y * 3 + 1, n] = f[n]
                split_rows[y * 3 + 1] = 1
            }
            n = (x * 3 + 1) * 3
            return cache[y * 3 + 1, n + 1] " " cache[y * 3 + 1, n + 2] " " cache[y * 3 + 1, n + 3]
        }
        END {
            for (y = 0; y < 60; y++) {
                for (x = 0; x < 60; x++) {
                    expected = colour[substr(want[y], x + 1, 1)]
                    preview = at(240 + x, 40 + y)
                    grid = at(5 + 3 * x + 1, 5 + 3 * y + 1)
                    if (preview != expected) {
                        printf "preview pixel (%d, %d) is (%s), expected (%s)", x, y, preview, expected
                        exit
                    }
                    if (grid != expected) {
                        printf "grid cell (%d, %d) is (%s), expected (%s)", x, y, grid, expected
                        exit
                    }
                }
            }
        }')
    [ -z "$problem" ] || fail "$what: $problem"
}

park() {
    move_to 150 195
}

start_xvfb
start_pwedit
[ "$(window_size)" = "960x600" ] || fail "window is $(window_size), expected 960x600"

choose_colour 12
choose_tool 1 # line: the stepping of (0, 0) to (5, 2), moved by (1, 1)
drag_cells 1 1 4 5 6 3
choose_tool 2 # box
drag_cells 1 6 5 20 9 12
choose_tool 3 # filled box, dragged from the bottom right corner
drag_cells 16 9 20 2 12 6
choose_tool 4 # circle of radius 3 around (25, 8)
drag_cells 25 8 25 14 25 11
choose_tool 5 # filled circle of radius 3 around (35, 8)
drag_cells 35 8 40 8 38 8
choose_colour 10
choose_tool 6 # fill inside the box
click_at "$(cell 5)" "$(cell 9)"
park
shoot
save_shot tools_frame1

frame1="$WORKDIR/frame1.txt"
picture_at "$frame1" 0 0 <<'EOF'
........................................
.rr.....................................
...rr...................................
.....rr.................................
........................................
........................rrr.......rrr...
.rrrrrrrrr..rrrrr......r...r.....rrrrr..
.rgggggggr..rrrrr.....r.....r...rrrrrrr.
.rgggggggr..rrrrr.....r.....r...rrrrrrr.
.rgggggggr..rrrrr.....r.....r...rrrrrrr.
.rgggggggr.............r...r.....rrrrr..
.rgggggggr..............rrr.......rrr...
.rrrrrrrrr..............................
EOF
expect_frame "$frame1" "frame 1 after the shapes and the fill"

# GET the filled box with its outline, step to frame 2 and PUT it with its corner at (20, 20).
choose_tool 7
drag_cells 9 12 3 8 1 6
step_frame_forward
click_at "$(cell 20)" "$(cell 20)"
park
shoot
save_shot tools_frame2
frame2="$WORKDIR/frame2.txt"
picture_at "$frame2" 20 20 <<'EOF'
rrrrrrrrr
rgggggggr
rgggggggr
rgggggggr
rgggggggr
rgggggggr
rrrrrrrrr
EOF
expect_frame "$frame2" "frame 2 with the block"
expect_pixel 240 105 0 0 42 "the frame number 2"

step_frame_back
park
shoot
save_shot tools_frame1_again
expect_frame "$frame1" "frame 1 again"
echo "PASS"
