// The menu panel: a main menu of eight items, seven of which open a sub-menu in the same panel.
#pragma once

#include <cstdint>

// The BACK button's position in every sub-menu.
constexpr uint8_t backPosition = 7;
// The main menu item that runs the colour menu instead of opening a sub-menu.
constexpr uint8_t colorsPosition = 3;

void DrawMainMenu();
// Draws the title and count items of the open sub-menu from menuTexts.
void DrawSubMenu(int count);
// Opens the sub-menu of the main menu item at menuItem.
void OpenSubMenu();
// The panel's click handler.
void MenuClick();
