// The 8x8 character set: text for the title, the rocker signs and a few dialog titles.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// One glyph per character code, 8 bytes from the top row down; bit 7 is the leftmost pixel.
// Codes 32..126 are drawn; every other code is blank.
using Glyph8 = std::array<uint8_t, 8>;
extern const std::array<Glyph8, 256> font8Table;

// Draws only the set pixels of one character with its top-left corner at (x, y).
void DrawChar8(uint8_t code, int x, int y, uint8_t colour);

// Draws the characters of text at x, x + 8, x + 16, ...; the background shows through.
void DrawText8(std::string_view text, int x, int y, uint8_t colour);
