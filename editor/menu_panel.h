// The menu panel's drawing and cell geometry: a main menu of eight items, and the sub-menus
// that open in the same panel. It belongs to the floor: which command a cell runs is the
// dispatcher's (editor/menu_dispatch.h).
#pragma once

#include <cstdint>

// The BACK button's position in every sub-menu.
constexpr uint8_t backPosition = 7;
// The main menu item that runs the colour menu instead of opening a sub-menu.
constexpr uint8_t colorsPosition = 3;

void DrawMainMenu();
// Draws the title and count items of the open sub-menu from menuTexts.
void DrawSubMenu(int count);
// The panel's background, without cells.
void FillPanel();
// The BACK button in the bottom right cell.
void DrawBackButton();
// The panel position of a screen point: two a row, the left cell even.
uint8_t PanelPosition(int x, int y);
