// The palette file's bytes on their own, apart from the palette registers: the editor's palette
// files and pwtool's conversions read and write them here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t paletteFileSize = 773;
constexpr size_t paletteBytesNeeded = 772; // the end mark is never read

enum class PaletteFileCheck { good, notPalette, cutShort };

// Takes the 768 palette bytes (red, green, blue of entries 0..255, as stored) from the bytes of
// a palette file; palette is changed only when the file is good.
PaletteFileCheck DecodePaletteFile(const uint8_t* bytes, size_t size,
                                   std::array<uint8_t, 768>& palette);

// The 773 bytes of a palette file holding the 768 palette bytes.
std::array<uint8_t, paletteFileSize> EncodePaletteFile(const std::array<uint8_t, 768>& palette);
