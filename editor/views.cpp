#include "editor/views.h"

#include <cstdlib>
#include <cstring>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/onion_skin.h"
#include "platform/screen.h"
#include "platform/small_font.h"

bool PointerInGrid(int x, int y) {
    return x > 4 && y > 4 && x <= editor.spriteWidth * 3 + 4 && y <= editor.spriteHeight * 3 + 4;
}

uint8_t CellOfPointer(int coordinate) {
    return static_cast<uint8_t>((coordinate - gridX) / gridCell);
}

uint8_t CellWithin(int coordinate, int last) {
    uint8_t cell = CellOfPointer(coordinate);
    if (cell > 200) {
        cell = 0; // left of or above the grid
    }
    if (cell > last) {
        cell = static_cast<uint8_t>(last);
    }
    return cell;
}

void PointerToCell() {
    editor.cellX = CellWithin(editor.mouseX, editor.spriteWidth - 1);
    editor.cellY = CellWithin(editor.mouseY, editor.spriteHeight - 1);
}

namespace {

// The frame number and speed fields: 13x7 pixels of 243 with the number in colour 1.
void ShowNumberField(int y, uint16_t value) {
    FillBox(239, y, 251, y + 6, 243);
    DrawNumber(240, y + 1, static_cast<int16_t>(value), 1);
}

} // namespace

void ShowFrameNumber() {
    ShowNumberField(104, editor.currentFrame);
}

void ShowSpeed() {
    ShowNumberField(114, editor.speed);
}

void ShowFrame(uint16_t n) {
    // 59 here where RedrawGrid tests 60: a 59-pixel side leaves the window's last column or row.
    if (editor.spriteWidth < 59 || editor.spriteHeight < 59) {
        FillBox(240, 40, 299, 99, 243);
    }
    editor.currentFrame = n;
    FetchCurrentFrame();
    ShowFrameNumber();
    TakeUndoCopy();
}

namespace {

// The onion skin's marks in frame cell (x, y), which has just been filled with 0. A cell of the
// frame lies on the screen, so its bytes are written without PutPixel's test.
void PutGhostMarks(const GhostFrames& ghost, int x, int y) {
    const GhostMarks marks = GhostMarksAt(ghost, x, y);
    uint8_t* cell = &screen[(gridY + gridCell * y) * screenWidth + gridX + gridCell * x];
    if (marks.previous != 0) {
        cell[previousMarkAt * screenWidth + previousMarkAt] = marks.previous;
    }
    if (marks.next != 0) {
        cell[nextMarkAt * screenWidth + nextMarkAt] = marks.next;
    }
}

} // namespace

void RedrawGrid() {
    if (editor.spriteWidth < maxSpriteSide || editor.spriteHeight < maxSpriteSide) {
        FillBox(5, 5, 185, 185, 243);
    }
    DrawGridCells();
}

void DrawGridCells() {
    // Every cell first, row by row with no clipping: a frame's grid always lies on the screen, and
    // held shift arrows redraw all 3600 cells at every step.
    for (int y = 0; y < editor.spriteHeight; ++y) {
        const uint8_t* pixel = &screen[(previewY + y) * screenWidth + previewX];
        for (int x = 0; x < editor.spriteWidth; ++x) {
            uint8_t* cell = &screen[(gridY + gridCell * y) * screenWidth + gridX + gridCell * x];
            for (int r = 0; r < gridCell; ++r) {
                std::memset(cell + r * screenWidth, pixel[x], gridCell);
            }
        }
    }
    const GhostFrames ghost = ShownGhostFrames();
    if (!ghost.ShowsAny()) {
        return;
    }
    // Drawn cells are never covered: only an empty cell of the frame shows its neighbours.
    for (int y = 0; y < editor.spriteHeight; ++y) {
        const uint8_t* pixel = &screen[(previewY + y) * screenWidth + previewX];
        for (int x = 0; x < editor.spriteWidth; ++x) {
            if (pixel[x] == 0) {
                PutGhostMarks(ghost, x, y);
            }
        }
    }
}

void DrawGridCell(int x, int y, uint8_t colour) {
    const int left = gridX + gridCell * x;
    const int top = gridY + gridCell * y;
    FillBox(left, top, left + gridCell - 1, top + gridCell - 1, colour);
    if (colour == 0 && x >= 0 && y >= 0 && x < editor.spriteWidth && y < editor.spriteHeight) {
        PutGhostMarks(ShownGhostFrames(), x, y);
    }
}

namespace {

void SetPixelAtPointer(uint8_t colour) {
    const uint8_t fx = CellOfPointer(editor.mouseX);
    const uint8_t fy = CellOfPointer(editor.mouseY);
    DrawGridCell(fx, fy, colour);
    PutPixel(previewX + fx, previewY + fy, colour);
}

} // namespace

void PlotAtPointer() {
    SetPixelAtPointer(static_cast<uint8_t>(editor.currentColor));
    if (editor.coordinatesOn) {
        ShowPointerCoordinates();
    }
}

void EraseAtPointer() {
    SetPixelAtPointer(0);
}

void ShowPointerCoordinates() {
    uint8_t fx = CellOfPointer(editor.mouseX);
    uint8_t fy = CellOfPointer(editor.mouseY);
    if (fx > editor.spriteWidth) {
        fx = editor.spriteWidth;
    }
    if (fy > editor.spriteHeight) {
        fy = editor.spriteHeight;
    }
    ShowCoordinates(fx, fy);
}

void ShowDragOffsets(int ax, int ay) {
    int dx = (editor.mouseX - gridX) / gridCell - ax;
    int dy = (editor.mouseY - gridY) / gridCell - ay;
    if (ax + dx < 0) {
        dx = -ax;
    }
    if (ax + dx > editor.spriteWidth - 1) {
        dx = editor.spriteWidth - 1 - ax;
    }
    if (ay + dy < 0) {
        dy = -ay;
    }
    if (ay + dy > editor.spriteHeight - 1) {
        dy = editor.spriteHeight - 1 - ay;
    }
    ShowCoordinates(std::abs(dx), std::abs(dy));
}

void ShowCoordinates(int first, int second) {
    FillBox(8, 188, 17, 194, 0);
    DrawNumber(10, 189, static_cast<int16_t>(first), 10);
    FillBox(19, 188, 28, 194, 0);
    DrawNumber(20, 189, static_cast<int16_t>(second), 10);
}

void SetCurrentColor(uint8_t c) {
    if (c == editor.currentColor) {
        return;
    }
    // The old mark goes first: neighbouring marks share their edges.
    HighlightPaletteCell(static_cast<uint8_t>(editor.currentColor), 0);
    editor.currentColor = c;
    HighlightPaletteCell(c, 15);
}

void HighlightPaletteCell(uint8_t c, uint8_t colour) {
    const int i = c / 32;
    const int j = c % 32;
    DrawFrameBox(189 + 5 * i, 19 + 5 * j, 194 + 5 * i, 24 + 5 * j, colour);
}
