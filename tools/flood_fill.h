// The FILL tool: paints the region of one colour under the pointer, its pixels joined through
// their left, right, upper and lower neighbours, in the current colour.
#pragma once

#include <cstdint>

// Fills from the cell under the pointer and rebuilds the grid; a press on a pixel that already
// has the current colour changes nothing. Returns once the button is up.
void FillTool();
// Paints the region of frame pixel (x, y)'s colour that holds (x, y) in currentColor, in the
// preview only. Span by span from a stack of its own, so the call stack stays flat.
void FloodFill(uint8_t x, uint8_t y);
