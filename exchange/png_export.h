// Indexed PNG pictures of sprite frames, one frame or a sheet of them, written with libpng.
#pragma once

#include <string>

#include "exchange/sprite_image.h"
#include "platform/files.h"

struct PngExportOptions {
    int first = 0;        // the first frame, counted from 0
    int count = 1;        // how many frames the picture holds
    int columns = 0;      // cells in a row of the sheet; 0: all in one row, up to 16
    int scale = 1;        // every pixel becomes scale x scale pixels
    int transparent = -1; // the palette index that is fully transparent, or -1 for none
};

// The largest side libpng writes.
constexpr int pngSideLimit = 1000000;

struct SheetLayout {
    int columns = 0;
    int rows = 0;
};

// Cells laid out row by row: the columns asked for, else all in one row up to 16.
SheetLayout LayOutSheet(int count, int columns);

// Writes one picture of colour type 3 with the 256 palette entries: the frames in cells of the
// frame size times the scale, row by row; cells without a frame hold index 0. False with problem
// set when it could not be written.
bool WritePngSheet(OutputFile& file, const SpriteImage& image, const PngExportOptions& options,
                   std::string& problem);
