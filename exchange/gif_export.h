// Animated GIFs from sprite frames, written with giflib.
#pragma once

#include <string>

#include "exchange/sprite_image.h"
#include "platform/files.h"

struct GifExportOptions {
    int first = 0;        // the first frame written, counted from 0
    int count = 0;        // how many frames follow it
    int delay = 15;       // hundredths of a second each frame shows
    int scale = 1;        // every pixel becomes scale x scale pixels
    int transparent = -1; // the palette index that shows as transparent, or -1 for none
};

// The largest side a GIF can have.
constexpr int gifSideLimit = 65535;

// Writes an animated GIF that loops forever: the 256 palette entries as its colour table and one
// image per frame. Each image after the first holds only the rectangle that changed where that
// takes fewer bytes. False with problem set when it could not be written.
bool WriteAnimatedGif(OutputFile& file, const SpriteImage& image, const GifExportOptions& options,
                      std::string& problem);
