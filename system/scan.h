// SCAN of the SYSTEM sub-menu: trims every frame to the smallest rectangle that holds all drawn
// pixels of all frames.
#pragma once

#include <string_view>

#include "editor/editor_state.h"

void ScanCommand();
// A framed box in the middle of the screen with the text in the 8x8 font; it stays until the
// screen is redrawn.
void ShowWaitBox(std::string_view text);
// Widens bounds to take in every non-zero pixel of the frame in the preview. Only the rows and
// columns outside the bounds are searched, each search ending at its first drawn pixel.
void WidenToDrawnPixels(CellRect& bounds);
