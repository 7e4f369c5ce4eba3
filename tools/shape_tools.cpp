#include "tools/shape_tools.h"

#include "editor/editor_state.h"
#include "editor/grid_band.h"
#include "editor/pointer_tracking.h"
#include "editor/preview_drawing.h"
#include "editor/views.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace {

uint8_t Ink() {
    return static_cast<uint8_t>(editor.currentColor);
}

void DrawBand(BandShape shape, const ShapeDrag& drag, uint16_t code) {
    switch (shape) {
    case BandShape::line:
        DrawGridLine(drag.sx, drag.sy, drag.ex, drag.ey, code);
        break;
    case BandShape::box:
        DrawGridBox(drag.sx, drag.sy, drag.ex, drag.ey, code);
        break;
    case BandShape::circle:
        DrawGridCircle(drag.sx, drag.sy, drag.r, code);
        break;
    }
}

} // namespace

uint8_t CircleRadius(int sx, int sy, int x, int y) {
    const int squares = (sy - y) * (sy - y) + (sx - x) * (sx - x);
    int r = 0;
    while ((r + 1) * (r + 1) <= squares) {
        ++r;
    }
    return static_cast<uint8_t>(r);
}

ShapeDrag DragShape(BandShape shape) {
    PointerToCell();
    ShapeDrag drag{editor.cellX, editor.cellY, editor.cellX, editor.cellY, 0};
    HidePointer(editor.pointerX, editor.pointerY);
    DrawBand(shape, drag, bandDrawCode());
    editor.pointerX = editor.mouseX;
    editor.pointerY = editor.mouseY;
    // The band follows every movement of the pointer, also within one cell.
    while (MouseButtons() == leftButton) {
        MouseGetPosition(editor.mouseX, editor.mouseY);
        PointerToCell();
        if (editor.mouseX == editor.pointerX && editor.mouseY == editor.pointerY) {
            continue;
        }
        if (shape != BandShape::circle && editor.coordinatesOn) {
            ShowDragOffsets(drag.sx, drag.sy);
        }
        DrawBand(shape, drag, bandEraseCode());
        drag.ex = editor.cellX;
        drag.ey = editor.cellY;
        if (shape == BandShape::circle) {
            drag.r = CircleRadius(drag.sx, drag.sy, drag.ex, drag.ey);
            if (editor.coordinatesOn) {
                ShowRadius(drag.r);
            }
        }
        DrawBand(shape, drag, bandDrawCode());
        editor.pointerX = editor.mouseX;
        editor.pointerY = editor.mouseY;
    }
    return drag;
}

// Line, box and circle cover exactly the cells of their band, so the shape in its plain colour
// also removes the band; the filled shapes rebuild the grid from the frame instead.

void LineTool() {
    const ShapeDrag d = DragShape(BandShape::line);
    DrawGridLine(d.sx, d.sy, d.ex, d.ey, Ink());
    DrawLine(previewX + d.sx, previewY + d.sy, previewX + d.ex, previewY + d.ey, Ink());
    ShowPointerAtMouse();
}

void BoxTool() {
    const ShapeDrag d = DragShape(BandShape::box);
    DrawGridBox(d.sx, d.sy, d.ex, d.ey, Ink());
    DrawFrameBox(previewX + d.sx, previewY + d.sy, previewX + d.ex, previewY + d.ey, Ink());
    ShowPointerAtMouse();
}

void FilledBoxTool() {
    const ShapeDrag d = DragShape(BandShape::box);
    FillBox(previewX + d.sx, previewY + d.sy, previewX + d.ex, previewY + d.ey, Ink());
    RedrawGrid();
    ShowPointerAtMouse();
}

void CircleTool() {
    const ShapeDrag d = DragShape(BandShape::circle);
    DrawGridCircle(d.sx, d.sy, d.r, Ink());
    DrawPreviewCircle(previewX + d.sx, previewY + d.sy, d.r, Ink());
    ShowPointerAtMouse();
}

void FilledCircleTool() {
    const ShapeDrag d = DragShape(BandShape::circle);
    FillPreviewDisc(previewX + d.sx, previewY + d.sy, d.r, Ink());
    RedrawGrid();
    ShowPointerAtMouse();
}
