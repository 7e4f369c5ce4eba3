// Scripts of mouse input for the tool tests: cells of the grid, tool buttons and drags.
#pragma once

#include <array>
#include <initializer_list>
#include <utility>

#include "editor/editor_state.h"
#include "platform/screen.h"
#include "platform/scripted_backend.h"
#include "tests/support/editor_fixture.h"
#include "tests/tools/frame_pictures.h"

// A press at (x, y) that the main loop sees there: the position is read before the button goes
// down, so the press is never taken for one at the place before.
inline Script& PressAt(Script& script, int x, int y, uint16_t buttons = 1) {
    return script.Move(x, y).Passes(1).Press(buttons);
}

// A click in the middle of tool t's button.
inline Script& ChooseTool(Script& script, int tool) {
    return script.Click(242 + 20 * (tool % 4), 21 + 9 * (tool / 4), 4, 4);
}

// A left press at the first cell, moved through the others with the button held; released at
// the last one unless held is set, in which case the script ends in the middle of the drag.
inline Script& DragCells(Script& script, std::initializer_list<std::pair<int, int>> cells,
                         bool held = false) {
    auto cell = cells.begin();
    PressAt(script, GridX(cell->first), GridY(cell->second)).Polls(3);
    for (++cell; cell != cells.end(); ++cell) {
        script.Move(GridX(cell->first), GridY(cell->second)).Polls(3);
    }
    if (!held) {
        script.Release().Polls(4);
    }
    return script;
}

// Moves the pointer below the grid and the preview, where it covers nothing the tests read.
inline Script& Park(Script& script) {
    return script.Move(150, 192).Polls(4);
}

// The screen as it is, to compare with later.
inline std::array<uint8_t, screenSize> Snapshot() {
    return screen;
}

// Empty when every pixel outside the frame's grid cells, the frame's preview pixels and the
// parked pointer has its colour of the snapshot.
inline std::string UnchangedOutsideTheFrame(const std::array<uint8_t, screenSize>& before) {
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const bool pointer = x >= 150 && x < 157 && y >= 192 && y < 199;
            const int i = y * screenWidth + x;
            if (!ShowsTheFrame(x, y) && !pointer && screen[i] != before[i]) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(screen[i]) + ", was " + std::to_string(before[i]);
            }
        }
    }
    return {};
}
