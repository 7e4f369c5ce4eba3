// Framed text windows that keep the cells under them and put them back when closed, with the
// colour schemes and frame styles they are drawn in.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "setup/text_screen.h"

// Six schemes of seven (background, foreground) pairs, read by slot numbers 1..14: (1, 2) frame,
// (3, 4) interior and labels, (5, 6) title bar, (7, 8) field values, (11, 12) the field being
// edited and the focused OK button, (13, 14) the OK button otherwise. Slots 9 and 10 are unused.
constexpr int colorSchemeCount = 6;
using ColorScheme = std::array<uint8_t, 14>;
extern const std::array<ColorScheme, colorSchemeCount> colorSchemes;

// Slot number 1..14 of a scheme.
uint8_t SchemeSlot(int scheme, int slot);

// Sets the background from the first slot and the foreground from the second.
void UseSchemeColors(int scheme, int backgroundSlot, int foregroundSlot);

// Twelve code page 437 characters by position 1..12: corners top-left, bottom-left, top-right,
// bottom-right; horizontal and vertical line; left and right junction under a title; the three
// characters of the close box; the fill character.
constexpr int frameStyleCount = 4;
using FrameStyle = std::array<uint8_t, 12>;
extern const std::array<FrameStyle, frameStyleCount> frameStyles;

uint8_t FrameChar(int style, int position);

// The save area of one open window: where it stands, its total size with title and shadow, and
// the cells it covers, row by row. Empty once the window is closed.
struct TextWindow {
    uint8_t column = 0;
    uint8_t row = 0;
    uint8_t totalWidth = 0;
    uint8_t totalHeight = 0;
    std::vector<TextCell> savedCells;
};

// The errors of OpenTextWindow, checked in this order.
enum WindowError {
    windowFits = 0,
    windowOffScreen = 1,
    windowBadFrameStyle = 2,
    windowBadScheme = 3,
    windowTitleTooLong = 4,
    windowNoMemory = 5,
};

// Draws a window of inner size width x height at (column, row), saving what it covers first.
// Returns 0, or an error code with nothing drawn or saved.
int OpenTextWindow(int column, int row, int width, int height, int frameStyle, int scheme,
                   bool closeBox, bool shadow, std::string_view title, TextWindow& saveArea);

// Puts the saved cells back and empties the save area. Windows are closed in the reverse order
// of opening, so each puts back what was under it.
void CloseTextWindow(TextWindow& saveArea);

// Test seam: when not negative, a save area of more bytes than this finds no free memory.
extern int64_t injectedWindowMemoryLimit;
