// The palette registers as the 768 bytes that sprite and palette files hold: red, green and blue
// of entries 0..255. It belongs to the floor: loading and saving either kind of file goes through
// here.
#pragma once

#include <array>
#include <cstdint>

// Sets palette entries 0..255 from the 768 palette bytes.
void ApplyFilePalette(const std::array<uint8_t, 768>& palette);
// Palette entries 0..255 as the 768 palette bytes, as they are now.
std::array<uint8_t, 768> FilePaletteBytes();
