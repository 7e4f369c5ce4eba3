// PNG and GIF files written for the tests with libpng and giflib directly, apart from pwtool's
// own writers.
#pragma once

#include <cstdint>
#include <vector>

// A PNG of 8-bit red, green, blue and alpha (0xRRGGBBAA per pixel); without alpha when
// withAlpha is false (the alpha bytes are then ignored).
std::vector<uint8_t> TrueColourPng(int width, int height, const std::vector<uint32_t>& rgba,
                                   bool withAlpha);

// An indexed PNG whose palette has colours.size() entries (0xRRGGBB); libpng packs the indices
// into 1, 2, 4 or 8 bits depending on that number.
std::vector<uint8_t> IndexedPng(int width, int height, const std::vector<uint8_t>& indices,
                                const std::vector<uint32_t>& colours);

// The same pictures interlaced (Adam7), written with libpng's own writer: indices into colours
// (8 bits each), or 0xRRGGBBAA pixels.
std::vector<uint8_t> InterlacedIndexedPng(int width, int height,
                                          const std::vector<uint8_t>& indices,
                                          const std::vector<uint32_t>& colours);
std::vector<uint8_t> InterlacedTrueColourPng(int width, int height,
                                             const std::vector<uint32_t>& rgba);

struct GifImagePart {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;      // width * height indices, row by row
    std::vector<uint32_t> localTable; // 0xRRGGBB entries; empty: the global table
    int disposal = 0;                 // what happens to it after it is shown
    int transparent = -1;             // its transparent index, or -1
    bool interlaced = false;
};

// An image of the global table, shown and left in place.
GifImagePart Part(int left, int top, int width, int height, std::vector<uint8_t> pixels);

// A GIF of a screen of the given size with the global table (none when empty) and images.
std::vector<uint8_t> BuildGif(int width, int height, const std::vector<uint32_t>& globalTable,
                              const std::vector<GifImagePart>& images);
