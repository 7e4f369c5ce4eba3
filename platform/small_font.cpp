#include "platform/small_font.h"

#include <string>

#include "platform/screen.h"

namespace {

// Five rows of three cells per glyph, 'X' set.
constexpr std::array<std::array<const char*, glyphRows>, glyphCount> glyphArt = {{
    {"XXX", "X.X", "X.X", "X.X", "XXX"}, // 0
    {".X.", "XX.", ".X.", ".X.", ".X."}, // 1
    {"XXX", "..X", "XXX", "X..", "XXX"}, // 2
    {"XXX", "..X", ".XX", "..X", "XXX"}, // 3
    {"X..", "X.X", "XXX", "..X", "..X"}, // 4
    {"XXX", "X..", "XXX", "..X", "XXX"}, // 5
    {"XXX", "X..", "XXX", "X.X", "XXX"}, // 6
    {"XXX", "..X", "..X", "..X", "..X"}, // 7
    {"XXX", "X.X", "XXX", "X.X", "XXX"}, // 8
    {"XXX", "X.X", "XXX", "..X", "XXX"}, // 9
    {"XXX", "X.X", "XXX", "X.X", "X.X"}, // A
    {"XX.", "X.X", "XX.", "X.X", "XX."}, // B
    {".XX", "X..", "X..", "X..", ".XX"}, // C
    {"XX.", "X.X", "X.X", "X.X", "XX."}, // D
    {"XXX", "X..", "XX.", "X..", "XXX"}, // E
    {"XXX", "X..", "XX.", "X..", "X.."}, // F
    {".XX", "X..", "XXX", "X.X", ".XX"}, // G
    {"X.X", "X.X", "XXX", "X.X", "X.X"}, // H
    {".X.", ".X.", ".X.", ".X.", ".X."}, // I
    {"XXX", "..X", "..X", "X.X", ".X."}, // J
    {"X.X", "X.X", "XX.", "X.X", "X.X"}, // K
    {"X..", "X..", "X..", "X..", "XXX"}, // L
    {"X.X", "XXX", "X.X", "X.X", "X.X"}, // M
    {"X.X", "XXX", "XXX", "XXX", "X.X"}, // N
    {".X.", "X.X", "X.X", "X.X", ".X."}, // O
    {"XX.", "X.X", "XX.", "X..", "X.."}, // P
    {".X.", "X.X", "X.X", "XX.", ".XX"}, // Q
    {"XX.", "X.X", "XX.", "X.X", "X.X"}, // R
    {".XX", "X..", ".X.", "..X", "XX."}, // S
    {"XXX", ".X.", ".X.", ".X.", ".X."}, // T
    {"X.X", "X.X", "X.X", "X.X", "XXX"}, // U
    {"X.X", "X.X", "X.X", "X.X", ".X."}, // V
    {"X.X", "X.X", "X.X", "XXX", "X.X"}, // W
    {"X.X", "X.X", ".X.", "X.X", "X.X"}, // X
    {"X.X", "X.X", "XXX", ".X.", ".X."}, // Y
    {"XXX", "..X", ".X.", "X..", "XXX"}, // Z
    {"XXX", "..X", ".X.", "X..", "XXX"}, // [ draws as Z
    {"X..", "X..", ".X.", "..X", "..X"}, // backslash
}};

constexpr std::array<uint8_t, glyphCount * glyphCells> BuildGlyphTable() {
    std::array<uint8_t, glyphCount * glyphCells> table{};
    for (int g = 0; g < glyphCount; ++g) {
        for (int r = 0; r < glyphRows; ++r) {
            for (int c = 0; c < glyphColumns; ++c) {
                table[g * glyphCells + r * glyphColumns + c] = glyphArt[g][r][c] == 'X' ? 1 : 0;
            }
        }
    }
    return table;
}

void DrawGlyph(int x, int y, int glyph, uint8_t colour) {
    for (int c = 0; c < glyphColumns; ++c) {
        for (int r = 0; r < glyphRows; ++r) {
            if (glyphTable[glyph * glyphCells + r * glyphColumns + c] != 0) {
                PutPixel(x + c, y + r, colour);
            }
        }
    }
}

} // namespace

const std::array<uint8_t, glyphCount* glyphCells> glyphTable = BuildGlyphTable();

void DrawDigit(int x, int y, uint8_t digit, uint8_t colour) {
    if (digit <= 9) {
        DrawGlyph(x, y, digit, colour);
    }
}

void DrawNumber(int x, int y, int16_t value, uint8_t colour) {
    const std::string text = std::to_string(value);
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] >= '0' && text[k] <= '9') {
            DrawDigit(x + smallCharPitch * static_cast<int>(k), y,
                      static_cast<uint8_t>(text[k] - '0'), colour);
        }
    }
}

void DrawLabel(int x, int y, std::string_view text, uint8_t colour) {
    for (size_t k = 0; k < text.size(); ++k) {
        const auto ch = static_cast<uint8_t>(text[k]);
        const int cellX = x + smallCharPitch * static_cast<int>(k);
        if (ch >= 65 && ch <= 92) {
            DrawGlyph(cellX, y, 10 + (ch - 65), colour);
        } else if (ch >= '0' && ch <= '9') {
            DrawDigit(cellX, y, static_cast<uint8_t>(ch - '0'), colour);
        }
    }
}

void DrawShadowedLabel(int x, int y, std::string_view text, uint8_t colour, uint8_t shadow) {
    DrawLabel(x + 1, y + 1, text, shadow);
    DrawLabel(x, y, text, colour);
}
