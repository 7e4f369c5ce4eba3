// The views of the current frame: the magnified grid, the preview, the frame number field and the
// coordinate display, and the palette highlight. It belongs to the floor: every command redraws the
// grid through RedrawGrid and every cell written alone goes through DrawGridCell, so anything the
// grid shows along with the frame (the onion skin's marks) belongs there.
#pragma once

#include <cstdint>

// Screen place of frame cell (x, y) in the grid: 3x3 pixels from (5 + 3x, 5 + 3y).
constexpr int gridX = 5;
constexpr int gridY = 5;
constexpr int gridCell = 3;

// Is the pointer on the sprite's part of the grid?
bool PointerInGrid(int x, int y);
// The frame cell under a pointer coordinate: (coordinate - 5) div 3, truncated toward zero,
// taken as an unsigned byte.
uint8_t CellOfPointer(int coordinate);
// The cell under a pointer coordinate, 0 left of or above the grid and at most last.
uint8_t CellWithin(int coordinate, int last);
// The frame cell under the pointer into cellX, cellY; off the grid counts as its nearest edge.
void PointerToCell();

// Makes frame n current, copies it into the preview, shows its number and takes an undo copy.
void ShowFrame(uint16_t n);
// Rebuilds the grid from the preview: the grid area around a frame smaller than 60x60 becomes
// 243, then every cell of the frame is drawn.
void RedrawGrid();
// Every cell of the frame drawn from the preview, with the onion skin's marks, nothing around them.
void DrawGridCells();
// Grid cell (x, y) in colour: all nine pixels, and in an empty cell of the frame the marks of the
// onion skin (editor/onion_skin.h), just as DrawGridCells draws it. Every cell written alone goes
// through here.
void DrawGridCell(int x, int y, uint8_t colour);
// Sets the frame pixel under the pointer to currentColor, or to 0, in grid and preview.
void PlotAtPointer();
void EraseAtPointer();
// The frame cell under the pointer in the coordinate display.
void ShowPointerCoordinates();
// The distances of the pointer's cell from the anchor cell, in the coordinate display.
void ShowDragOffsets(int ax, int ay);
// The two numbers of the coordinate display, each in its erased field.
void ShowCoordinates(int first, int second);
// Frames the palette cell of colour c: 15 marks it, 0 removes the mark.
void HighlightPaletteCell(uint8_t c, uint8_t colour);
// Makes c the current colour and moves the palette mark to its cell; nothing when it is already.
void SetCurrentColor(uint8_t c);
// Erases the frame number field and shows currentFrame there.
void ShowFrameNumber();
// Erases the speed field and shows speed there.
void ShowSpeed();
