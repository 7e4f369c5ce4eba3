// Drawing into the magnified grid by cells, and the rubber band of the drags: a band is drawn
// with a colour code that adds to the cells and erased with one that takes the same amount away,
// so erasing gives every cell back exactly without a copy of the grid being kept. It belongs to the
// floor: the drags of the tools and the selection of SIZE draw with it.
#pragma once

#include <cstdint>

// Colour codes of the grid routines: 0..255 is that colour; from 256 on, a code that is a whole
// multiple of 256 inverts the cell (255 - old), any other adds itself to the cell modulo 256.
// The band of the current colour: adds currentColor (inverts for colour 0) ...
uint16_t bandDrawCode();
// ... and takes it away again (inverts once more for colour 0).
uint16_t bandEraseCode();

// Sets grid cell (x, y) by the code c; old is the cell's top left pixel. Only the low bytes of x
// and y count and there is no clipping to the frame. A plain colour is drawn as DrawGridCell
// draws it (editor/views.h); a band's code moves the onion skin's marks along with the cell.
void PlotGridCell(int x, int y, uint16_t c);
// As PlotGridCell, but nothing happens for a cell outside the frame.
void PlotGridCellClipped(int x, int y, uint16_t c);

// The line of cells from (x1, y1) to (x2, y2), each cell once, by DrawLine's stepping.
void DrawGridLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t c);
// The outline of the rectangle with corners (x1, y1) and (x2, y2), in any order, as four lines:
// top, right, bottom, left. Corners are written twice.
void DrawGridBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t c);
// The circle outline of DrawPreviewCircle around cell (cx, cy), clipped to the frame. Cells on
// the axes and near the diagonals are written more than once, always in the same order.
void DrawGridCircle(int32_t cx, int32_t cy, int32_t r, uint16_t c);

// The filled circle around screen pixel (cx, cy) in the preview window, clipped to the whole
// 60x60 window rather than the frame; RepaintPreviewSurround clears what lies beyond the frame.
void FillPreviewDisc(int32_t cx, int32_t cy, int32_t r, uint8_t colour);

// The radius in the coordinate display's first field; the second field is blanked.
void ShowRadius(uint8_t r);
