// The frame sub-menus dispatch on menuItem alike: their items sit at positions 2 and on.
#pragma once

#include <span>

#include "editor/editor_state.h"

using MenuCommand = void (*)();

// Runs the command of the clicked position; the title row and empty cells do nothing.
inline void RunMenuItem(std::span<const MenuCommand> commands) {
    const int index = editor.menuItem - 2;
    if (index >= 0 && index < static_cast<int>(commands.size())) {
        commands[index]();
    }
}
