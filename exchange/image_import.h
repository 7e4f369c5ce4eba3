// PNG and GIF files made into sprite frames.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/sprite_image.h"

constexpr int importFrameLimit = 999;
constexpr int importSideLimit = 60;

struct ImportOptions {
    int cellWidth = 0; // cut each picture into cells of this size, row by row; 0: one frame each
    int cellHeight = 0;
    int count = 0; // keep the first count frames; 0: every one
};

// Reads a PNG or GIF file's bytes (told apart by their content) and makes its pictures frames:
// an indexed file keeps its indices and palette, a true-colour one gets a palette of its colours
// in order of first appearance, index 0 for full transparency when it has any. False with
// problem set when the file is not one of the two, is damaged, or does not make usable frames.
bool ImportImage(const uint8_t* bytes, size_t size, const ImportOptions& options,
                 SpriteImage& image, std::string& problem);
