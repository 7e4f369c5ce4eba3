// Drawing into the preview window clipped to the sprite's own area.
#pragma once

#include <cstdint>

// Like PutPixel, also clipped to x 240..239 + spriteWidth and y 40..39 + spriteHeight.
void PutPreviewPixel(int x, int y, uint8_t colour);
// The circle outline of DrawCircle, through PutPreviewPixel.
void DrawPreviewCircle(int cx, int cy, int32_t r, uint8_t colour);
