#include "tools/block_tool.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/grid_band.h"
#include "editor/main_screen.h"
#include "editor/pointer_tracking.h"
#include "editor/views.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "tools/shape_tools.h"

namespace {

uint8_t* PreviewRow(int x, int y) {
    return &screen[(previewY + y) * screenWidth + previewX + x];
}

// The label area inside the tool's button, then the label of getMode.
void RelabelBlockTool() {
    FillBox(293, 27, 311, 34, 243);
    DrawBlockToolLabel();
}

void WaitForReleaseFollowingPointer() {
    while (MouseButtons() != 0) {
        TrackPointer();
    }
}

} // namespace

void GetBlock() {
    const ShapeDrag d = DragShape(BandShape::box);
    DrawGridBox(d.sx, d.sy, d.ex, d.ey, bandEraseCode());
    ShowPointerAtMouse();
    CellRect& rect = editor.blockRect;
    rect.left = std::min(d.sx, d.ex);
    rect.right = std::max(d.sx, d.ex);
    rect.top = std::min(d.sy, d.ey);
    rect.bottom = std::max(d.sy, d.ey);
    // Rows from 1 at the frame width of the GET, which the block keeps across size changes.
    editor.blockRowStep = editor.spriteWidth;
    const int width = rect.right - rect.left + 1;
    const int height = rect.bottom - rect.top + 1;
    for (int i = 1; i <= height; ++i) {
        std::memcpy(&editor.blockBuffer[i * editor.blockRowStep],
                    PreviewRow(rect.left, rect.top + i - 1), width);
    }
}

void PutBlock() {
    const int frameWidth = editor.spriteWidth;
    const int frameHeight = editor.spriteHeight;
    // Beyond the frame's right or bottom edge the cell is the side itself: nothing is pasted.
    const int px = CellWithin(editor.mouseX, frameWidth);
    const int py = CellWithin(editor.mouseY, frameHeight);
    const CellRect& rect = editor.blockRect;
    const int width = std::min(rect.right - rect.left + 1, frameWidth - px);
    const int height = std::min(rect.bottom - rect.top + 1, frameHeight - py);
    for (int i = 1; i <= height; ++i) {
        std::memcpy(PreviewRow(px, py + i - 1), &editor.blockBuffer[i * editor.blockRowStep],
                    std::max(width, 0));
    }
}

void BlockTool() {
    if (editor.getMode) {
        GetBlock();
        editor.getMode = false;
        RelabelBlockTool();
        WaitForReleaseFollowingPointer();
        return;
    }
    // The store and the undo copy get the frame without the paste; each movement starts again
    // from the stored frame, so the block follows the pointer in the preview.
    StoreCurrentFrame();
    HidePointer(editor.pointerX, editor.pointerY);
    ShowFrame(editor.currentFrame);
    PutBlock();
    do {
        editor.pointerX = editor.mouseX;
        editor.pointerY = editor.mouseY;
        MouseGetPosition(editor.mouseX, editor.mouseY);
        if (editor.mouseX != editor.pointerX || editor.mouseY != editor.pointerY) {
            if (editor.coordinatesOn) {
                ShowPointerCoordinates();
            }
            ShowFrame(editor.currentFrame);
            PutBlock();
        }
    } while (MouseButtons() != 0);
    editor.getMode = true;
    RelabelBlockTool();
    RedrawGrid();
    ShowPointerAtMouse();
    WaitForReleaseFollowingPointer();
}
