// The tool bar and the pen: choosing a tool, running it on a press in the grid, and picking a
// colour from the preview.
#pragma once

#include <cstdint>

constexpr int toolCount = 8;
constexpr uint8_t penTool = 0;

// Selects the tool whose button is under the pointer.
void SelectTool();
// Runs the selected tool for a press in the grid, then repaints the preview window around the
// frame. The tool shows the pointer again.
void RunTool();
// Paints the preview window outside the frame back in colour 243.
void RepaintPreviewSurround();
// Makes the colour of the preview pixel under the pointer the current colour.
void PreviewClick();
