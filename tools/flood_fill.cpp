#include "tools/flood_fill.h"

#include <utility>
#include <vector>

#include "editor/editor_state.h"
#include "editor/pointer_tracking.h"
#include "editor/views.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace {

uint8_t& FramePixel(int x, int y) {
    return screen[(previewY + y) * screenWidth + previewX + x];
}

} // namespace

void FloodFill(uint8_t x, uint8_t y) {
    const int width = editor.spriteWidth;
    const int height = editor.spriteHeight;
    if (x >= width || y >= height) {
        return;
    }
    const uint8_t target = FramePixel(x, y);
    const auto fill = static_cast<uint8_t>(editor.currentColor);
    if (target == fill) {
        return;
    }
    // Each seed is the first pixel of a run of the target colour next to a painted span; a seed
    // painted over before its turn is passed by.
    std::vector<std::pair<uint8_t, uint8_t>> seeds;
    seeds.reserve(static_cast<size_t>(width * 2));
    seeds.emplace_back(x, y);
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (FramePixel(sx, sy) != target) {
            continue;
        }
        int left = sx;
        while (left > 0 && FramePixel(left - 1, sy) == target) {
            --left;
        }
        int right = sx;
        while (right < width - 1 && FramePixel(right + 1, sy) == target) {
            ++right;
        }
        for (int i = left; i <= right; ++i) {
            FramePixel(i, sy) = fill;
        }
        for (const int row : {sy - 1, sy + 1}) {
            if (row < 0 || row >= height) {
                continue;
            }
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool open = FramePixel(i, row) == target;
                if (open && !inRun) {
                    seeds.emplace_back(static_cast<uint8_t>(i), static_cast<uint8_t>(row));
                }
                inRun = open;
            }
        }
    }
}

void FillTool() {
    HidePointer(editor.pointerX, editor.pointerY);
    PointerToCell();
    if (FramePixel(editor.cellX, editor.cellY) != static_cast<uint8_t>(editor.currentColor)) {
        FloodFill(editor.cellX, editor.cellY);
        RedrawGrid();
    }
    ShowPointerAtMouse();
    // One press, one fill: while the button stays down the main loop would take a new undo copy
    // of the filled frame on every pass, and UNDO LAST could no longer take the fill back.
    while (MouseButtons() != 0) {
        TrackPointer();
    }
}
