// Pictures brought into a given palette: every pixel becomes the entry nearest to its colour as
// the editor shows colours.
#pragma once

#include <cstdint>
#include <vector>

#include "exchange/sprite_image.h"

// The index of each colour (0xRRGGBB, or transparentColour for a fully transparent pixel): the
// palette entry at the least squared distance in 6-bit red, green and blue (8-bit values lose
// their two low bits; of an entry, its low six bits count, as the display shows it), the lowest
// such index on a tie. Fully transparent pixels become transparent.
std::vector<uint8_t> MapToPalette(const std::vector<uint32_t>& colours, const PaletteBytes& palette,
                                  uint8_t transparent);
