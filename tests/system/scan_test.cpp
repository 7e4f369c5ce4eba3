#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/screen.h"
#include "system/scan.h"
#include "tests/support/screen_checks.h"
#include "tests/system/system_scenarios.h"

namespace {

class Scan : public InTempFolder {
  protected:
    void TearDown() override {
        frameStoreBlockLimit = maxBlocks;
        InTempFolder::TearDown();
    }
};

struct Dot {
    int frame, x, y;
};

uint8_t DotColour(const Dot& d) {
    return static_cast<uint8_t>(100 + d.frame % 100);
}

} // namespace

TEST_F(Scan, TheWaitBoxIsCentredOnItsText) {
    struct Case {
        const char* text;
        int left, right;
    };
    const Case cases[] = {
        {"SCANNING, please wait !", 60, 260},
        {"CONVERTING, please wait !", 52, 268},
    };
    for (const Case& c : cases) {
        StartEditor(Script());
        ShowWaitBox(c.text);
        EXPECT_EQ(OutlineHas(c.left, 110, c.right, 130, 243), "") << c.text;
        EXPECT_EQ(OutlineHas(c.left - 1, 109, c.right + 1, 131, 245), "") << c.text;
        EXPECT_EQ(OutlineHas(c.left - 2, 108, c.right + 2, 132, 247), "") << c.text;
        EXPECT_EQ(OutlineHas(c.left - 3, 107, c.right + 3, 133, 0), "") << c.text;
        EXPECT_EQ(AllHave(Text8Pixels(c.text, c.left + 8, 116), 241), "") << c.text;
        EXPECT_EQ(Pixel(c.left - 4, 120), 0) << c.text << ": the grid beside the box";
    }
}

TEST_F(Scan, FramesAreTrimmedToTheirDrawnPixels) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<Dot> dots;
        int newWidth, newHeight, newMaxFrames;
        std::vector<Dot> moved; // where the dots are afterwards
    };
    // 40x40 frames: 40 in a block, 360 in all; 38x35: 48 in a block.
    const Case cases[] = {
        // clang-format off
        {"frame 7 at (3, 4) and frame 20 at (20, 30)", 40, 40, {{7, 3, 4}, {20, 20, 30}},
         18, 27, 999, {{7, 0, 0}, {20, 17, 26}}},
        {"one pixel at (10, 10), enlarged from there", 40, 40, {{1, 10, 10}},
         12, 11, 999, {{1, 0, 0}}},
        {"the last column, the last row and the last frame", 40, 40, {{3, 39, 5}, {360, 2, 39}},
         38, 35, 432, {{3, 37, 0}, {360, 0, 34}}},
        {"a sprite one pixel wide", 1, 60, {{2, 0, 30}, {5, 0, 40}},
         8, 17, 999, {{2, 0, 0}, {5, 0, 10}}},
        {"a sprite one pixel high", 60, 1, {{4, 5, 0}, {4, 50, 0}},
         48, 3, 999, {{4, 0, 0}, {4, 45, 0}}},
        // clang-format on
    };
    for (const Case& c : cases) {
        WriteSettingsForSize(c.width, c.height);
        StartEditor(Script());
        for (const Dot& d : c.dots) {
            StoredPixel(d.frame, d.x, d.y) = DotColour(d);
        }
        ShowFrame(2);
        ScanCommand();
        EXPECT_EQ(editor.spriteWidth, c.newWidth) << c.what;
        EXPECT_EQ(editor.spriteHeight, c.newHeight) << c.what;
        EXPECT_EQ(editor.maxFrames, c.newMaxFrames) << c.what;
        EXPECT_EQ(editor.currentFrame, 1) << c.what;
        EXPECT_EQ(editor.currentMenu, 0) << c.what;
        int drawn = 0;
        for (int n = 1; n <= editor.maxFrames; ++n) {
            for (int y = 0; y < editor.spriteHeight; ++y) {
                for (int x = 0; x < editor.spriteWidth; ++x) {
                    drawn += StoredPixel(n, x, y) != 0;
                }
            }
        }
        EXPECT_EQ(drawn, static_cast<int>(c.moved.size())) << c.what;
        for (const Dot& d : c.moved) {
            EXPECT_EQ(StoredPixel(d.frame, d.x, d.y), DotColour(d))
                << c.what << ": frame " << d.frame;
        }
    }
}

TEST_F(Scan, EmptySpritesKeepTheirSizeUnlessTooSmall) {
    struct Case {
        int width, height, newWidth, newHeight;
    };
    const Case cases[] = {{60, 60, 60, 60}, {10, 10, 12, 11}, {10, 13, 10, 13}};
    for (const Case& c : cases) {
        frameStoreBlockLimit = 3;
        WriteSettingsForSize(c.width, c.height);
        StartEditor(Script());
        const int frames = editor.maxFrames;
        ScanCommand();
        EXPECT_EQ(editor.spriteWidth, c.newWidth) << c.width << "x" << c.height;
        EXPECT_EQ(editor.spriteHeight, c.newHeight) << c.width << "x" << c.height;
        if (c.newWidth == c.width && c.newHeight == c.height) {
            EXPECT_EQ(editor.maxFrames, frames);
        }
        bool empty = true;
        for (int b = 0; b < editor.blockCount; ++b) {
            for (int i = 0; i < blockSize; ++i) {
                empty = empty && editor.frameBlocks[b][i] == 0;
            }
        }
        EXPECT_TRUE(empty) << c.width << "x" << c.height;
    }
}

TEST_F(Scan, ScanFromTheMenuTakesTheFrameBeingEdited) {
    Script script;
    ChooseSystemItem(script, scanPosition);
    script.Move(150, 192).Polls(20);
    WriteSettingsForSize(40, 40);
    // Frame 3 is being edited: its pixels are in the preview only, not yet in the store.
    RunEditor(script, [] {
        ShowFrame(3);
        PutPixel(240 + 5, 40 + 6, 17);
        PutPixel(240 + 30, 40 + 28, 18);
    });
    EXPECT_EQ(editor.spriteWidth, 26);
    EXPECT_EQ(editor.spriteHeight, 23);
    EXPECT_EQ(StoredPixel(3, 0, 0), 17);
    EXPECT_EQ(StoredPixel(3, 25, 22), 18);
    EXPECT_EQ(editor.currentMenu, 0);
    EXPECT_EQ(AllHave(LabelPixels("1", 240, 105), 1), "") << "frame 1 is shown";
    EXPECT_EQ(Pixel(240 + 26, 40), 243) << "the preview beyond the new frame";
    EXPECT_EQ(OutlineHas(237, 138, 269, 150, 244), "") << "the main menu";
}
