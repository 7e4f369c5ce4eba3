// Reading the screen back in tests: outlines, boxes and text as the editor should have drawn them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

using PixelSet = std::set<std::pair<int, int>>;

// The pixels an 8x8 text or a 3x5 label sets when drawn with its first character at (x, y).
PixelSet Text8Pixels(std::string_view text, int x, int y);
PixelSet LabelPixels(std::string_view text, int x, int y);

// Empty when every pixel of the set has the colour; else a description of the first that has not.
std::string AllHave(const PixelSet& pixels, uint8_t colour);
// The same for the outline and for the whole of a rectangle.
std::string OutlineHas(int x1, int y1, int x2, int y2, uint8_t colour);
std::string BoxHas(int x1, int y1, int x2, int y2, uint8_t colour);

// Empty when every grid cell of the frame shows its preview pixel in all nine screen pixels, else
// the first that does not.
std::string GridShowsPreview();

// Empty when the frame number field shows n, else the first pixel that does not.
std::string FrameFieldShows(int n);
// Empty when both fields of the main message line are erased (no prompt, no message), else the
// first pixel that is not.
std::string MessageLineEmpty();
