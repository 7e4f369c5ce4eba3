// The menu panel: a main menu of eight items, seven of which open a sub-menu in the same panel.
#pragma once

#include <cstdint>
#include <span>

#include "editor/editor_state.h"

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

using MenuCommand = void (*)();

// Runs the command of the clicked sub-menu position, commands[0] at position 2; the title row
// and empty cells do nothing. True when a command ran.
inline bool RunMenuItem(std::span<const MenuCommand> commands) {
    const int index = editor.menuItem - 2;
    if (index < 0 || index >= static_cast<int>(commands.size())) {
        return false;
    }
    commands[index]();
    return true;
}
