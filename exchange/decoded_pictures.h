// What the PNG and GIF readers hand on: the kept pixels of an image file's pictures, as indices
// into a colour table or as colours, before they are cut into frames.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/picture_layout.h"

// A true-colour pixel that is fully transparent; others are 0xRRGGBB.
constexpr uint32_t transparentColour = 0xFF000000u;

struct DecodedPictures {
    // Which pixels of each picture are kept: layout.across.Length() x layout.down.Length() of
    // them, row by row.
    PictureLayout layout;
    bool indexed = true;
    std::array<uint8_t, 768> colourTable{};     // 8-bit entries of an indexed file; missing ones 0
    std::vector<std::vector<uint8_t>> indices;  // indexed: each picture's kept pixels as indices
    std::vector<std::vector<uint32_t>> colours; // true colour: each picture's kept pixels
    int pictureCount = 0; // pictures in the file; only the first ones wanted are kept
};

bool DecodePng(const uint8_t* bytes, size_t size, const PictureRules& rules,
               DecodedPictures& pictures, std::string& problem);
bool DecodeGif(const uint8_t* bytes, size_t size, const PictureRules& rules,
               DecodedPictures& pictures, std::string& problem);
