// SIZE of the SYSTEM sub-menu: a rectangle of grid cells becomes the new sprite size, the frames
// either cut to it or cleared. The conversion is shared with SCAN.
#pragma once

#include "editor/editor_state.h"

#include <string_view>

// A converted frame always has more than this many pixels.
constexpr int minFrameArea = 128;

// The SIZE item: the user marks a rectangle in the grid and clicks OK.
void NewSizeCommand();
// One selection, started by a press in the grid area: left and top are the anchor cell, right
// and bottom the cell where the drag ended, not yet in order.
CellRect SelectSizeRectangle();
// The box with a question and YES and NO under it; true for YES. The box stays on the screen.
bool YesNoPrompt(std::string_view title);
// Asks whether the frames are converted, changes the size either way and redraws the screen.
void ApplyNewSize(CellRect rect);
// Cuts every frame to the rectangle (in order, left <= right, top <= bottom), enlarged as
// EnlargeSmallRect says; frames beyond the new highest frame are dropped. Nothing is redrawn.
void ConvertFrames(const CellRect& rect);
// A rectangle of minFrameArea pixels or fewer grows, alternately by a column and by a row, to the
// right and downwards as long as the 60x60 canvas allows and to the left and upwards after that,
// until it holds more than minFrameArea pixels. Larger rectangles are returned as they are.
CellRect EnlargeSmallRect(CellRect rect);
// The closing steps after a size change: the whole screen, frame 1, the main menu.
void FinishResize();
// Puts the corners in order: left <= right, top <= bottom.
CellRect OrderedRect(CellRect rect);
