#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "tests/support/screen_checks.h"
#include "tests/system/system_scenarios.h"

namespace {

class NumberEntry : public InTempFolder {
  protected:
    void TearDown() override {
        frameStoreBlockLimit = maxBlocks;
        InTempFolder::TearDown();
    }
};

constexpr int frameFieldX = 245;
constexpr int frameFieldY = 107;
constexpr int speedFieldX = 245;
constexpr int speedFieldY = 117;

// A click on a field, then the keys; keysBefore arrive together with the press.
Script EntryScript(int x, int y, std::string_view keysBefore, std::string_view keys) {
    Script script;
    script.Move(x, y).Polls(3).Keys(keysBefore).Press().Polls(4).Release().Polls(4);
    script.Keys(keys).Move(150, 192).Polls(20);
    return script;
}

} // namespace

TEST_F(NumberEntry, TypedFrameNumbersAreKeptWithinTheFrames) {
    struct Case {
        const char* what;
        const char* keysBefore;
        const char* keys;
        int frame;
    };
    // Three blocks of 60x60 frames hold 51.
    const Case cases[] = {
        {"999 beyond the last frame", "", "999", 51},
        {"0 0 7 ends after the third digit", "", "007", 7},
        {"Enter alone", "", "\r", 1},
        {"0", "", "0\r", 1},
        {"a key typed before the click is no digit", "5", "2\r", 2},
        {"Backspace with no digit does nothing", "", "\b\b4\r", 4},
        {"Backspace takes the last digit", "", "34\b\r", 3},
    };
    for (const Case& c : cases) {
        frameStoreBlockLimit = 3;
        RunEditor(EntryScript(frameFieldX, frameFieldY, c.keysBefore, c.keys), [] {
            FillFramesWithPattern(editor.maxFrames);
            ShowFrame(5);
            PutPixel(241, 41, 0); // an edit of frame 5, not yet stored
        });
        ASSERT_EQ(editor.maxFrames, 51);
        EXPECT_EQ(editor.currentFrame, c.frame) << c.what;
        EXPECT_EQ(FrameFieldShows(c.frame), "") << c.what;
        EXPECT_EQ(Pixel(240 + 3, 40 + 2), PatternPixel(c.frame, 3, 2)) << c.what << ": preview";
        EXPECT_EQ(Pixel(5 + 3 * 3, 5 + 3 * 2), PatternPixel(c.frame, 3, 2)) << c.what << ": grid";
        EXPECT_EQ(StoredPixel(5, 1, 1), 0) << c.what << ": the frame left was stored";
    }
}

TEST_F(NumberEntry, TypedSpeedIsTakenAsItIs) {
    struct Case {
        const char* what;
        const char* keysBefore;
        const char* keys;
        int speed;
    };
    const Case cases[] = {
        {"Enter alone", "", "\r", 0},
        {"999", "", "999", 999},
        {"0 0 7", "", "007", 7},
        {"a key typed before the click is no digit", "9", "42\r", 42},
        {"letters are ignored", "", "x1y\r", 1},
    };
    for (const Case& c : cases) {
        RunEditor(EntryScript(speedFieldX, speedFieldY, c.keysBefore, c.keys));
        EXPECT_EQ(editor.speed, c.speed) << c.what;
        EXPECT_EQ(BoxHas(239, 114, 251, 114, 243), "") << c.what;
        EXPECT_EQ(AllHave(LabelPixels(std::to_string(c.speed), 240, 115), 1), "") << c.what;
        EXPECT_EQ(editor.currentFrame, 1) << c.what;
    }
}

TEST_F(NumberEntry, TheEntryShowsItsCursorInTheEmptiedField) {
    // The script runs out while the entry waits for its second digit.
    Script script;
    script.Click(frameFieldX, frameFieldY, 4, 4).Key('8');
    script.Polls(10);
    RunEditor(script, [] { ShowFrame(123); });
    EXPECT_EQ(AllHave(LabelPixels("8", 240, 105), 246), "");
    EXPECT_EQ(BoxHas(244, 105, 247, 109, 246), "") << "the cursor at the second place";
    EXPECT_EQ(BoxHas(248, 104, 251, 110, 243), "") << "the old number is gone";
}
