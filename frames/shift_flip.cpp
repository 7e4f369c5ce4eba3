#include "frames/shift_flip.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/main_screen.h"
#include "editor/views.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace {

// Row r of the working copy on the screen.
uint8_t* PreviewRow(int r) {
    return &screen[(previewY + r) * screenWidth + previewX];
}

// The CUT button's place under its label.
constexpr int cutX1 = 305, cutY1 = 90, cutX2 = 311, cutY2 = 96;

// One step up or down: the row pushed over the edge comes back in at the opposite edge, or is
// lost and the freed row becomes colour 0.
void ShiftRows(bool up) {
    const int w = editor.spriteWidth;
    const int last = editor.spriteHeight - 1;
    const int leaving = up ? 0 : last;
    const int freed = up ? last : 0;
    if (editor.shiftWraps) {
        std::memcpy(editor.workBuffer.data(), PreviewRow(leaving), w);
    }
    if (up) {
        for (int r = 1; r <= last; ++r) {
            std::memcpy(PreviewRow(r - 1), PreviewRow(r), w);
        }
    } else {
        for (int r = last; r >= 1; --r) {
            std::memcpy(PreviewRow(r), PreviewRow(r - 1), w);
        }
    }
    if (editor.shiftWraps) {
        std::memcpy(PreviewRow(freed), editor.workBuffer.data(), w);
    } else {
        DrawLine(previewX, previewY + freed, previewX + w - 1, previewY + freed, 0);
    }
    RedrawGrid();
}

// One step left or right, likewise with columns.
void ShiftColumns(bool left) {
    const int w = editor.spriteWidth;
    const int h = editor.spriteHeight;
    const int leaving = left ? 0 : w - 1;
    const int freed = left ? w - 1 : 0;
    uint8_t noted[maxSpriteSide];
    for (int r = 0; r < h; ++r) {
        uint8_t* row = PreviewRow(r);
        noted[r] = row[leaving];
        if (left) {
            std::memmove(row, row + 1, w - 1);
        } else {
            std::memmove(row + 1, row, w - 1);
        }
    }
    DrawLine(previewX + freed, previewY, previewX + freed, previewY + h - 1, 0);
    if (editor.shiftWraps) {
        for (int r = 0; r < h; ++r) {
            PreviewRow(r)[freed] = noted[r];
        }
    }
    RedrawGrid();
}

} // namespace

void ShiftClick() {
    TakeUndoCopy();
    static void (*const shifts[])() = {ShiftUp, ShiftDown, ShiftLeft, ShiftRight};
    const int k = (editor.mouseY - 40) / 10;
    if (k >= 0 && k < 4) {
        shifts[k]();
    }
}

// The vertical shifts go on by themselves while a button is held, under the one undo copy
// ShiftClick took; the horizontal ones repeat through the main loop, each with its own.
void ShiftUp() {
    do {
        ShiftRows(true);
    } while (MouseButtons() != 0);
}

void ShiftDown() {
    do {
        ShiftRows(false);
    } while (MouseButtons() != 0);
}

void ShiftLeft() {
    ShiftColumns(true);
}

void ShiftRight() {
    ShiftColumns(false);
}

void ToggleShiftCut() {
    // The button shows its pressed look while CUT is on.
    if (editor.shiftWraps) {
        DrawButtonDown(cutX1, cutY1, cutX2, cutY2);
        editor.shiftWraps = false;
    } else {
        DrawButtonUp(cutX1, cutY1, cutX2, cutY2);
        editor.shiftWraps = true;
    }
    WaitForButtonRelease();
}

// With an odd width or height the middle column or row stays where it is.
void FlipX() {
    for (int r = 0; r < editor.spriteHeight; ++r) {
        std::reverse(PreviewRow(r), PreviewRow(r) + editor.spriteWidth);
    }
    RedrawGrid();
    WaitForButtonRelease();
}

void FlipY() {
    const int h = editor.spriteHeight;
    for (int b = 1; b <= h / 2; ++b) {
        std::swap_ranges(PreviewRow(b - 1), PreviewRow(b - 1) + editor.spriteWidth,
                         PreviewRow(h - b));
    }
    RedrawGrid();
    WaitForButtonRelease();
}
