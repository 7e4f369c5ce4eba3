#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"

namespace {

class MainLoop : public InTempFolder {};

bool FrameDrawn(int x1, int y1, int x2, int y2, uint8_t colour) {
    for (int x = x1; x <= x2; ++x) {
        if (Pixel(x, y1) != colour || Pixel(x, y2) != colour) {
            return false;
        }
    }
    for (int y = y1; y <= y2; ++y) {
        if (Pixel(x1, y) != colour || Pixel(x2, y) != colour) {
            return false;
        }
    }
    return true;
}

// Sets frame pixel (x, y) in grid and preview, as the editor shows it.
void PaintFramePixel(int x, int y, uint8_t colour) {
    FillBox(5 + 3 * x, 5 + 3 * y, 7 + 3 * x, 7 + 3 * y, colour);
    PutPixel(240 + x, 40 + y, colour);
}

} // namespace

TEST_F(MainLoop, StartUpSetsTheStartValues) {
    RunEditor(Script().Polls(3));
    EXPECT_EQ(editor.currentColor, 0);
    EXPECT_EQ(editor.currentTool, 0);
    EXPECT_EQ(editor.currentFrame, 1);
    EXPECT_EQ(editor.currentMenu, 0);
    EXPECT_TRUE(editor.shiftWraps);
    EXPECT_TRUE(editor.getMode);
    EXPECT_FALSE(editor.coordinatesOn);
    EXPECT_EQ(editor.spriteWidth, 60);
    EXPECT_EQ(editor.maxFrames, 153);
    for (const std::string& text : editor.menuTexts) {
        EXPECT_EQ(text, "          ");
    }
    EXPECT_TRUE(FrameDrawn(232, 17, 252, 26, 246)) << "tool 0 is marked";
    EXPECT_TRUE(FrameDrawn(189, 19, 194, 24, 15)) << "colour 0 is marked";
    EXPECT_EQ(Pixel(160, 100), 243) << "the pointer is drawn in the middle";
    EXPECT_TRUE(ScriptGraphicsOn());
}

TEST_F(MainLoop, ThePointerFollowsTheMouseAndLeavesNothingBehind) {
    RunEditor(Script().Move(50, 60).Polls(4));
    EXPECT_EQ(editor.pointerX, 50);
    EXPECT_EQ(editor.pointerY, 60);
    EXPECT_EQ(Pixel(50, 60), 243);
    EXPECT_EQ(Pixel(160, 100), 0);
    EXPECT_EQ(Pixel(161, 101), 0);
}

TEST_F(MainLoop, KeyCAndF9RestoreTheInterfaceColoursButLowerCaseCDoesNot) {
    struct Case {
        const char* what;
        Script keys;
        bool restores;
    };
    const Case cases[] = {
        {"C", Script().Key('C').Polls(8), true},
        {"F9", Script().Extended(scanF1 + 8).Polls(8), true},
        {"c", Script().Key('c').Polls(8), false},
        {"other keys", Script().Keys("xX1").Extended(scanF1).Polls(12), false},
    };
    for (const Case& c : cases) {
        RunEditor(c.keys, [] {
            SetPaletteEntry(243, 1, 2, 3);
            SetPaletteEntry(250, 4, 5, 6);
            SetPaletteEntry(7, 9, 9, 9);
        });
        if (c.restores) {
            EXPECT_EQ(GetPaletteEntry(243), (PaletteEntry{30, 30, 30})) << c.what;
            EXPECT_EQ(GetPaletteEntry(250), (PaletteEntry{10, 10, 50})) << c.what;
        } else {
            EXPECT_EQ(GetPaletteEntry(243), (PaletteEntry{1, 2, 3})) << c.what;
        }
        EXPECT_EQ(GetPaletteEntry(7), (PaletteEntry{9, 9, 9})) << c.what << ": below 240 stays";
    }
}

TEST_F(MainLoop, TheRightButtonErasesInGridAndPreview) {
    // Frame cell (2, 3) lies at screen (11..13, 14..16).
    RunEditor(Script().Click(12, 15, 8, 4, 2).Move(300, 190).Polls(4), [] {
        PaintFramePixel(2, 3, 77);
        PaintFramePixel(3, 3, 77);
    });
    EXPECT_EQ(Pixel(242, 43), 0);
    EXPECT_EQ(Pixel(11, 14), 0);
    EXPECT_EQ(Pixel(13, 16), 0);
    EXPECT_EQ(Pixel(243, 43), 77) << "the neighbour stays";
    EXPECT_EQ(Pixel(14, 15), 77);
}

TEST_F(MainLoop, TheRightButtonOutsideTheSpriteDoesNothing) {
    WriteSettingsForSize(10, 10);
    // x 35 is the first column right of a 10-pixel-wide grid.
    RunEditor(Script().Click(35, 15, 8, 4, 2).Move(300, 190).Polls(4),
              [] { FillBox(35, 14, 37, 16, 77); });
    EXPECT_EQ(Pixel(35, 15), 77);
}

TEST_F(MainLoop, BothButtonsInTheGridDoNothing) {
    RunEditor(Script().Click(12, 15, 8, 4, 3).Move(300, 190).Polls(4), [] {
        PaintFramePixel(2, 3, 77);
        editor.undoBuffer.fill(5);
    });
    EXPECT_EQ(Pixel(242, 43), 77);
    EXPECT_EQ(Pixel(12, 15), 77);
    EXPECT_EQ(editor.undoBuffer[0], 5) << "no undo copy taken";
}

TEST_F(MainLoop, ALeftPressInTheGridTakesAnUndoCopy) {
    RunEditor(Script().Click(12, 15, 8, 4, 1), [] {
        PaintFramePixel(0, 0, 33);
        editor.undoBuffer.fill(5);
    });
    EXPECT_EQ(editor.undoBuffer[0], 33);
    EXPECT_EQ(editor.undoBuffer[1], 0);
}
