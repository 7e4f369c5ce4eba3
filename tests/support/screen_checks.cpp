#include "tests/support/screen_checks.h"

#include "editor/editor_state.h"
#include "platform/font8.h"
#include "platform/screen.h"
#include "platform/small_font.h"

PixelSet Text8Pixels(std::string_view text, int x, int y) {
    PixelSet pixels;
    for (size_t k = 0; k < text.size(); ++k) {
        const Glyph8& glyph = font8Table[static_cast<uint8_t>(text[k])];
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (glyph[r] & (0x80 >> c)) {
                    pixels.emplace(x + 8 * static_cast<int>(k) + c, y + r);
                }
            }
        }
    }
    return pixels;
}

PixelSet LabelPixels(std::string_view text, int x, int y) {
    PixelSet pixels;
    for (size_t k = 0; k < text.size(); ++k) {
        const auto ch = static_cast<uint8_t>(text[k]);
        int glyph = -1;
        if (ch >= '0' && ch <= '9') {
            glyph = ch - '0';
        } else if (ch >= 65 && ch <= 92) {
            glyph = 10 + ch - 65;
        }
        if (glyph < 0) {
            continue;
        }
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (glyphTable[glyph * 15 + r * 3 + c]) {
                    pixels.emplace(x + 4 * static_cast<int>(k) + c, y + r);
                }
            }
        }
    }
    return pixels;
}

std::string AllHave(const PixelSet& pixels, uint8_t colour) {
    for (const auto& [x, y] : pixels) {
        const uint8_t got = screen[y * screenWidth + x];
        if (got != colour) {
            return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                   std::to_string(got) + ", not " + std::to_string(colour);
        }
    }
    return {};
}

std::string OutlineHas(int x1, int y1, int x2, int y2, uint8_t colour) {
    PixelSet pixels;
    for (int x = x1; x <= x2; ++x) {
        pixels.emplace(x, y1);
        pixels.emplace(x, y2);
    }
    for (int y = y1; y <= y2; ++y) {
        pixels.emplace(x1, y);
        pixels.emplace(x2, y);
    }
    return AllHave(pixels, colour);
}

std::string BoxHas(int x1, int y1, int x2, int y2, uint8_t colour) {
    PixelSet pixels;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            pixels.emplace(x, y);
        }
    }
    return AllHave(pixels, colour);
}

std::string GridShowsPreview() {
    for (int y = 0; y < editor.spriteHeight; ++y) {
        for (int x = 0; x < editor.spriteWidth; ++x) {
            const uint8_t want = screen[(previewY + y) * screenWidth + previewX + x];
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    const uint8_t got = screen[(5 + 3 * y + i) * screenWidth + 5 + 3 * x + j];
                    if (got != want) {
                        return "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                               ") shows " + std::to_string(got) + ", the frame holds " +
                               std::to_string(want);
                    }
                }
            }
        }
    }
    return {};
}

std::string FrameFieldShows(int n) {
    return AllHave(LabelPixels(std::to_string(n), 240, 105), 1);
}

std::string MessageLineEmpty() {
    const std::string text = BoxHas(239, 126, 288, 132, 243);
    return text.empty() ? BoxHas(292, 126, 300, 132, 243) : text;
}
