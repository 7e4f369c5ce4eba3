// What the PNG and GIF readers hand on: the pictures of an image file, as indices into a colour
// table or as colours, before they are cut into frames.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A true-colour pixel that is fully transparent; others are 0xRRGGBB.
constexpr uint32_t transparentColour = 0xFF000000u;

struct DecodedPictures {
    int width = 0;
    int height = 0;
    bool indexed = true;
    std::array<uint8_t, 768> colourTable{};     // 8-bit entries of an indexed file; missing ones 0
    std::vector<std::vector<uint8_t>> indices;  // indexed: each picture's width * height indices
    std::vector<std::vector<uint32_t>> colours; // true colour: each picture's pixels
    int pictureCount = 0; // pictures in the file; only the first ones wanted are kept
};

// How pictures become frames, for the readers to check sizes before they decode anything.
struct PictureRules {
    int cellWidth = 0; // the frame size cut from each picture; 0: the picture is one frame
    int cellHeight = 0;
    int framesWanted = 1; // frames to keep: later pictures are read through but not kept

    // False with problem set when a picture of this size cannot become frames.
    bool Check(int width, int height, std::string& problem) const;
    int CellsPerPicture(int width, int height) const;
    // How many pictures hold the frames wanted.
    int PicturesWanted(int width, int height) const;
};

// The largest picture read, in pixels: far more than 999 frames of 60x60 take.
constexpr int64_t pictureAreaLimit = int64_t{1} << 24;

bool DecodePng(const uint8_t* bytes, size_t size, const PictureRules& rules,
               DecodedPictures& pictures, std::string& problem);
bool DecodeGif(const uint8_t* bytes, size_t size, const PictureRules& rules,
               DecodedPictures& pictures, std::string& problem);
