// The editor's one screen, drawn element by element at fixed places.
#pragma once

#include <cstdint>

// Everything but the menu panel, the shift control, the CUT panel and the highlights.
void DrawScreenLayout();
// The whole screen: the layout, the panels, the highlights and the main menu.
void DrawMainScreen();

// The two looks of a small 7x7 button: raised with a red dot, pressed with a green one.
void DrawButtonUp(int x1, int y1, int x2, int y2);
void DrawButtonDown(int x1, int y1, int x2, int y2);

// The coordinate display's button, pressed while coordinatesOn.
void DrawCoordinateButton();

// The outline of tool t's button, in colour 244 or, for the selected tool, 246.
void DrawToolButtonFrame(int tool, uint8_t colour);
// The block tool's label: "GET" while getMode, else "PUT".
void DrawBlockToolLabel();
