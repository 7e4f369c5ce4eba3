// The shape tools: line, box, filled box, circle and filled circle. Each is one drag with a
// rubber band in the grid; the shape goes into the frame when the button comes up.
#pragma once

#include <cstdint>

// The band a drag shows in the grid.
enum class BandShape : uint8_t { line, box, circle };

// Where a drag ended: the start cell, the end cell and, for the circle band, the radius.
struct ShapeDrag {
    uint8_t sx = 0;
    uint8_t sy = 0;
    uint8_t ex = 0;
    uint8_t ey = 0;
    uint8_t r = 0;
};

// Follows the pointer from the cell under it with the band until the left button is no longer
// the only one down, and returns with the band still shown in the grid and the pointer hidden.
// The band is only ever in the grid: the frame, in the preview, is not touched.
ShapeDrag DragShape(BandShape shape);
// The whole part of the distance between two cells, the radius of the circle tools.
uint8_t CircleRadius(int sx, int sy, int x, int y);

void LineTool();
void BoxTool();
void FilledBoxTool();
void CircleTool();
void FilledCircleTool();
