// The palette registers as the 768 bytes that sprite and palette files hold: red, green and blue
// of entries 0..255. It belongs to the floor: loading and saving either kind of file goes through
// here.
#pragma once

#include "palette/palette_format.h"

// Sets palette entries 0..255 from the 768 palette bytes.
void ApplyFilePalette(const PaletteBytes& palette);
// Palette entries 0..255 as the 768 palette bytes, as they are now.
PaletteBytes FilePaletteBytes();
