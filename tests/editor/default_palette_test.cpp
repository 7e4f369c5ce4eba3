#include <gtest/gtest.h>

#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "platform/screen.h"

TEST(DefaultPalette, HasTheListedEntries) {
    for (int i = 0; i < 256; ++i) {
        SetPaletteEntry(static_cast<uint8_t>(i), 7, 7, 7);
    }
    SetDefaultPalette();
    struct Case {
        int index;
        PaletteEntry colour;
    };
    const Case cases[] = {
        // standard colours
        {0, {0, 0, 0}},
        {1, {0, 0, 42}},
        {6, {42, 21, 0}},
        {9, {21, 21, 63}},
        {10, {21, 63, 21}},
        {15, {63, 63, 63}},
        // grey ramp and the copies
        {16, {32, 32, 32}},
        {31, {62, 62, 62}},
        {33, {0, 0, 21}},
        {48, {16, 16, 16}},
        // colour ramps, the backwards one included
        {64, {63, 0, 0}},
        {71, {35, 0, 56}},
        {72, {35, 35, 56}},
        {79, {63, 63, 0}},
        {80, {63, 63, 0}},
        {95, {59, 0, 56}},
        {97, {39, 0, 5}},
        {128, {31, 0, 0}},
        {175, {48, 3, 0}},
        {176, {55, 5, 48}},
        {191, {60, 50, 33}},
        {207, {24, 1, 0}},
        {223, {30, 25, 16}},
        // blacks
        {224, {0, 0, 0}},
        {230, {0, 0, 0}},
        {239, {0, 0, 0}},
        {251, {0, 0, 0}},
        {253, {0, 0, 0}},
        // interface colours
        {240, {60, 40, 0}},
        {241, {60, 50, 15}},
        {242, {60, 50, 30}},
        {243, {30, 30, 30}},
        {244, {40, 40, 40}},
        {245, {50, 50, 50}},
        {246, {0, 63, 20}},
        {247, {20, 20, 20}},
        {248, {60, 60, 30}},
        {249, {40, 10, 10}},
        {250, {10, 10, 50}},
        {254, {51, 15, 0}},
        {255, {63, 63, 63}},
    };
    for (const Case& c : cases) {
        const PaletteEntry e = GetPaletteEntry(static_cast<uint8_t>(c.index));
        EXPECT_EQ(e, c.colour) << "entry " << c.index << " is (" << int(e.red) << ", "
                               << int(e.green) << ", " << int(e.blue) << ")";
    }
}

TEST(InterfaceColours, RestoreBringsBackTheSavedEntriesOnly) {
    SetDefaultPalette();
    SaveUiColors();
    SetPaletteEntry(243, 1, 2, 3);
    SetPaletteEntry(255, 0, 0, 0);
    SetPaletteEntry(100, 9, 9, 9);
    RestoreUiColors();
    EXPECT_EQ(GetPaletteEntry(243), (PaletteEntry{30, 30, 30}));
    EXPECT_EQ(GetPaletteEntry(255), (PaletteEntry{63, 63, 63}));
    EXPECT_EQ(GetPaletteEntry(100), (PaletteEntry{9, 9, 9})) << "entries below 240 stay";
}
