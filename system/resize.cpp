#include "system/resize.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "editor/frame_store.h"
#include "editor/grid_band.h"
#include "editor/main_screen.h"
#include "editor/pointer_tracking.h"
#include "editor/prompts.h"
#include "editor/screen_regions.h"
#include "editor/views.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/small_font.h"

namespace {

// The whole 60x60 grid area answers during SIZE, whatever the sprite size.
constexpr ScreenRect sizeGridArea{5, 185, 5, 185};
// The selection is marked in this interface colour.
constexpr int16_t sizeMarkColour = 240;
constexpr int lastCanvasCell = maxSpriteSide - 1;

// The grid cell under a pointer coordinate, kept within the 60x60 grid rather than the sprite.
uint8_t SizeCell(int coordinate) {
    return CellWithin(coordinate, lastCanvasCell);
}

bool AnySelected(const CellRect& rect) {
    return rect.left != 0 || rect.right != 0 || rect.top != 0 || rect.bottom != 0;
}

// One side of the rectangle grows by a cell: forward while the canvas has room, else backward.
void Grow(uint8_t& low, uint8_t& high) {
    if (high < lastCanvasCell) {
        ++high;
    } else if (low > 0) {
        --low;
    }
}

int Width(const CellRect& rect) {
    return rect.right - rect.left + 1;
}

int Height(const CellRect& rect) {
    return rect.bottom - rect.top + 1;
}

// Frame n's slot in a layout of frames of the given size.
uint8_t* SlotOf(int n, int frameSize) {
    const int perBlock = blockSize / frameSize;
    return editor.frameBlocks[(n - 1) / perBlock] + (n - 1) % perBlock * frameSize;
}

// Sets the geometry for frames of width by height and recomputes the highest frame; frame 1
// becomes current. The maximum from the settings file no longer applies.
void SetGeometry(int width, int height) {
    editor.spriteWidth = static_cast<uint8_t>(width);
    editor.spriteHeight = static_cast<uint8_t>(height);
    editor.frameSize = static_cast<uint16_t>(width * height);
    editor.maxFrames = StoreCapacity();
    editor.currentFrame = 1;
}

} // namespace

CellRect OrderedRect(CellRect rect) {
    if (rect.right < rect.left) {
        std::swap(rect.left, rect.right);
    }
    if (rect.bottom < rect.top) {
        std::swap(rect.top, rect.bottom);
    }
    return rect;
}

void NewSizeCommand() {
    StoreCurrentFrame();
    editor.sizeRect = {};
    const int16_t userColour = editor.currentColor;
    editor.currentColor = sizeMarkColour;
    ShowQuestion("NEW SIZE");
    WaitForButtonRelease();
    ShowPointerAtMouse();
    for (bool done = false; !done;) {
        TrackPointer();
        if (MouseButtons() != 0) {
            if (sizeGridArea.Contains(editor.mouseX, editor.mouseY)) {
                editor.sizeRect = SelectSizeRectangle();
            }
            // Also where a drag from the grid ended: releasing on OK ends SIZE at once.
            done = messageOkRegion.Contains(editor.mouseX, editor.mouseY);
        }
    }
    HidePointer(editor.pointerX, editor.pointerY);
    ClearMessageLine();
    editor.currentColor = userColour;
    editor.sizeRect = OrderedRect(editor.sizeRect);
    // The top-left cell alone cannot be told from no selection at all.
    if (AnySelected(editor.sizeRect)) {
        ApplyNewSize(editor.sizeRect);
    }
    RedrawGrid();
}

CellRect SelectSizeRectangle() {
    // An earlier selection's outline goes.
    FillBox(5, 5, 185, 185, 243);
    ShowFrame(editor.currentFrame);
    RedrawGrid();
    ShowPointerAtMouse();

    const uint8_t anchorX = SizeCell(editor.mouseX);
    const uint8_t anchorY = SizeCell(editor.mouseY);
    uint8_t cellX = anchorX;
    uint8_t cellY = anchorY;
    HidePointer(editor.pointerX, editor.pointerY);
    DrawGridBox(anchorX, anchorY, cellX, cellY, bandDrawCode());
    editor.pointerX = editor.mouseX;
    editor.pointerY = editor.mouseY;
    // The drag follows the left button alone; any other press marks the one cell.
    while (MouseButtons() == leftButton) {
        MouseGetPosition(editor.mouseX, editor.mouseY);
        if (editor.mouseX == editor.pointerX && editor.mouseY == editor.pointerY) {
            continue;
        }
        DrawGridBox(anchorX, anchorY, cellX, cellY, bandEraseCode());
        cellX = SizeCell(editor.mouseX);
        cellY = SizeCell(editor.mouseY);
        DrawGridBox(anchorX, anchorY, cellX, cellY, bandDrawCode());
        editor.pointerX = editor.mouseX;
        editor.pointerY = editor.mouseY;
    }
    DrawGridBox(anchorX, anchorY, cellX, cellY, static_cast<uint16_t>(editor.currentColor));
    ShowPointerAtMouse();
    editor.cellX = cellX;
    editor.cellY = cellY;
    return {anchorX, cellX, anchorY, cellY};
}

bool YesNoPrompt(std::string_view title) {
    FillBox(80, 80, 240, 100, 243);
    DrawFrameBox(80, 80, 240, 100, 245);
    DrawFrameBox(79, 79, 241, 101, 247);
    DrawFrameBox(78, 78, 242, 102, 0);
    DrawLabel(162 - 2 * static_cast<int>(title.size()), 83, title, 246);
    DrawLine(80, 90, 240, 90, 245);
    DrawLine(160, 90, 160, 100, 245);
    DrawLabel(120, 93, "YES", 246);
    DrawLabel(200, 93, "NO", 246);
    WaitForButtonRelease();
    ShowPointerAtMouse();
    bool yes = false;
    for (bool answered = false; !answered;) {
        TrackPointer();
        if (MouseButtons() != 0 && editor.mouseX > 80 && editor.mouseX < 240 &&
            editor.mouseY > 90 && editor.mouseY <= 100) {
            yes = editor.mouseX <= 160;
            answered = true;
        }
    }
    HidePointer(editor.pointerX, editor.pointerY);
    return yes;
}

void ApplyNewSize(CellRect rect) {
    rect = OrderedRect(rect);
    if (YesNoPrompt("CONVERT OLD SPRITES")) {
        ConvertFrames(rect);
    } else {
        // Taken as marked, without enlargement: down to 1x1.
        SetGeometry(Width(rect), Height(rect));
        ClearFrameStore();
    }
    FinishResize();
    // YES and NO lie over the grid: the answering press must not draw in the new frame.
    WaitForButtonRelease();
}

CellRect EnlargeSmallRect(CellRect rect) {
    // The 60x60 canvas holds far more than minFrameArea pixels, so the growth always ends.
    while (Width(rect) * Height(rect) <= minFrameArea) {
        Grow(rect.left, rect.right);
        if (Width(rect) * Height(rect) <= minFrameArea) {
            Grow(rect.top, rect.bottom);
        }
    }
    return rect;
}

void ConvertFrames(const CellRect& rect) {
    const int oldWidth = editor.spriteWidth;
    const int oldHeight = editor.spriteHeight;
    const int oldFrameSize = editor.frameSize;
    const CellRect area = EnlargeSmallRect(rect);
    const int width = Width(area);
    const int height = Height(area);
    const int frameSize = width * height;
    const int last = std::min<int>(editor.maxFrames, StoreCapacityFor(frameSize));

    // The old frame's columns that the new frame takes, and how many of its rows; the rest is 0.
    const int copyWidth = std::clamp(oldWidth - area.left, 0, width);
    const int copyHeight = std::clamp(oldHeight - area.top, 0, height);
    std::array<uint8_t, maxSpriteSide * maxSpriteSide> converted{};
    auto convert = [&](int n) {
        std::memcpy(editor.workBuffer.data(), SlotOf(n, oldFrameSize), oldFrameSize);
        std::fill_n(converted.begin(), frameSize, 0);
        for (int y = 0; y < copyHeight; ++y) {
            std::memcpy(converted.data() + y * width,
                        editor.workBuffer.data() + (area.top + y) * oldWidth + area.left,
                        copyWidth);
        }
        // Bytes that already hold what they should are left untouched, so converting empty
        // frames writes nothing and their memory stays free.
        WriteWhereDifferent(SlotOf(n, frameSize), converted.data(), frameSize);
    };
    // The frames move within the same blocks: toward the blocks' starts when they shrink, toward
    // their ends when they grow. Taken in that order, no frame is written over before it moved.
    if (frameSize <= oldFrameSize) {
        for (int n = 1; n <= last; ++n) {
            convert(n);
        }
    } else {
        for (int n = last; n >= 1; --n) {
            convert(n);
        }
    }
    SetGeometry(width, height);
    // Whatever the new frames do not cover is 0, as after ClearFrameStore.
    ClearStoreAfter(static_cast<uint16_t>(last));
}

void FinishResize() {
    DrawMainScreen();
    ShowFrame(1);
    editor.currentMenu = 0;
    for (std::string& text : editor.menuTexts) {
        text = std::string(10, ' ');
    }
}
