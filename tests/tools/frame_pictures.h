// Frames as small ASCII pictures for the tool tests: one character per frame pixel, a legend
// giving each character's colour.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_state.h"
#include "platform/screen.h"

using Picture = std::vector<std::string>;
using Legend = std::vector<std::pair<char, uint8_t>>;

inline void UseSprite(int width, int height) {
    editor.spriteWidth = static_cast<uint8_t>(width);
    editor.spriteHeight = static_cast<uint8_t>(height);
    editor.frameSize = static_cast<uint16_t>(width * height);
}

inline uint8_t ColourOf(char c, const Legend& legend) {
    for (const auto& [ch, colour] : legend) {
        if (ch == c) {
            return colour;
        }
    }
    return 0;
}

inline char CharOf(uint8_t colour, const Legend& legend) {
    for (const auto& [ch, value] : legend) {
        if (value == colour) {
            return ch;
        }
    }
    return '?';
}

// Writes the picture into the preview from frame pixel (x, y) on, and the same into the grid.
inline void PaintPicture(const Picture& picture, const Legend& legend, int x = 0, int y = 0) {
    for (size_t r = 0; r < picture.size(); ++r) {
        for (size_t c = 0; c < picture[r].size(); ++c) {
            const int fx = x + static_cast<int>(c);
            const int fy = y + static_cast<int>(r);
            const uint8_t colour = ColourOf(picture[r][c], legend);
            PutPixel(previewX + fx, previewY + fy, colour);
            FillBox(5 + 3 * fx, 5 + 3 * fy, 7 + 3 * fx, 7 + 3 * fy, colour);
        }
    }
}

// The preview's pixels in the rectangle of w x h frame pixels at (x, y), as a picture; '?' for
// a colour the legend does not name.
inline Picture PreviewPicture(const Legend& legend, int x, int y, int w, int h) {
    Picture picture;
    for (int r = 0; r < h; ++r) {
        std::string row;
        for (int c = 0; c < w; ++c) {
            row += CharOf(screen[(previewY + y + r) * screenWidth + previewX + x + c], legend);
        }
        picture.push_back(row);
    }
    return picture;
}

// The same for the grid's cells; '!' for a cell whose nine pixels differ.
inline Picture GridPicture(const Legend& legend, int x, int y, int w, int h) {
    Picture picture;
    for (int r = 0; r < h; ++r) {
        std::string row;
        for (int c = 0; c < w; ++c) {
            const int left = 5 + 3 * (x + c);
            const int top = 5 + 3 * (y + r);
            const uint8_t colour = screen[top * screenWidth + left];
            bool even = true;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    even = even && screen[(top + i) * screenWidth + left + j] == colour;
                }
            }
            row += even ? CharOf(colour, legend) : '!';
        }
        picture.push_back(row);
    }
    return picture;
}

// True for a screen pixel of the frame: in one of its grid cells or among its preview pixels.
inline bool ShowsTheFrame(int x, int y) {
    const bool grid =
        x >= 5 && x < 5 + 3 * editor.spriteWidth && y >= 5 && y < 5 + 3 * editor.spriteHeight;
    const bool preview = x >= previewX && x < previewX + editor.spriteWidth && y >= previewY &&
                         y < previewY + editor.spriteHeight;
    return grid || preview;
}

// A picture of w x h pixels of one character.
inline Picture Plain(int w, int h, char c) {
    return Picture(static_cast<size_t>(h), std::string(static_cast<size_t>(w), c));
}

// Radius 5 as its rule gives it, outline and filled: half-widths round(sqrt(25 - q * q)) for
// q = 0..4 are 5, 5, 5, 4, 3.
inline const Picture circle5 = {
    "...#####...", "..#.....#..", ".#.......#.", "#.........#", "#.........#", "#.........#",
    "#.........#", "#.........#", ".#.......#.", "..#.....#..", "...#####...",
};
inline const Picture disc5 = {
    "...#####...", "..#######..", ".#########.", "###########", "###########", "###########",
    "###########", "###########", ".#########.", "..#######..", "...#####...",
};

// The part of a picture centred at frame pixel or grid cell (cx, cy) that falls into a w x h
// frame.
inline Picture Placed(const Picture& centred, int cx, int cy, int w, int h) {
    const int radius = static_cast<int>(centred.size()) / 2;
    Picture out = Plain(w, h, '.');
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int r = y - cy + radius;
            const int c = x - cx + radius;
            if (r >= 0 && r < static_cast<int>(centred.size()) && c >= 0 &&
                c < static_cast<int>(centred.size())) {
                out[y][x] = centred[r][c];
            }
        }
    }
    return out;
}
