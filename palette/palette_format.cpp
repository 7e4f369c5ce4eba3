#include "palette/palette_format.h"

#include <algorithm>
#include <cstring>

PaletteFileCheck DecodePaletteFile(const uint8_t* bytes, size_t size, PaletteBytes& palette) {
    if (size < 4 || std::memcmp(bytes, "*PAL", 4) != 0) {
        return PaletteFileCheck::notPalette;
    }
    if (size < paletteBytesNeeded) {
        return PaletteFileCheck::cutShort;
    }
    std::copy(bytes + 4, bytes + 4 + palette.size(), palette.begin());
    return PaletteFileCheck::good;
}

std::array<uint8_t, paletteFileSize> EncodePaletteFile(const PaletteBytes& palette) {
    std::array<uint8_t, paletteFileSize> bytes{'*', 'P', 'A', 'L'};
    std::copy(palette.begin(), palette.end(), bytes.begin() + 4);
    bytes[paletteFileSize - 1] = '*';
    return bytes;
}
