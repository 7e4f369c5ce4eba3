// The indexed 320x200 screen, its palette and the drawing primitives every part of the editor uses.
#pragma once

#include <array>
#include <cstdint>

constexpr int screenWidth = 320;
constexpr int screenHeight = 200;
constexpr int screenSize = screenWidth * screenHeight;

// The screen: one palette index per pixel, row-major; pixel (x, y) is byte y * 320 + x.
// Writing a byte changes the picture; the backend shows it from inside the next poll or wait.
extern std::array<uint8_t, screenSize> screen;

struct PaletteEntry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    bool operator==(const PaletteEntry&) const = default;
};

// A palette value as the window shows it, 0..255: its low 6 bits (all a register keeps) with the
// top two repeated below them, so that 0 stays 0 and 63 becomes 255.
inline uint8_t WidenColour(uint8_t value) {
    value &= 63;
    return static_cast<uint8_t>(value << 2 | value >> 4);
}

// What was last written to each palette register, exactly as passed (values above 63 included).
extern std::array<PaletteEntry, 256> shadowPalette;

// Counts palette writes, so the backend sends the palette only when it changed.
extern uint32_t paletteVersion;

constexpr int pointerSize = 7;
// The 7x7 pointer picture, 0 transparent; the hot spot is the top-left cell.
extern const std::array<std::array<uint8_t, pointerSize>, pointerSize> pointerShape;
// The screen bytes under the drawn pointer; they belong to the position of the last ShowPointer.
extern std::array<std::array<uint8_t, pointerSize>, pointerSize> pointerSaveUnder;

constexpr uint8_t graphicsMode = 0x13;
constexpr uint8_t textMode = 0x03;

// Mode 13h shows the screen (the window appears); mode 3 leaves the graphics screen.
void SetVideoMode(uint8_t mode);
void ClearScreen(uint8_t colour);

void PutPixel(int x, int y, uint8_t colour);
uint8_t GetPixel(int x, int y);
void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour);
void DrawFrameBox(int x1, int y1, int x2, int y2, uint8_t colour);
void FillBox(int x1, int y1, int x2, int y2, uint8_t colour);
void DrawCircle(int cx, int cy, int32_t r, uint8_t colour);
void FillCircle(int cx, int cy, int32_t r, uint8_t colour);

void ShowPointer(int x, int y);
void HidePointer(int x, int y);

void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
PaletteEntry GetPaletteEntry(uint8_t index);
