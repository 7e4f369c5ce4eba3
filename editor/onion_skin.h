// The onion skin: the frames before and after the current one, shown as marks in the empty cells
// of the grid, as on an animator's light table. It belongs to the floor: every cell of the grid is
// drawn through DrawGridCell (editor/views), which asks here for its marks, so no command, tool or
// redraw needs to know the ghost is there. The preview, the store and the palette never show it.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

// The view after a press of key O: off, the previous frame, the previous and the next frame, off.
OnionSkin NextOnionSkin(OnionSkin view);

// Where a neighbour's mark lies in a 3x3 cell, as one offset across and down from the cell's top
// left pixel: the previous frame's in the middle, the next frame's in the bottom right corner.
// Both fit into one cell, and a single pixel is never taken for a drawn cell, which fills all
// nine. The top left pixel always keeps the cell's own colour.
constexpr int previousMarkAt = 1;
constexpr int nextMarkAt = 2;

// The stored frames whose marks the grid shows now, each null when it is not shown: the previous
// and next frame of currentFrame, wrapping round as the frame rocker does. A single frame has no
// neighbours but itself, so nothing shows then.
struct GhostFrames {
    const uint8_t* previous = nullptr;
    const uint8_t* next = nullptr;

    bool ShowsAny() const {
        return previous != nullptr || next != nullptr;
    }
};
GhostFrames ShownGhostFrames();

// The marks of frame cell (x, y), which must lie in the frame: each shown neighbour's pixel
// there, 0 where it has none (colour 0 is the ghost of nothing). Inline: a redraw asks for the
// marks of every empty cell.
struct GhostMarks {
    uint8_t previous = 0;
    uint8_t next = 0;
};
inline GhostMarks GhostMarksAt(const GhostFrames& ghost, int x, int y) {
    const int at = y * editor.spriteWidth + x;
    GhostMarks marks;
    if (ghost.previous != nullptr) {
        marks.previous = ghost.previous[at];
    }
    if (ghost.next != nullptr) {
        marks.next = ghost.next[at];
    }
    return marks;
}
