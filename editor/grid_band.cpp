/*
 * Paints cells of the magnified grid, where a colour code either sets a cell or shifts its present
 * value. The line, box and circle routines hand each traced cell on to be plotted, so the same
 * call made first with bandDrawCode and then with bandEraseCode leaves the grid as it was. That
 * needs the same coordinates, an unchanged current colour and no other drawing on those cells in
 * between.
 */
#include "editor/grid_band.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/onion_skin.h"
#include "editor/views.h"
#include "platform/screen.h"
#include "platform/shapes.h"
#include "platform/small_font.h"

namespace {

// The preview window's last column and row on the screen.
constexpr int previewRight = previewX + maxSpriteSide - 1;
constexpr int previewBottom = previewY + maxSpriteSide - 1;

uint8_t CellValue(uint8_t old, uint16_t c) {
    if (c < 256) {
        return static_cast<uint8_t>(c);
    }
    if (c % 256 == 0) {
        return static_cast<uint8_t>(255 - old);
    }
    // With colour 5 the codes are 261 and 507: a cell of 100 becomes 105, then 612 modulo 256,
    // which is 100 again.
    return static_cast<uint8_t>(old + c);
}

} // namespace

uint16_t bandDrawCode() {
    return static_cast<uint16_t>((editor.currentColor & 0xFF) + 256);
}

uint16_t bandEraseCode() {
    // Added to bandDrawCode this makes 768, a multiple of 256, so the two cancel out in a cell.
    return static_cast<uint16_t>(512 - (editor.currentColor & 0xFF));
}

void PlotGridCell(int x, int y, uint16_t c) {
    if (c < 256) {
        DrawGridCell(x & 0xFF, y & 0xFF, static_cast<uint8_t>(c));
        return;
    }
    const int left = gridX + gridCell * (x & 0xFF);
    const int top = gridY + gridCell * (y & 0xFF);
    const uint8_t cell = CellValue(GetPixel(left, top), c);
    if (editor.onionSkin == OnionSkin::off) {
        FillBox(left, top, left + gridCell - 1, top + gridCell - 1, cell);
        return;
    }
    // The onion skin's marks take the code from their own colours, so a band erased over an
    // empty cell gives its marks back as well. They are read before the fill covers them.
    const uint8_t previousMark =
        CellValue(GetPixel(left + previousMarkAt, top + previousMarkAt), c);
    const uint8_t nextMark = CellValue(GetPixel(left + nextMarkAt, top + nextMarkAt), c);
    FillBox(left, top, left + gridCell - 1, top + gridCell - 1, cell);
    PutPixel(left + previousMarkAt, top + previousMarkAt, previousMark);
    PutPixel(left + nextMarkAt, top + nextMarkAt, nextMark);
}

void PlotGridCellClipped(int x, int y, uint16_t c) {
    // The whole value is tested, so a far-off point never wraps round onto a cell of the frame.
    if (x >= 0 && x < editor.spriteWidth && y >= 0 && y < editor.spriteHeight) {
        PlotGridCell(x, y, c);
    }
}

// Nothing is clipped, so both ends must be cells of the frame: an x of -1 would be taken as column
// 255.
void DrawGridLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t c) {
    TraceLine(x1, y1, x2, y2, [c](int x, int y) { PlotGridCell(x, y, c); });
}

// A corner takes the code twice: colour 5 adds 10 there and the erasing takes 10 away, while
// colour 0 inverts it straight back.
void DrawGridBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t c) {
    TraceBox(x1, y1, x2, y2, [c](int x, int y) { PlotGridCell(x, y, c); });
}

void DrawGridCircle(int32_t cx, int32_t cy, int32_t r, uint16_t c) {
    TraceCircle(cx, cy, r, [c](int64_t x, int64_t y) {
        // Tested while still 64 bits wide, so the cast to int cannot turn a distant point into a
        // cell of the frame.
        if (x >= 0 && x < maxSpriteSide && y >= 0 && y < maxSpriteSide) {
            PlotGridCellClipped(static_cast<int>(x), static_cast<int>(y), c);
        }
    });
}

void FillPreviewDisc(int32_t cx, int32_t cy, int32_t r, uint8_t colour) {
    TraceDiscSpans(r, [&](int64_t rowOffset, int64_t halfWidth, bool) {
        const int64_t row = cy + rowOffset;
        if (row < previewY || row > previewBottom) {
            return;
        }
        const int64_t right = std::min<int64_t>(cx + halfWidth, previewRight);
        const int64_t left = std::max<int64_t>(cx - halfWidth, previewX);
        // A span wholly beside the window comes out reversed: cx 310 with half width 5 gives right
        // 299 and left 305.
        if (right < left) {
            return;
        }
        DrawLine(static_cast<int>(right), static_cast<int>(row), static_cast<int>(left),
                 static_cast<int>(row), colour);
    });
}

void ShowRadius(uint8_t r) {
    // Blanked before drawing, so that a 9 after a 10 leaves no old digit.
    FillBox(8, 188, 17, 194, 0);
    DrawNumber(10, 189, r, 10);
    FillBox(19, 188, 28, 194, 0);
}
