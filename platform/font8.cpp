#include "platform/font8.h"

#include "platform/screen.h"

void DrawChar8(uint8_t code, int x, int y, uint8_t colour) {
    const Glyph8& glyph = font8Table[code];
    for (int r = 7; r >= 0; --r) {
        for (int c = 0; c < 8; ++c) {
            if (glyph[r] & (0x80 >> c)) {
                PutPixel(x + c, y + r, colour);
            }
        }
    }
}

void DrawText8(std::string_view text, int x, int y, uint8_t colour) {
    for (size_t k = 0; k < text.size(); ++k) {
        DrawChar8(static_cast<uint8_t>(text[k]), x + 8 * static_cast<int>(k), y, colour);
    }
}
