#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "files/disk_menu.h"
#include "files/sprite_file.h"
#include "files/sprite_save.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/tools/frame_pictures.h"
#include "tests/tools/tool_scripts.h"
#include "tools/block_tool.h"

namespace {

class BlockTool : public InTempFolder {};

constexpr int blockToolNumber = 7;

// A different colour for every pixel of a frame, none of them 0.
uint8_t Pattern(int x, int y) {
    return static_cast<uint8_t>(1 + (x + 61 * y) % 251);
}

// Paints the pattern into the preview (the working copy) and the grid, and chooses the tool.
void PatternFrame() {
    editor.currentTool = blockToolNumber;
    for (int y = 0; y < editor.spriteHeight; ++y) {
        for (int x = 0; x < editor.spriteWidth; ++x) {
            PutPixel(previewX + x, previewY + y, Pattern(x, y));
        }
    }
    RedrawGrid();
}

uint8_t FramePixel(int x, int y) {
    return Pixel(previewX + x, previewY + y);
}

// Empty when the preview holds the pattern with the pattern's block from (left, top), w x h
// pixels, pasted at (px, py) and cut at the frame's edges.
std::string HoldsPatternWithBlock(int left, int top, int w, int h, int px, int py) {
    for (int y = 0; y < editor.spriteHeight; ++y) {
        for (int x = 0; x < editor.spriteWidth; ++x) {
            const bool pasted = x >= px && x < px + w && y >= py && y < py + h;
            const uint8_t want = pasted ? Pattern(left + x - px, top + y - py) : Pattern(x, y);
            if (FramePixel(x, y) != want) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(FramePixel(x, y)) + ", not " + std::to_string(want);
            }
        }
    }
    return {};
}

std::string LabelShows(const char* text) {
    const PixelSet label = LabelPixels(text, 297, 29);
    for (int y = 27; y <= 34; ++y) {
        for (int x = 293; x <= 311; ++x) {
            const uint8_t want = label.contains({x, y}) ? 244 : 243;
            if (Pixel(x, y) != want) {
                return "label pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(Pixel(x, y));
            }
        }
    }
    return {};
}

// A GET drag from cell to cell.
Script& Get(Script& script, std::pair<int, int> from, std::pair<int, int> to) {
    return DragCells(script, {from, to});
}

// A PUT: pressed on a cell, released at screen point (x, y).
Script& Put(Script& script, std::pair<int, int> at, int x, int y) {
    PressAt(script, GridX(at.first), GridY(at.second)).Polls(3);
    script.Move(x, y).Polls(3);
    return script.Release().Polls(4);
}

} // namespace

TEST_F(BlockTool, APressWithoutMovingGetsOnePixel) {
    Script script;
    Get(script, {7, 9}, {7, 9});
    RunEditor(Park(script), PatternFrame);
    EXPECT_FALSE(editor.getMode);
    EXPECT_EQ(editor.blockRect.left, 7);
    EXPECT_EQ(editor.blockRect.right, 7);
    EXPECT_EQ(editor.blockRect.top, 9);
    EXPECT_EQ(editor.blockRect.bottom, 9);
    EXPECT_EQ(editor.blockBuffer[1 * 60], Pattern(7, 9)) << "row 1 starts at offset W";
    EXPECT_EQ(LabelShows("PUT"), "");
    EXPECT_EQ(HoldsPatternWithBlock(0, 0, 0, 0, 0, 0), "") << "GET leaves the frame as it was";
    EXPECT_EQ(GridShowsPreview(), "") << "the band is gone";
}

TEST_F(BlockTool, EveryDirectionOfTheDragGetsTheSameBlock) {
    const std::pair<int, int> drags[][2] = {
        {{3, 4}, {8, 6}}, {{8, 6}, {3, 4}}, {{8, 4}, {3, 6}}, {{3, 6}, {8, 4}}};
    for (const auto& drag : drags) {
        Script script;
        Get(script, drag[0], drag[1]);
        RunEditor(Park(script), PatternFrame);
        const std::string from =
            std::to_string(drag[0].first) + "," + std::to_string(drag[0].second);
        EXPECT_EQ(editor.blockRect.left, 3) << from;
        EXPECT_EQ(editor.blockRect.right, 8) << from;
        EXPECT_EQ(editor.blockRect.top, 4) << from;
        EXPECT_EQ(editor.blockRect.bottom, 6) << from;
        for (int i = 1; i <= 3; ++i) {
            for (int j = 0; j < 6; ++j) {
                EXPECT_EQ(editor.blockBuffer[i * 60 + j], Pattern(3 + j, 4 + i - 1))
                    << from << ": row " << i << ", column " << j;
            }
        }
        EXPECT_EQ(GridShowsPreview(), "") << from;
    }
}

TEST_F(BlockTool, PutPastesWhereTheButtonComesUp) {
    struct Case {
        const char* what;
        int width;
        int x, y; // where PUT is released
        int px, py, w, h;
    };
    // The block is the 10x10 from (0, 0).
    const Case cases[] = {
        {"inside the frame", 60, GridX(20), GridY(30), 20, 30, 10, 10},
        {"at (55, 55): cut to 5x5", 60, GridX(55), GridY(55), 55, 55, 5, 5},
        {"right of the grid: nothing", 60, 200, GridY(30), 0, 0, 0, 0},
        {"below the grid: nothing", 60, GridX(20), 195, 0, 0, 0, 0},
        {"left of the grid: from column 0", 60, 1, GridY(30), 0, 30, 10, 10},
        {"above the grid: from row 0", 60, GridX(20), 2, 20, 0, 10, 10},
        {"right of a narrow frame: nothing", 40, GridX(45), GridY(30), 0, 0, 0, 0},
        {"at the last column of a narrow frame", 40, GridX(39), GridY(3), 39, 3, 1, 10},
    };
    for (const Case& c : cases) {
        WriteSettingsForSize(c.width, 60);
        Script script;
        Get(script, {0, 0}, {9, 9});
        Put(script, {15, 15}, c.x, c.y);
        RunEditor(Park(script), PatternFrame);
        EXPECT_EQ(HoldsPatternWithBlock(0, 0, c.w, c.h, c.px, c.py), "") << c.what;
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
        EXPECT_TRUE(editor.getMode) << c.what;
        EXPECT_EQ(LabelShows("GET"), "") << c.what;
        if (c.width < 60) {
            EXPECT_EQ(BoxHas(previewX + c.width, previewY, 299, 99, 243), "") << c.what;
        }
        // The undo copy was taken from the frame without the paste: UNDO LAST takes it back.
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(editor.undoBuffer[y * c.width + x], Pattern(x, y))
                    << c.what << ": undo copy at " << x << ", " << y;
            }
        }
    }
}

TEST_F(BlockTool, TheBlockFollowsThePointerInThePreviewWhileHeld) {
    Script script;
    Get(script, {0, 0}, {1, 1});
    PressAt(script, GridX(10), GridY(10)).Polls(3);
    script.Move(GridX(20), GridY(12)).Polls(3);
    RunEditor(script, PatternFrame); // ends with the button down
    EXPECT_EQ(HoldsPatternWithBlock(0, 0, 2, 2, 20, 12), "") << "only the last place holds it";
    EXPECT_EQ(Pixel(5 + 3 * 20, 5 + 3 * 12), Pattern(20, 12))
        << "the grid shows the paste only after the release";
    editor.currentFrame = 1;
    LocateFrame();
    EXPECT_EQ(LocatedSlot()[10 * 60 + 10], Pattern(10, 10)) << "the store holds no paste";
}

TEST_F(BlockTool, ABlockFromFrameThreeGoesIntoFrameSeven) {
    Script script;
    TimedPress(script, 255, 104, 50); // frame 2
    TimedPress(script, 255, 104, 50); // frame 3
    Get(script, {2, 2}, {5, 4});
    for (int i = 0; i < 4; ++i) {
        TimedPress(script, 255, 104, 50); // on to frame 7
    }
    Put(script, {20, 30}, GridX(20), GridY(30));
    Park(script);
    RunEditor(script, [] {
        editor.currentTool = blockToolNumber;
        editor.currentFrame = 3;
        LocateFrame();
        for (int i = 0; i < 3600; ++i) {
            LocatedSlot()[i] = Pattern(i % 60, i / 60);
        }
        editor.currentFrame = 1;
    });
    ASSERT_EQ(editor.currentFrame, 7);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool pasted = x >= 20 && x < 24 && y >= 30 && y < 33;
            ASSERT_EQ(FramePixel(x, y), pasted ? Pattern(x - 18, y - 28) : 0) << x << ", " << y;
        }
    }
    EXPECT_EQ(GridShowsPreview(), "");
    editor.currentFrame = 3;
    LocateFrame();
    EXPECT_EQ(LocatedSlot()[2 * 60 + 2], Pattern(2, 2)) << "frame 3 keeps its pixels";
    EXPECT_EQ(editor.undoBuffer[30 * 60 + 20], 0) << "the undo copy is frame 7 without the block";
}

TEST_F(BlockTool, ModeAndBlockLastUntilTheNextGet) {
    Script script;
    Get(script, {0, 0}, {2, 2});
    ChooseTool(script, 0);
    ChooseTool(script, blockToolNumber);
    Put(script, {30, 30}, GridX(30), GridY(30));
    Get(script, {40, 41}, {40, 41}); // a new GET replaces the block
    RunEditor(Park(script), PatternFrame);
    EXPECT_EQ(HoldsPatternWithBlock(0, 0, 3, 3, 30, 30), "")
        << "choosing another tool in between kept the block and PUT mode";
    EXPECT_FALSE(editor.getMode);
    EXPECT_EQ(LabelShows("PUT"), "");
    EXPECT_EQ(editor.blockRect.left, 40);
    EXPECT_EQ(editor.blockRect.bottom, 41);
    EXPECT_EQ(editor.blockBuffer[60], Pattern(40, 41));
}

// A block keeps its own width and height when the frame size changes under it: a LOAD of a file
// of another size between GET and PUT pastes it whole, cut only at the new frame's edges.
TEST_F(BlockTool, ABlockKeepsItsShapeAcrossALoadOfAnotherSize) {
    struct Case {
        int fromWidth, fromHeight, toWidth, toHeight;
        int w, h;   // the block, taken from (1, 1)
        int px, py; // where it goes
        int keptW, keptH;
    };
    const Case cases[] = {
        {60, 60, 20, 15, 3, 2, 5, 6, 3, 2},      {10, 10, 60, 60, 6, 7, 30, 40, 6, 7},
        {60, 60, 7, 9, 50, 40, 2, 3, 5, 6},      {60, 60, 60, 30, 59, 59, 0, 0, 59, 30},
        {13, 60, 60, 60, 12, 59, 47, 0, 12, 59},
    };
    for (const Case& c : cases) {
        // A sprite file of the size to load, one frame of colour 33.
        WriteSettingsForSize(c.toWidth, c.toHeight);
        StartEditor(Script());
        editor.currentFrame = 1;
        LocateFrame();
        std::memset(LocatedSlot(), 33, editor.frameSize);
        ASSERT_TRUE(SaveSpriteFile("OTHER.SPR", 1, 1));

        WriteSettingsForSize(c.fromWidth, c.fromHeight);
        Script get;
        Get(get, {1, 1}, {c.w, c.h});
        RunEditor(Park(get), PatternFrame);
        HidePointer(editor.pointerX, editor.pointerY);
        LoadSpriteCommand("OTHER.SPR");
        ASSERT_EQ(editor.spriteWidth, c.toWidth);
        Script put;
        Put(put, {c.px, c.py}, GridX(c.px), GridY(c.py));
        StartScript(Park(put));
        RunMainLoop();

        const std::string what = std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) +
                                 " to " + std::to_string(c.toWidth) + "x" +
                                 std::to_string(c.toHeight);
        for (int y = 0; y < c.toHeight; ++y) {
            for (int x = 0; x < c.toWidth; ++x) {
                const bool pasted =
                    x >= c.px && x < c.px + c.keptW && y >= c.py && y < c.py + c.keptH;
                const uint8_t want = pasted ? Pattern(1 + x - c.px, 1 + y - c.py) : 33;
                ASSERT_EQ(FramePixel(x, y), want) << what << ": pixel " << x << ", " << y;
            }
        }
        EXPECT_EQ(GridShowsPreview(), "") << what;
        EXPECT_TRUE(editor.getMode) << what;
    }
}

TEST(PutBlock, ReadsTheBlockByItsOwnRowStep) {
    // A 2x2 block taken from a frame 50 wide: rows at offsets 50 and 100.
    UseSprite(8, 8);
    ClearScreen(0);
    editor.blockRect = {0, 1, 0, 1};
    editor.blockRowStep = 50;
    editor.blockBuffer.fill(99);
    editor.blockBuffer[50] = 1;
    editor.blockBuffer[51] = 2;
    editor.blockBuffer[100] = 3;
    editor.blockBuffer[101] = 4;
    editor.mouseX = static_cast<int16_t>(GridX(6));
    editor.mouseY = static_cast<int16_t>(GridY(7));
    PutBlock();
    const Legend digits = {{'.', 0}, {'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}};
    EXPECT_EQ(PreviewPicture(digits, 0, 0, 8, 8),
              (Picture{"........", "........", "........", "........", "........", "........",
                       "........", "......12"}));
    EXPECT_EQ(BoxHas(previewX + 8, previewY, 299, 99, 0), "");
}
