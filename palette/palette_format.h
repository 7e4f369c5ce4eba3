// The palette file's bytes on their own, apart from the palette registers: the editor's palette
// files and pwtool's conversions read and write them here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t paletteFileSize = 773;
constexpr size_t paletteBytesNeeded = 772; // the end mark is never read

// The 768 palette bytes: red, green, blue of entries 0..255, 6-bit values as the files store them.
using PaletteBytes = std::array<uint8_t, 768>;

// The three bytes of entry index.
inline void SetEntryBytes(PaletteBytes& palette, int index, uint8_t red, uint8_t green,
                          uint8_t blue) {
    palette[3 * index] = red;
    palette[3 * index + 1] = green;
    palette[3 * index + 2] = blue;
}

enum class PaletteFileCheck { good, notPalette, cutShort };

// Takes the 768 palette bytes (red, green, blue of entries 0..255, as stored) from the bytes of
// a palette file; palette is changed only when the file is good.
PaletteFileCheck DecodePaletteFile(const uint8_t* bytes, size_t size, PaletteBytes& palette);

// The 773 bytes of a palette file holding the 768 palette bytes.
std::array<uint8_t, paletteFileSize> EncodePaletteFile(const PaletteBytes& palette);
