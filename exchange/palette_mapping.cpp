#include "exchange/palette_mapping.h"

#include "exchange/decoded_pictures.h"

namespace {

// A colour narrowed to 6 bits as the editor holds it, as 18 bits: red, green, blue.
uint32_t SixBitKey(uint32_t colour) {
    const uint32_t red = NarrowColour(static_cast<uint8_t>(colour >> 16));
    const uint32_t green = NarrowColour(static_cast<uint8_t>(colour >> 8));
    const uint32_t blue = NarrowColour(static_cast<uint8_t>(colour));
    return red << 12 | green << 6 | blue;
}

uint8_t Nearest(uint32_t key, const PaletteBytes& palette) {
    const int red = static_cast<int>(key >> 12);
    const int green = static_cast<int>(key >> 6 & 63);
    const int blue = static_cast<int>(key & 63);
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = (palette[3 * i] & 63) - red;
        const int dg = (palette[3 * i + 1] & 63) - green;
        const int db = (palette[3 * i + 2] & 63) - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<uint8_t>(best);
}

} // namespace

std::vector<uint8_t> MapToPalette(const std::vector<uint32_t>& colours, const PaletteBytes& palette,
                                  uint8_t transparent) {
    // Each 6-bit colour is looked up once: pictures of many pixels hold far fewer colours.
    constexpr int16_t unknown = -1;
    std::vector<int16_t> nearest(size_t{1} << 18, unknown);
    std::vector<uint8_t> indices(colours.size());
    for (size_t p = 0; p < colours.size(); ++p) {
        if (colours[p] == transparentColour) {
            indices[p] = transparent;
            continue;
        }
        int16_t& known = nearest[SixBitKey(colours[p])];
        if (known == unknown) {
            known = Nearest(SixBitKey(colours[p]), palette);
        }
        indices[p] = static_cast<uint8_t>(known);
    }
    return indices;
}
