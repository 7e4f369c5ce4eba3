// The menu items' dispatch. It belongs to the dispatcher (see editor/main_loop.h): a click in the
// menu panel opens a sub-menu or runs the command of the clicked cell, and the sub-menus' command
// tables name the subsystems' commands. The panel's drawing is the floor's (editor/menu_panel.h).
#pragma once

#include <span>

#include "editor/editor_state.h"

// Opens the sub-menu of the main menu item at menuItem.
void OpenSubMenu();
// Draws the menu that is open: the main menu, or the open sub-menu with its BACK button.
void DrawOpenMenu();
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

// The sub-menus' commands, each acting on menuItem.
// CLEAR: 2 ONE, 3 ALL, 4 SOME.
void ClearMenuCommand();
// COPY: 2 LAST, 3 ONE, 4 SOME, 5 MIX.
void CopyMenuCommand();
// UNDO: 2 LAST, 3 ALL.
void UndoMenuCommand();
// FLIP: 2 FLIP X, 3 FLIP Y.
void FlipMenuCommand();
// ANIMATE: 2 FORWARD, 3 REVERS, 4 CYCLE, for a range asked with two prompts.
void AnimateMenuCommand();
// DISK: 2 LOAD, 3 SAVE, 4 MERGE, with a name from the file window.
void DiskMenuCommand();
// SYSTEM: stores the frame being edited, then 2 SIZE, 3 SCAN, 4 INFO, 5 QUIT.
void SystemMenuCommand();
