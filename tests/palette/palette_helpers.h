// Helpers of the palette tests: a palette whose entries all differ, the palette registers set
// and read by plain indices, and the colour menu's clicks.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/screen.h"
#include "platform/scripted_backend.h"
#include "tests/support/editor_fixture.h"

using Palette = std::array<PaletteEntry, 256>;

// Every entry different, so that an entry moved to a wrong place shows.
inline Palette DistinctPalette() {
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        p[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 64),
                static_cast<uint8_t>((i * 5) % 64)};
    }
    return p;
}

inline void SetAll(const Palette& p) {
    for (int i = 0; i < 256; ++i) {
        SetPaletteEntry(static_cast<uint8_t>(i), p[i].red, p[i].green, p[i].blue);
    }
}

inline void Set(int i, PaletteEntry e) {
    SetPaletteEntry(static_cast<uint8_t>(i), e.red, e.green, e.blue);
}

inline PaletteEntry Get(int i) {
    return GetPaletteEntry(static_cast<uint8_t>(i));
}

// COLORS in the main menu, which opens the colour menu.
inline Script& OpenColorMenu(Script& s) {
    return s.Click(285, 158);
}
// The colour menu's button in row k from the top.
inline Script& ColorMenuButton(Script& s, int k) {
    return s.Click(130, 55 + 11 * k);
}
constexpr int copyButton = 0, swapButton = 1, mixButton = 2, invertButton = 3, fadeButton = 4,
              restoreButton = 5, loadButton = 6, saveButton = 7, backButton = 8;
// Answers the prompts of an operation: each colour picked in the grid, then OK.
inline Script& AnswerColours(Script& s, std::initializer_list<int> colours) {
    for (int c : colours) {
        ChooseColour(s, c).Click(150, 161);
    }
    return s;
}
