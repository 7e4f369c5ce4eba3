#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "frames/shift_flip.h"
#include "platform/screen.h"
#include "tests/frames/frame_helpers.h"
#include "tests/support/editor_fixture.h"

using namespace frames_test;

namespace {

using Rows = std::vector<std::string>;

// One of the procedures under test: a shift step or a flip.
using Step = void (*)();

// The procedures run on their own; no button is down, so the vertical shifts make one step.
void Start() {
    StartEditor(Script().Polls(5000));
}

} // namespace

TEST(ShiftFlip, OneStepMovesThePictureByOnePixel) {
    struct Case {
        const char* what;
        Step step;
        bool wraps;
        Rows before, after;
    };
    const Rows picture = {"1234", "5678", "9abc"};
    const Case cases[] = {
        {"up, wrapping", ShiftUp, true, picture, {"5678", "9abc", "1234"}},
        {"up, CUT", ShiftUp, false, picture, {"5678", "9abc", "...."}},
        {"down, wrapping", ShiftDown, true, picture, {"9abc", "1234", "5678"}},
        {"down, CUT", ShiftDown, false, picture, {"....", "1234", "5678"}},
        {"left, wrapping", ShiftLeft, true, picture, {"2341", "6785", "abc9"}},
        {"left, CUT", ShiftLeft, false, picture, {"234.", "678.", "abc."}},
        {"right, wrapping", ShiftRight, true, picture, {"4123", "8567", "c9ab"}},
        {"right, CUT", ShiftRight, false, picture, {".123", ".567", ".9ab"}},
        {"one pixel wide, left, wrapping", ShiftLeft, true, {"1", "2", "3"}, {"1", "2", "3"}},
        {"one pixel wide, right, wrapping", ShiftRight, true, {"1", "2", "3"}, {"1", "2", "3"}},
        {"one pixel wide, left, CUT", ShiftLeft, false, {"1", "2", "3"}, {".", ".", "."}},
        {"one pixel wide, right, CUT", ShiftRight, false, {"1", "2", "3"}, {".", ".", "."}},
        {"one pixel high, up, wrapping", ShiftUp, true, {"123"}, {"123"}},
        {"one pixel high, down, wrapping", ShiftDown, true, {"123"}, {"123"}},
        {"one pixel high, up, CUT", ShiftUp, false, {"123"}, {"..."}},
        {"one pixel high, down, CUT", ShiftDown, false, {"123"}, {"..."}},
        {"FLIP X, 5 x 5: columns 0 and 4, 1 and 3 change places, 2 stays",
         FlipX,
         true,
         {"12345", "6789a", "bcdef", "ghijk", "lmnop"},
         {"54321", "a9876", "fedcb", "kjihg", "ponml"}},
        {"FLIP Y, odd height: the middle row stays",
         FlipY,
         true,
         {"1234", "5678", "9abc"},
         {"9abc", "5678", "1234"}},
        {"FLIP Y, even height", FlipY, true, {"12", "34", "56", "78"}, {"78", "56", "34", "12"}},
        {"FLIP X, even width", FlipX, true, {"1234", "5678"}, {"4321", "8765"}},
    };
    for (const Case& c : cases) {
        Start();
        editor.shiftWraps = c.wraps;
        SetPicture(c.before);
        c.step();
        EXPECT_EQ(Picture(), c.after) << c.what;
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
        EXPECT_EQ(GetPixel(previewX + editor.spriteWidth, previewY), 243)
            << c.what << ": nothing beside the frame";
        EXPECT_EQ(GetPixel(previewX, previewY + editor.spriteHeight), 243)
            << c.what << ": nothing below the frame";
    }
}

TEST(ShiftFlip, RepeatingComesBackToTheStart) {
    struct Case {
        const char* what;
        Step step;
        int times;
        bool wraps;
        bool blank; // the result is all colour 0 instead of the starting picture
    };
    const Case cases[] = {
        {"up H times, wrapping", ShiftUp, 5, true, false},
        {"down H times, wrapping", ShiftDown, 5, true, false},
        {"left W times, wrapping", ShiftLeft, 6, true, false},
        {"right W times, wrapping", ShiftRight, 6, true, false},
        {"up H times, CUT", ShiftUp, 5, false, true},
        {"right W times, CUT", ShiftRight, 6, false, true},
        {"FLIP X twice", FlipX, 2, true, false},
        {"FLIP Y twice", FlipY, 2, true, false},
    };
    const Rows picture = {"1.2.3.", "456789", ".a.b.c", "d.e.f.", "123456"};
    for (const Case& c : cases) {
        Start();
        editor.shiftWraps = c.wraps;
        SetPicture(picture);
        for (int i = 0; i < c.times; ++i) {
            c.step();
        }
        EXPECT_EQ(Picture(), c.blank ? Rows(5, "......") : picture) << c.what;
    }
}

namespace {

class ShiftControl : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        UseSettings(4, 3, 10, 100);
    }
};

const Rows start = {"1234", "5678", "9abc"};

void PaintStart() {
    SetPicture(start);
    StoreCurrentFrame();
}

} // namespace

TEST_F(ShiftControl, EachArrowShiftsItsWayWithAnUndoCopyFirst) {
    struct Case {
        int y;
        Rows after;
    };
    const Case cases[] = {
        {41, {"5678", "9abc", "1234"}},
        {59, {"9abc", "1234", "5678"}},
        {60, {"2341", "6785", "abc9"}},
        {79, {"4123", "8567", "c9ab"}},
    };
    for (const Case& c : cases) {
        Script script;
        OnePassPress(script, 308, c.y);
        RunEditor(Park(script), PaintStart);
        EXPECT_EQ(Picture(), c.after) << "arrow at y " << c.y;
        std::vector<uint8_t> before(12);
        for (int i = 0; i < 12; ++i) {
            before[i] = ColourOf(start[i / 4][i % 4]);
        }
        EXPECT_EQ(std::vector<uint8_t>(editor.undoBuffer.begin(), editor.undoBuffer.begin() + 12),
                  before)
            << "arrow at y " << c.y;
    }
}

TEST_F(ShiftControl, UndoLastTakesBackAHeldVerticalShiftWholeButAHorizontalOneStepByStep) {
    // Sides of 9 and 7 pixels, so several steps never add up to a whole turn by chance.
    UseSettings(9, 7, 10, 100);
    const Rows picture = {"123456789", "abcdefghi", ".1.2.3.4.", "jklmnopqr",
                          "9.8.7.6.5", "stuvwxyz1", "2.3.4.5.6"};
    const auto paint = [&] {
        SetPicture(picture);
        StoreCurrentFrame();
    };
    const auto rotateRight = [](Rows rows) {
        for (std::string& row : rows) {
            row = row.back() + row.substr(0, row.size() - 1);
        }
        return rows;
    };
    struct Case {
        const char* what;
        int y;
    };
    for (const Case& c : {Case{"up", 45}, Case{"left", 65}}) {
        Script held;
        TimedPress(held, 308, c.y, 33);
        Script undone = held;
        RunEditor(Park(held), paint);
        const Rows shifted = Picture();

        Choose(undone, undoMenu, 2);
        RunEditor(Park(undone), paint);
        if (c.y == 45) {
            // The up arrow loops by itself while held, after one undo copy.
            EXPECT_NE(shifted, picture) << "the held shift moved the picture";
            EXPECT_EQ(Picture(), picture) << c.what;
        } else {
            // Each pass of the main loop makes one step with its own undo copy.
            EXPECT_NE(rotateRight(shifted), picture) << "the held shift made several steps";
            EXPECT_EQ(Picture(), rotateRight(shifted)) << c.what << ": one step back";
        }
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
    }
}

TEST_F(ShiftControl, CutTogglesOncePerPressAndShowsItsState) {
    struct Case {
        int presses;
        uint32_t holdMs;
        bool wraps;
    };
    const Case cases[] = {{1, 0, false}, {2, 0, true}, {1, 300, false}};
    for (const Case& c : cases) {
        Script script;
        for (int i = 0; i < c.presses; ++i) {
            if (c.holdMs == 0) {
                Tap(script, {308, 94});
            } else {
                TimedPress(script, 308, 94, c.holdMs);
            }
        }
        RunEditor(Park(script));
        EXPECT_EQ(editor.shiftWraps, c.wraps) << c.presses << " presses";
        // The pressed look (green dot) while CUT is on, the raised look (red dot) otherwise.
        EXPECT_EQ(GetPixel(307, 92), c.wraps ? 4 : 10) << c.presses << " presses";
        EXPECT_EQ(GetPixel(311, 96), c.wraps ? 244 : 243) << c.presses << " presses";
    }
}

TEST_F(ShiftControl, FlipFromTheMenuActsOncePerPress) {
    Script script;
    Tap(script, flipMenu);
    TimedPress(script, Position(3).x, Position(3).y, 300);
    RunEditor(Park(script), PaintStart);
    EXPECT_EQ(Picture(), (Rows{"9abc", "5678", "1234"}));
    EXPECT_EQ(GridShowsPreview(), "");
}
