// The 3x5 font of labels, menu items, number fields and messages: digits and capitals only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

constexpr int glyphColumns = 3;
constexpr int glyphRows = 5;
constexpr int glyphCells = glyphColumns * glyphRows;
constexpr int glyphCount = 38;
// A character takes 4 pixels across: 3 for the glyph and a gap of 1.
constexpr int smallCharPitch = 4;

// Glyphs 0..9 are the digits, 10..37 the codes 65..92 (A..Z, then '[' and '\').
// Cell (row r, column c) of glyph g is byte g * 15 + r * 3 + c; 1 is a set pixel.
extern const std::array<uint8_t, glyphCount * glyphCells> glyphTable;

void DrawDigit(int x, int y, uint8_t digit, uint8_t colour);
// The decimal form of value, the k-th character at x + 4 * (k - 1); a minus sign takes its cell
// but draws nothing.
void DrawNumber(int x, int y, int16_t value, uint8_t colour);
// Capitals, '[', '\' and digits are drawn; every other character leaves its cell empty.
void DrawLabel(int x, int y, std::string_view text, uint8_t colour);
// A label with its shadow: first one pixel right of and below (x, y) in the shadow colour, then
// at (x, y) in the text colour.
void DrawShadowedLabel(int x, int y, std::string_view text, uint8_t colour, uint8_t shadow);
