#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

namespace {

class Controls : public InTempFolder {};

// Parks the pointer in the grid's lower part, away from every control.
Script& Park(Script& script) {
    return script.Move(60, 170).Polls(4);
}

} // namespace

TEST_F(Controls, PaletteClicksSelectByColumnAndRow) {
    struct Case {
        int x, y;
        int colour;
    };
    const Case cases[] = {{190, 20, 0}, {228, 178, 255}, {195, 20, 32}, {190, 25, 1}, {193, 23, 0}};
    for (const Case& c : cases) {
        Script script;
        script.Click(c.x, c.y);
        RunEditor(Park(script));
        EXPECT_EQ(editor.currentColor, c.colour) << c.x << ", " << c.y;
        const int i = c.colour / 32;
        const int j = c.colour % 32;
        EXPECT_EQ(OutlineHas(189 + 5 * i, 19 + 5 * j, 194 + 5 * i, 24 + 5 * j, 15), "") << c.colour;
        if (c.colour != 0) {
            EXPECT_EQ(BoxHas(189, 19, 193, 19, 0), "") << "the old mark is gone";
        }
    }
}

TEST_F(Controls, HoldingTheButtonOverThePaletteSelectsEachCellPassed) {
    Script script;
    script.Move(190, 20).Press().Polls(6).Move(190, 25).Polls(6).Move(190, 30).Polls(6).Release();
    RunEditor(Park(script));
    EXPECT_EQ(editor.currentColor, 2);
    EXPECT_EQ(BoxHas(189, 19, 194, 19, 0), "") << "colour 0's mark went with the first move";
    EXPECT_EQ(BoxHas(189, 24, 194, 24, 0), "") << "colour 1's top edge";
}

TEST_F(Controls, TheFrameRockerStepsByItsHalves) {
    struct Case {
        const char* what;
        int x, y;
        uint16_t start, expected;
    };
    const Case cases[] = {
        {"forward half", 255, 104, 1, 2},
        {"backward half wraps below 1", 277, 110, 1, 153},
        {"forward half wraps above the last", 266, 107, 153, 1},
        {"backward half", 267, 104, 10, 9},
        {"between rocker and play button", 278, 104, 1, 1},
    };
    for (const Case& c : cases) {
        Script script;
        TimedPress(script, c.x, c.y, 50);
        RunEditor(Park(script), [&] { editor.currentFrame = c.start; });
        EXPECT_EQ(editor.currentFrame, c.expected) << c.what;
        EXPECT_EQ(FrameFieldShows(c.expected), "") << c.what;
    }
}

TEST_F(Controls, HoldingTheRockerStepsEveryHundredMilliseconds) {
    Script script;
    TimedPress(script, 255, 104, 350);
    RunEditor(Park(script));
    EXPECT_EQ(editor.currentFrame, 5) << "steps at about 0, 100, 200 and 300 ms";
}

TEST_F(Controls, SteppingAwayStoresTheFrameAndSteppingBackShowsIt) {
    Script script;
    TimedPress(script, 255, 104, 50);
    TimedPress(script, 277, 104, 50);
    Script there = script;
    RunEditor(Park(script), [] {
        FillBox(5 + 3 * 4, 5 + 3 * 6, 7 + 3 * 4, 7 + 3 * 6, 12);
        PutPixel(244, 46, 12);
    });
    EXPECT_EQ(editor.currentFrame, 1);
    EXPECT_EQ(Pixel(244, 46), 12);
    EXPECT_EQ(BoxHas(17, 23, 19, 25, 12), "") << "the grid shows it again";
    editor.currentFrame = 2;
    LocateFrame();
    EXPECT_EQ(LocatedSlot()[6 * 60 + 4], 0) << "frame 2 stayed empty";
    EXPECT_EQ(editor.undoBuffer[6 * 60 + 4], 12) << "an undo copy of the frame stepped to";
}

TEST_F(Controls, TheSpeedRockerStaysWithinItsRange) {
    struct Case {
        const char* what;
        int x;
        uint16_t start, expected;
    };
    const Case cases[] = {
        {"up one", 255, 150, 151},         {"down one", 277, 150, 149},
        {"0 going down", 277, 0, 0},       {"999 going up", 266, 999, 999},
        {"1500 going up", 255, 1500, 999}, {"1500 going down", 267, 1500, 999},
    };
    for (const Case& c : cases) {
        Script script;
        OnePassPress(script, c.x, 116);
        RunEditor(Park(script), [&] { editor.speed = c.start; });
        EXPECT_EQ(editor.speed, c.expected) << c.what;
        EXPECT_EQ(AllHave(LabelPixels(std::to_string(c.expected), 240, 115), 1), "") << c.what;
    }
}

TEST_F(Controls, HoldingTheSpeedRockerRepeatsOnEveryPass) {
    Script script;
    script.Move(255, 114).Press().Polls(200).Release();
    RunEditor(Park(script), [] { editor.speed = 990; });
    EXPECT_EQ(editor.speed, 999);
}

TEST_F(Controls, PlayingShowsFramesUntilReleaseAndLeavesAnUndoCopyOfTheLast) {
    Script script;
    TimedPress(script, 290, 107, 400);
    RunEditor(Park(script), [] {
        for (uint16_t frame = 1; frame <= 6; ++frame) {
            editor.currentFrame = frame;
            LocateFrame();
            LocatedSlot()[0] = static_cast<uint8_t>(100 + frame);
        }
        editor.currentFrame = 1;
        PutPixel(240, 40, 101);
        TakeUndoCopy();
    });
    EXPECT_GE(editor.currentFrame, 3);
    EXPECT_LE(editor.currentFrame, 5);
    EXPECT_EQ(Pixel(240, 40), 100 + editor.currentFrame);
    EXPECT_EQ(Pixel(6, 6), 100 + editor.currentFrame) << "the grid shows the last frame";
    EXPECT_EQ(FrameFieldShows(editor.currentFrame), "");
    // An undo copy of the frame where playing stopped: UNDO LAST cannot bring frame 1's
    // picture into it.
    EXPECT_EQ(editor.undoBuffer[0], 100 + editor.currentFrame);
}

TEST_F(Controls, PlayingAtSpeedOneHundredFiftyShowsAFrameEveryHundredFiftyMilliseconds) {
    Script script;
    TimedPress(script, 290, 107, 1000);
    RunEditor(Park(script), [] { editor.speed = 150; });
    EXPECT_EQ(editor.currentFrame, 8) << "frames 2..8 at about 0, 150, ... 900 ms";
}

TEST_F(Controls, TheCoordinateButtonTogglesTheDisplay) {
    Script script;
    script.Click(33, 190).Move(5 + 3 * 12 + 1, 5 + 3 * 34).Polls(4);
    RunEditor(script);
    EXPECT_TRUE(editor.coordinatesOn);
    EXPECT_EQ(Pixel(32, 190), 10) << "pressed look";
    EXPECT_EQ(AllHave(LabelPixels("12", 10, 189), 10), "");
    EXPECT_EQ(AllHave(LabelPixels("34", 20, 189), 10), "");

    Script again;
    again.Click(33, 190).Click(33, 190);
    RunEditor(Park(again));
    EXPECT_FALSE(editor.coordinatesOn) << "two clicks: on, then off";
    EXPECT_EQ(Pixel(32, 190), 4);
}
