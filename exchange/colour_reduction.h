// Frames of more colours than wanted reduced with libimagequant: one palette chosen over every
// frame together, so that it serves the whole animation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/sprite_image.h"

struct ReductionRequest {
    int width = 0; // of each frame
    int height = 0;
    int maxColours = 256; // in all, the transparent index among them when there is one
    int transparent = 0;  // the index of fully transparent pixels, which no other colour takes
    bool dither = false;
};

// Reduces frames (one after another, width * height colours each: 0xRRGGBB, or transparentColour)
// to indices into a palette of at most maxColours entries, 6-bit as the editor keeps them. The
// colours take the indices from 0 up, passing over the transparent index when any pixel is fully
// transparent; the rest of the palette is (0, 0, 0). False with problem set when the library
// fails.
bool ReduceColours(const std::vector<uint32_t>& frames, const ReductionRequest& request,
                   std::vector<uint8_t>& indices, PaletteBytes& palette, std::string& problem);
