// PNG and GIF files made into sprite frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "exchange/picture_layout.h"
#include "exchange/sprite_image.h"

struct ImportOptions {
    ImportOptions() = default;
    // Cells and a count only, the commonest choice.
    ImportOptions(int cellWidth, int cellHeight, int count) : count(count) {
        cut.cellWidth = cellWidth;
        cut.cellHeight = cellHeight;
    }

    FrameCut cut;  // the crop, the cells and the fitting; by default each picture is one frame
    int count = 0; // keep the first count frames; 0: every one
    // The colours: the palette to map every pixel to its nearest colour of, or else at most this
    // many colours (2..256; 0: the picture's own, at most 256), dithered when reduced if asked.
    std::optional<PaletteBytes> palette;
    int colours = 0;
    bool dither = false;
    int transparent = 0; // the index of fully transparent pixels with a palette or colours
};

// Reads a PNG or GIF file's bytes (told apart by their content) and makes its pictures frames:
// each picture cropped, cut into cells and the cells fitted to 60x60 as the options ask. An
// indexed file keeps its indices and palette, a true-colour one gets a palette of its colours in
// order of first appearance, index 0 for full transparency when it has any; with a palette or a
// number of colours, every picture is taken as its colours and mapped or reduced. False with
// problem set when the file is not one of the two, is damaged, or does not make usable frames.
bool ImportImage(const uint8_t* bytes, size_t size, const ImportOptions& options,
                 SpriteImage& image, std::string& problem);
