// The palette file's bytes on their own, for programs that convert palettes without setting the
// palette registers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "palette/palette_file.h"

enum class PaletteFileCheck { good, notPalette, cutShort };

// Takes the 768 palette bytes (red, green, blue of entries 0..255, as stored) from the bytes of
// a palette file; palette is changed only when the file is good.
PaletteFileCheck DecodePaletteFile(const uint8_t* bytes, size_t size,
                                   std::array<uint8_t, 768>& palette);

// The 773 bytes of a palette file holding the 768 palette bytes.
std::array<uint8_t, paletteFileSize> EncodePaletteFile(const std::array<uint8_t, 768>& palette);
