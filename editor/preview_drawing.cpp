/*
 * Clips preview drawing to the sprite's current size, which may be smaller than the window.
 */
#include "editor/preview_drawing.h"

#include "editor/editor_state.h"
#include "platform/screen.h"
#include "platform/shapes.h"

void PutPreviewPixel(int x, int y, uint8_t colour) {
    if (x >= previewX && x <= previewX - 1 + editor.spriteWidth && y >= previewY &&
        y <= previewY - 1 + editor.spriteHeight) {
        PutPixel(x, y, colour);
    }
}

void DrawPreviewCircle(int cx, int cy, int32_t r, uint8_t colour) {
    TraceCircle(cx, cy, r, [colour](int64_t x, int64_t y) {
        // The 64-bit coordinates are tested before they are narrowed, so a distant point of a huge
        // circle cannot wrap round into the preview.
        if (x >= previewX && x < previewX + maxSpriteSide && y >= previewY &&
            y < previewY + maxSpriteSide) {
            PutPreviewPixel(static_cast<int>(x), static_cast<int>(y), colour);
        }
    });
}
