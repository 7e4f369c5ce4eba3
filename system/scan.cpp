#include "system/scan.h"

#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/font8.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "system/resize.h"

namespace {

bool RowDrawn(int y) {
    for (int x = 0; x < editor.spriteWidth; ++x) {
        if (GetPixel(previewX + x, previewY + y) != 0) {
            return true;
        }
    }
    return false;
}

bool ColumnDrawn(int x) {
    for (int y = 0; y < editor.spriteHeight; ++y) {
        if (GetPixel(previewX + x, previewY + y) != 0) {
            return true;
        }
    }
    return false;
}

// Searches the rows or columns from the frame's edge, a step at a time, toward the bound, which
// moves out to the first that holds a drawn pixel. The bound's own line needs no look: finding it
// drawn would leave the bound where it is.
void MoveToFirstDrawn(uint8_t& bound, int edge, int step, bool (*drawn)(int)) {
    for (int line = edge; (bound - line) * step > 0; line += step) {
        if (drawn(line)) {
            bound = static_cast<uint8_t>(line);
            return;
        }
    }
}

// Lets what was drawn meanwhile show before the work goes on.
void ShowProgress() {
    Wait(0);
}

} // namespace

void ShowWaitBox(std::string_view text) {
    const int h = (8 * static_cast<int>(text.size()) + 16) / 2;
    FillBox(160 - h, 110, 160 + h, 130, 243);
    DrawFrameBox(159 - h, 109, 161 + h, 131, 245);
    DrawFrameBox(158 - h, 108, 162 + h, 132, 247);
    DrawFrameBox(157 - h, 107, 163 + h, 133, 0);
    DrawText8(text, 169 - h, 117, 247);
    DrawText8(text, 168 - h, 116, 241);
}

void WidenToDrawnPixels(CellRect& bounds) {
    MoveToFirstDrawn(bounds.top, 0, 1, RowDrawn);
    MoveToFirstDrawn(bounds.bottom, editor.spriteHeight - 1, -1, RowDrawn);
    MoveToFirstDrawn(bounds.left, 0, 1, ColumnDrawn);
    MoveToFirstDrawn(bounds.right, editor.spriteWidth - 1, -1, ColumnDrawn);
}

void ScanCommand() {
    StoreCurrentFrame();
    ShowWaitBox("SCANNING, please wait !");
    ShowProgress();
    // Start values closed the wrong way round: an empty sprite ends as its whole frame.
    CellRect bounds;
    bounds.left = static_cast<uint8_t>(editor.spriteWidth - 1);
    bounds.top = static_cast<uint8_t>(editor.spriteHeight - 1);
    bounds.right = 0;
    bounds.bottom = 0;
    for (int n = 1; n <= editor.maxFrames; ++n) {
        // The frame number field counts up while the scan runs.
        ShowFrame(static_cast<uint16_t>(n));
        WidenToDrawnPixels(bounds);
    }
    bounds = OrderedRect(bounds);
    ShowWaitBox("CONVERTING, please wait !");
    ShowProgress();
    ConvertFrames(bounds);
    FinishResize();
    editor.currentFrame = 1;
    RedrawGrid();
}
