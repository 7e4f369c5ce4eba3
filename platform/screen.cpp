#include "platform/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/shapes.h"

std::array<uint8_t, screenSize> screen{};
std::array<PaletteEntry, 256> shadowPalette{};
uint32_t paletteVersion = 0;

// An arrow pointing up and to the left: dark outline, lighter fill.
const std::array<std::array<uint8_t, pointerSize>, pointerSize> pointerShape = {{
    {243, 243, 243, 243, 243, 243, 0},
    {243, 244, 244, 244, 243, 0, 0},
    {243, 244, 244, 243, 0, 0, 0},
    {243, 244, 243, 244, 243, 0, 0},
    {243, 243, 0, 243, 244, 243, 0},
    {243, 0, 0, 0, 243, 244, 243},
    {0, 0, 0, 0, 0, 243, 0},
}};

std::array<std::array<uint8_t, pointerSize>, pointerSize> pointerSaveUnder{};

namespace {

bool OnScreen(int x, int y) {
    return static_cast<unsigned>(x) < screenWidth && static_cast<unsigned>(y) < screenHeight;
}

} // namespace

void SetVideoMode(uint8_t mode) {
    BackendSetGraphicsMode(mode == graphicsMode);
}

void ClearScreen(uint8_t colour) {
    screen.fill(colour);
}

void PutPixel(int x, int y, uint8_t colour) {
    if (OnScreen(x, y)) {
        screen[y * screenWidth + x] = colour;
    }
}

uint8_t GetPixel(int x, int y) {
    // Callers stay on the screen; a stray position reads as colour 0 rather than outside memory.
    return OnScreen(x, y) ? screen[y * screenWidth + x] : 0;
}

void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour) {
    TraceLine(x1, y1, x2, y2, [colour](int x, int y) { PutPixel(x, y, colour); });
}

void DrawFrameBox(int x1, int y1, int x2, int y2, uint8_t colour) {
    TraceBox(x1, y1, x2, y2, [colour](int x, int y) { PutPixel(x, y, colour); });
}

void FillBox(int x1, int y1, int x2, int y2, uint8_t colour) {
    // Corners in any order. Callers stay on the screen; the clip only keeps a stray call from
    // writing outside the screen bytes.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), screenWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), screenHeight - 1);
    if (left > right) {
        return;
    }
    for (int y = top; y <= bottom; ++y) {
        std::memset(&screen[y * screenWidth + left], colour, right - left + 1);
    }
}

void DrawCircle(int cx, int cy, int32_t r, uint8_t colour) {
    TraceCircle(cx, cy, r, [colour](int64_t x, int64_t y) {
        if (x >= 0 && x < screenWidth && y >= 0 && y < screenHeight) {
            PutPixel(static_cast<int>(x), static_cast<int>(y), colour);
        }
    });
}

void FillCircle(int cx, int cy, int32_t r, uint8_t colour) {
    TraceDiscSpans(r, [&](int64_t rowOffset, int64_t halfWidth, bool lower) {
        const int64_t row = cy + rowOffset;
        if ((lower && row >= screenHeight) || (!lower && row < 0)) {
            return;
        }
        const int64_t right = std::min<int64_t>(cx + halfWidth, screenWidth - 1);
        const int64_t left = std::max<int64_t>(cx - halfWidth, -1);
        if (row < 0 || row >= screenHeight || right < left) {
            return;
        }
        DrawLine(static_cast<int>(right), static_cast<int>(row), static_cast<int>(left),
                 static_cast<int>(row), colour);
    });
}

void ShowPointer(int x, int y) {
    // The part of the 7x7 area beyond the screen's edges is neither saved nor drawn.
    for (int i = 0; i < pointerSize; ++i) {
        for (int j = 0; j < pointerSize; ++j) {
            if (OnScreen(x + j, y + i)) {
                pointerSaveUnder[i][j] = screen[(y + i) * screenWidth + x + j];
            }
        }
    }
    for (int i = 0; i < pointerSize; ++i) {
        for (int j = 0; j < pointerSize; ++j) {
            if (pointerShape[i][j] != 0 && OnScreen(x + j, y + i)) {
                screen[(y + i) * screenWidth + x + j] = pointerShape[i][j];
            }
        }
    }
}

void HidePointer(int x, int y) {
    for (int i = 0; i < pointerSize; ++i) {
        for (int j = 0; j < pointerSize; ++j) {
            if (OnScreen(x + j, y + i)) {
                screen[(y + i) * screenWidth + x + j] = pointerSaveUnder[i][j];
            }
        }
    }
}

void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    shadowPalette[index] = {red, green, blue};
    ++paletteVersion;
}

PaletteEntry GetPaletteEntry(uint8_t index) {
    return shadowPalette[index];
}
