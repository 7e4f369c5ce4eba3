#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/screen.h"
#include "system/resize.h"
#include "tests/support/screen_checks.h"
#include "tests/system/system_scenarios.h"

namespace {

class Resize : public InTempFolder {
  protected:
    void TearDown() override {
        frameStoreBlockLimit = maxBlocks;
        InTempFolder::TearDown();
    }
};

CellRect Rect(int left, int top, int right, int bottom) {
    return {static_cast<uint8_t>(left), static_cast<uint8_t>(right), static_cast<uint8_t>(top),
            static_cast<uint8_t>(bottom)};
}

std::string Describe(const CellRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Every frame of the store after a conversion from frames of oldWidth x oldHeight that held the
// pattern: pixel (x, y) of frame n is the old pixel (left + x, top + y) where the old frame had
// one and where n was kept, else 0. Empty when all agree, else the first difference.
std::string ConvertedFramesHold(int oldWidth, int oldHeight, int kept, const CellRect& area) {
    for (int n = 1; n <= editor.maxFrames; ++n) {
        for (int y = 0; y < editor.spriteHeight; ++y) {
            for (int x = 0; x < editor.spriteWidth; ++x) {
                const int ox = area.left + x;
                const int oy = area.top + y;
                const uint8_t expected =
                    n <= kept && ox < oldWidth && oy < oldHeight ? PatternPixel(n, ox, oy) : 0;
                const uint8_t got = StoredPixel(n, x, y);
                if (got != expected) {
                    return "frame " + std::to_string(n) + " pixel (" + std::to_string(x) + ", " +
                           std::to_string(y) + ") is " + std::to_string(got) + ", not " +
                           std::to_string(expected);
                }
            }
        }
    }
    return {};
}

// The bytes of all blocks add up to those of the frames: nothing is left outside them.
bool NothingOutsideTheFrames() {
    uint64_t inBlocks = 0;
    for (int b = 0; b < editor.blockCount; ++b) {
        for (int i = 0; i < blockSize; ++i) {
            inBlocks += editor.frameBlocks[b][i];
        }
    }
    uint64_t inFrames = 0;
    for (int n = 1; n <= editor.maxFrames; ++n) {
        for (int y = 0; y < editor.spriteHeight; ++y) {
            for (int x = 0; x < editor.spriteWidth; ++x) {
                inFrames += StoredPixel(n, x, y);
            }
        }
    }
    return inBlocks == inFrames;
}

// A press at cell (x1, y1) dragged to the screen point (x2, y2) and released there.
Script& DragFromCell(Script& script, int x1, int y1, int x2, int y2) {
    return script.Move(GridX(x1), GridY(y1))
        .Polls(3)
        .Press()
        .Polls(5)
        .Move(x2, y2)
        .Polls(5)
        .Release()
        .Polls(5);
}

// SIZE from the main menu, the given marking, OK, and the answer to the question when one is
// given (yesX or noX).
Script SizeScript(const std::function<void(Script&)>& mark, int answerX) {
    Script script;
    ChooseSystemItem(script, sizePosition);
    mark(script);
    script.Click(okX, okY);
    if (answerX != 0) {
        script.Click(answerX, answerY);
    }
    return script.Move(150, 192).Polls(20);
}

} // namespace

TEST_F(Resize, SmallRectanglesGrowWithinTheCanvas) {
    struct Case {
        const char* what;
        CellRect given;
        CellRect grown;
    };
    const Case cases[] = {
        {"1x1 becomes 12x11", Rect(0, 0, 0, 0), Rect(0, 0, 11, 10)},
        {"1x1 at (3, 4)", Rect(3, 4, 3, 4), Rect(3, 4, 14, 14)},
        {"10x10 becomes 12x11", Rect(0, 0, 9, 9), Rect(0, 0, 11, 10)},
        {"10x12 becomes 11x12", Rect(5, 5, 14, 16), Rect(5, 5, 15, 16)},
        {"20x6 becomes 21x7", Rect(0, 0, 19, 5), Rect(0, 0, 20, 6)},
        {"10x13 holds 130 and stays", Rect(2, 2, 11, 14), Rect(2, 2, 11, 14)},
        {"60x1 at the top grows down only", Rect(0, 0, 59, 0), Rect(0, 0, 59, 2)},
        {"60x1 at the bottom grows up", Rect(0, 59, 59, 59), Rect(0, 57, 59, 59)},
        {"1x60 at the left grows right only", Rect(0, 0, 0, 59), Rect(0, 0, 2, 59)},
        {"1x1 in the last cell grows left and up", Rect(59, 59, 59, 59), Rect(48, 49, 59, 59)},
        {"1x1 near the right edge turns left there", Rect(55, 3, 55, 3), Rect(48, 3, 59, 13)},
        {"the whole canvas stays", Rect(0, 0, 59, 59), Rect(0, 0, 59, 59)},
    };
    for (const Case& c : cases) {
        const CellRect got = EnlargeSmallRect(c.given);
        EXPECT_EQ(Describe(got), Describe(c.grown)) << c.what;
        const int area = (got.right - got.left + 1) * (got.bottom - got.top + 1);
        EXPECT_TRUE(area > minFrameArea || Describe(got) == Describe(c.given)) << c.what;
        EXPECT_LE(got.right, 59) << c.what;
        EXPECT_LE(got.bottom, 59) << c.what;
    }
}

TEST_F(Resize, ConversionCutsEveryFrameToTheRectangle) {
    struct Case {
        const char* what;
        int width, height, blocks;
        CellRect rect;
        CellRect area; // the rectangle after enlargement
        int maxFrames;
    };
    const Case cases[] = {
        {"60x60 to 30x30 in three blocks", 60, 60, 3, Rect(0, 0, 29, 29), Rect(0, 0, 29, 29), 213},
        {"30x30 to 60x60 in three blocks", 30, 30, 3, Rect(0, 0, 59, 59), Rect(0, 0, 59, 59), 51},
        {"20x20 to (10, 10)-(29, 29)", 20, 20, 9, Rect(10, 10, 29, 29), Rect(10, 10, 29, 29), 999},
        {"40x40 to (3, 4)-(20, 30)", 40, 40, 2, Rect(3, 4, 20, 30), Rect(3, 4, 20, 30), 262},
        {"16x16 to a larger frame reaching past it", 16, 16, 3, Rect(5, 3, 44, 33),
         Rect(5, 3, 44, 33), 153},
        {"20x30 to 30x20, the same frame size", 20, 30, 2, Rect(0, 0, 29, 19), Rect(0, 0, 29, 19),
         212},
        {"60x60 to one cell at (59, 59), enlarged", 60, 60, 1, Rect(59, 59, 59, 59),
         Rect(48, 49, 59, 59), 484},
        {"10x10 to one cell at (3, 4), enlarged", 10, 10, 1, Rect(3, 4, 3, 4), Rect(3, 4, 14, 14),
         484},
    };
    for (const Case& c : cases) {
        frameStoreBlockLimit = c.blocks;
        WriteSettingsForSize(c.width, c.height);
        StartEditor(Script());
        const int oldMax = editor.maxFrames;
        FillFramesWithPattern(oldMax);
        ConvertFrames(c.rect);
        EXPECT_EQ(editor.spriteWidth, c.area.right - c.area.left + 1) << c.what;
        EXPECT_EQ(editor.spriteHeight, c.area.bottom - c.area.top + 1) << c.what;
        EXPECT_EQ(editor.frameSize, editor.spriteWidth * editor.spriteHeight) << c.what;
        EXPECT_EQ(editor.maxFrames, c.maxFrames) << c.what;
        EXPECT_EQ(editor.currentFrame, 1) << c.what;
        EXPECT_EQ(ConvertedFramesHold(c.width, c.height, std::min(oldMax, c.maxFrames), c.area), "")
            << c.what;
        EXPECT_TRUE(NothingOutsideTheFrames()) << c.what;
    }
}

TEST_F(Resize, ConvertingDownAndBackLosesTheFramesBeyondTheSmallerStore) {
    frameStoreBlockLimit = 3;
    StartEditor(Script());
    ASSERT_EQ(editor.maxFrames, 51) << "3 x (64000 div 3600)";
    FillFramesWithPattern(51);
    ConvertFrames(Rect(0, 0, 29, 29));
    ASSERT_EQ(editor.maxFrames, 213) << "3 x 71";
    StoredPixel(52, 0, 0) = 9;
    StoredPixel(213, 29, 29) = 9;
    ConvertFrames(Rect(0, 0, 59, 59));
    EXPECT_EQ(editor.maxFrames, 51);
    ConvertFrames(Rect(0, 0, 29, 29));
    EXPECT_EQ(StoredPixel(52, 0, 0), 0) << "frame 52 did not survive the 60x60 store";
    EXPECT_EQ(StoredPixel(213, 29, 29), 0);
    EXPECT_EQ(StoredPixel(51, 29, 29), PatternPixel(51, 29, 29));
    EXPECT_EQ(StoredPixel(1, 0, 0), PatternPixel(1, 0, 0));
}

TEST_F(Resize, AnsweringYesConvertsAndNoEmptiesTheStore) {
    struct Case {
        const char* what;
        int answerX;
        int width, height, maxFrames;
        CellRect area;
    };
    const Case cases[] = {
        {"YES: 1x1 at (3, 4) gives 12x11 from there", yesX, 12, 11, 999, Rect(3, 4, 14, 14)},
        {"NO: 1x1 stays 1x1", noX, 1, 1, 999, Rect(3, 4, 3, 4)},
    };
    for (const Case& c : cases) {
        const Script script =
            SizeScript([](Script& s) { s.Click(GridX(3), GridY(4), 5, 5); }, c.answerX);
        RunEditor(script, [] {
            FillFramesWithPattern(editor.maxFrames);
            ShowFrame(4);
            editor.currentColor = 9;
        });
        EXPECT_EQ(editor.spriteWidth, c.width) << c.what;
        EXPECT_EQ(editor.spriteHeight, c.height) << c.what;
        EXPECT_EQ(editor.maxFrames, c.maxFrames) << c.what;
        EXPECT_EQ(editor.currentFrame, 1) << c.what;
        EXPECT_EQ(editor.currentMenu, 0) << c.what;
        EXPECT_EQ(editor.currentColor, 9) << c.what << ": the user's colour is back";
        if (c.answerX == yesX) {
            EXPECT_EQ(ConvertedFramesHold(60, 60, 153, c.area), "") << c.what;
            EXPECT_EQ(Pixel(240 + 11, 40 + 10), PatternPixel(1, 14, 14)) << c.what;
            EXPECT_EQ(Pixel(5 + 3 * 11, 5 + 3 * 10), PatternPixel(1, 14, 14)) << c.what;
        } else {
            EXPECT_EQ(ConvertedFramesHold(60, 60, 0, c.area), "") << c.what;
            EXPECT_EQ(Pixel(240, 40), 0) << c.what;
        }
        EXPECT_EQ(Pixel(240 + 12, 40), 243) << c.what << ": the preview beyond the frame";
        EXPECT_EQ(BoxHas(5 + 3 * 12, 5, 185, 185, 243), "") << c.what << ": the grid beyond it";
        for (const std::string& text : editor.menuTexts) {
            EXPECT_EQ(text, "          ") << c.what;
        }
        EXPECT_EQ(OutlineHas(237, 138, 269, 150, 244), "") << c.what << ": the main menu";
    }
}

TEST_F(Resize, TheSelectionFollowsTheDragAndStopsAtTheGridEdges) {
    struct Case {
        const char* what;
        int cellX, cellY; // where the press starts
        int toX, toY;     // the screen point it is dragged to
        int width, height;
    };
    // NO keeps the marked size exactly.
    const Case cases[] = {
        {"down and right", 10, 20, GridX(29), GridY(24), 20, 5},
        {"up and left", 29, 24, GridX(10), GridY(20), 20, 5},
        {"beyond the right and bottom edges", 50, 40, 319, 199, 10, 20},
        {"beyond the left and top edges", 5, 8, 0, 0, 6, 9},
        {"beyond the sprite, inside the grid", 55, 55, GridX(59), GridY(59), 5, 5},
    };
    for (const Case& c : cases) {
        WriteSettingsForSize(40, 40);
        const Script script =
            SizeScript([&](Script& s) { DragFromCell(s, c.cellX, c.cellY, c.toX, c.toY); }, noX);
        RunEditor(script);
        EXPECT_EQ(editor.spriteWidth, c.width) << c.what;
        EXPECT_EQ(editor.spriteHeight, c.height) << c.what;
    }
}

TEST_F(Resize, TheMarkedRectangleShowsInColour240UntilOk) {
    Script script;
    ChooseSystemItem(script, sizePosition);
    DragFromCell(script, 2, 3, GridX(6), GridY(5)).Move(150, 192).Polls(10);
    RunEditor(script, [] { editor.currentColor = 9; });
    EXPECT_EQ(AllHave(LabelPixels("NEW SIZE", 240, 127), 10), "");
    EXPECT_EQ(AllHave(LabelPixels("OK", 293, 127), 15), "");
    EXPECT_EQ(OutlineHas(5 + 3 * 2, 5 + 3 * 3, 7 + 3 * 6, 7 + 3 * 5, 240), "");
    EXPECT_EQ(Pixel(5 + 3 * 3 + 1, 5 + 3 * 4 + 1), 0) << "inside the outline";
    EXPECT_EQ(Pixel(5 + 3 * 7, 5 + 3 * 3), 0) << "beside it";
    EXPECT_EQ(editor.currentColor, 240) << "while SIZE runs";

    // A second selection removes the first one's outline.
    DragFromCell(script, 20, 20, GridX(21), GridY(21)).Move(150, 192).Polls(10);
    RunEditor(script, [] { editor.currentColor = 9; });
    EXPECT_EQ(Pixel(5 + 3 * 2, 5 + 3 * 3), 0);
    EXPECT_EQ(OutlineHas(5 + 3 * 20, 5 + 3 * 20, 7 + 3 * 21, 7 + 3 * 21, 240), "");
}

TEST_F(Resize, NothingMarkedOrOnlyTheTopLeftCellChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(Script&)> mark;
    };
    const Case cases[] = {
        {"no press in the grid", [](Script&) {}},
        {"the top-left cell alone", [](Script& s) { s.Click(6, 6, 5, 5); }},
        {"a press outside the grid", [](Script& s) { s.Click(200, 60); }},
    };
    for (const Case& c : cases) {
        frameStoreBlockLimit = 3;
        RunEditor(SizeScript(c.mark, 0), [] {
            FillFramesWithPattern(editor.maxFrames);
            ShowFrame(2);
            editor.currentColor = 9;
        });
        EXPECT_EQ(editor.spriteWidth, 60) << c.what;
        EXPECT_EQ(editor.maxFrames, 51) << c.what;
        EXPECT_EQ(editor.currentFrame, 2) << c.what;
        EXPECT_EQ(editor.currentColor, 9) << c.what;
        EXPECT_EQ(editor.currentMenu, 8) << c.what << ": the sub-menu stays";
        EXPECT_EQ(ConvertedFramesHold(60, 60, 51, Rect(0, 0, 59, 59)), "") << c.what;
        EXPECT_EQ(Pixel(5 + 3 * 7, 5 + 3 * 7), PatternPixel(2, 7, 7))
            << c.what << ": the grid shows the frame again";
        EXPECT_EQ(BoxHas(239, 126, 288, 132, 243), "") << c.what;
        EXPECT_EQ(BoxHas(292, 126, 300, 132, 243), "") << c.what;
    }
}

TEST_F(Resize, ADragEndingOnOkEndsSizeAtOnce) {
    Script script;
    ChooseSystemItem(script, sizePosition);
    DragFromCell(script, 10, 12, okX, okY);
    script.Click(noX, answerY).Move(150, 192).Polls(20);
    RunEditor(script);
    // The drag ended on cell (59, (129 - 5) div 3 = 41).
    EXPECT_EQ(editor.spriteWidth, 50);
    EXPECT_EQ(editor.spriteHeight, 30);
}

TEST_F(Resize, TheAnsweringPressNeitherDrawsNorChooses) {
    struct Case {
        const char* what;
        int answerX;
    };
    // Both presses lie over the new 60x40 frame's grid.
    const Case cases[] = {{"YES", yesX}, {"NO", 170}};
    for (const Case& c : cases) {
        Script script;
        ChooseSystemItem(script, sizePosition);
        DragFromCell(script, 0, 0, GridX(59), GridY(39));
        script.Click(okX, okY);
        // A long press: many passes of the main loop see it before its release.
        script.Click(c.answerX, answerY, 60, 20);
        script.Move(150, 192).Polls(10);
        RunEditor(script, [] { editor.currentColor = 9; });
        ASSERT_EQ(editor.spriteWidth, 60) << c.what;
        ASSERT_EQ(editor.spriteHeight, 40) << c.what;
        const int cx = (c.answerX - 5) / 3;
        const int cy = (answerY - 5) / 3;
        EXPECT_EQ(Pixel(240 + cx, 40 + cy), 0) << c.what << ": no pen dot in the preview";
        EXPECT_EQ(Pixel(5 + 3 * cx, 5 + 3 * cy), 0) << c.what << ": nor in the grid";
    }
}

TEST_F(Resize, TheQuestionBoxAndItsHalves) {
    struct Case {
        int x, y;
        bool answer;
        int thenX; // a second press, answering the other way, for presses that must not count
    };
    const Case cases[] = {
        {120, 95, true, 0},     {160, 95, true, 0},    {161, 95, false, 0},   {81, 91, true, 0},
        {239, 100, false, 0},   {80, 95, false, noX},  {240, 95, true, yesX}, {200, 90, true, yesX},
        {120, 101, false, noX}, {120, 60, false, noX},
    };
    for (const Case& c : cases) {
        Script script;
        script.Click(c.x, c.y);
        if (c.thenX != 0) {
            script.Click(c.thenX, answerY);
        }
        StartEditor(script);
        EXPECT_EQ(YesNoPrompt("CONVERT OLD SPRITES"), c.answer) << c.x << ", " << c.y;
    }
    StartEditor(Script().Move(300, 190).Polls(5));
    EXPECT_THROW(YesNoPrompt("CONVERT OLD SPRITES"), ScriptEnded);
    EXPECT_EQ(AllHave(LabelPixels("CONVERT OLD SPRITES", 124, 83), 246), "");
    EXPECT_EQ(AllHave(LabelPixels("YES", 120, 93), 246), "");
    EXPECT_EQ(AllHave(LabelPixels("NO", 200, 93), 246), "");
    EXPECT_EQ(OutlineHas(80, 80, 240, 100, 245), "");
    EXPECT_EQ(OutlineHas(79, 79, 241, 101, 247), "");
    EXPECT_EQ(OutlineHas(78, 78, 242, 102, 0), "");
    EXPECT_EQ(BoxHas(161, 91, 199, 99, 243), "");
    EXPECT_EQ(Pixel(160, 95), 245);
    EXPECT_EQ(Pixel(100, 90), 245);
}
