#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "frames/shift_flip.h"
#include "frames/undo.h"
#include "platform/screen.h"
#include "tests/frames/frame_helpers.h"
#include "tests/support/editor_fixture.h"

using namespace frames_test;

namespace {

class Undo : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        UseSettings(8, 5, 10, 100);
    }
};

// The grid's screen place of frame cell (x, y).
Place Cell(int x, int y) {
    return {6 + 3 * x, 6 + 3 * y};
}

// Selects colour c in the palette grid.
Script& Colour(Script& script, int c) {
    return Tap(script, {191 + 5 * (c / 32), 21 + 5 * (c % 32)});
}

Script& UndoLastClick(Script& script) {
    return Tap(script, Position(2));
}

} // namespace

TEST_F(Undo, UndoLastTakesBackADotAndASecondBringsItBack) {
    Script script;
    Colour(script, 12);
    OnePassPress(script, Cell(3, 2).x, Cell(3, 2).y);
    Script first = script;
    UndoLastClick(Tap(first, undoMenu));
    RunEditor(Park(first));
    EXPECT_EQ(GetPixel(previewX + 3, previewY + 2), 0) << "the dot is gone";
    EXPECT_EQ(GridShowsPreview(), "");

    Script second;
    UndoLastClick(second);
    Continue(Park(second));
    EXPECT_EQ(GetPixel(previewX + 3, previewY + 2), 12) << "the dot is back";
    EXPECT_EQ(GridShowsPreview(), "");
}

TEST_F(Undo, AHeldPenStrokeIsTakenBackOnlyForItsLastPass) {
    struct Case {
        int lastPasses;   // passes of the main loop with the pointer on the last cell
        uint8_t lastCell; // that cell after UNDO LAST
    };
    // Every pass takes an undo copy before the pen sets its pixel: after one pass on the last
    // cell the undo copy lacks it, after more it already holds it.
    const Case cases[] = {{1, 0}, {3, 12}};
    for (const Case& c : cases) {
        Script script;
        Colour(script, 12);
        script.Move(Cell(1, 1).x, Cell(1, 1).y).Press().Passes(3);
        script.Move(Cell(6, 3).x, Cell(6, 3).y).Passes(c.lastPasses).Polls(3).Release().Polls(8);
        UndoLastClick(Tap(script, undoMenu));
        RunEditor(Park(script));
        EXPECT_EQ(GetPixel(previewX + 1, previewY + 1), 12)
            << c.lastPasses << ": earlier passes stay";
        EXPECT_EQ(GetPixel(previewX + 6, previewY + 3), c.lastCell) << c.lastPasses;
    }
}

TEST_F(Undo, UndoAllShowsTheStoredFrameAndLeavesNothingToUndo) {
    Script script;
    Colour(script, 12);
    OnePassPress(script, Cell(3, 2).x, Cell(3, 2).y);
    Choose(script, undoMenu, 3);
    RunEditor(Park(script), [] {
        StorePatterns(10);
        ShowFrame(4);
        RedrawGrid();
    });
    EXPECT_EQ(WorkingCopy(), Pattern(4));
    EXPECT_EQ(GridShowsPreview(), "");

    Script again;
    UndoLastClick(again);
    Continue(Park(again));
    EXPECT_EQ(WorkingCopy(), Pattern(4)) << "UNDO LAST after UNDO ALL changes nothing";
}

TEST_F(Undo, UndoLastAfterAFlipShowsThePictureBeforeTheLastPressInTheGrid) {
    Script script;
    Colour(script, 12);
    OnePassPress(script, Cell(0, 0).x, Cell(0, 0).y);
    Choose(script, flipMenu, 2);
    Choose(Back(script), undoMenu, 2);
    RunEditor(Park(script));
    // Before the dot: blank. The flip itself took no undo copy.
    EXPECT_EQ(WorkingCopy(), std::vector<uint8_t>(40, 0));

    Script again;
    UndoLastClick(again);
    Continue(Park(again));
    EXPECT_EQ(GetPixel(previewX + 7, previewY), 12) << "the flipped picture is back";
    EXPECT_EQ(GetPixel(previewX, previewY), 0);
}

TEST(UndoProcedures, UndoLastExchangesTheWorkingCopyWithTheUndoCopy) {
    StartEditor(Script().Polls(20));
    SetPicture({"12..", "..34", "5..6"});
    TakeUndoCopy();
    SetPicture({"....", ".77.", "...."});
    UndoLast();
    EXPECT_EQ(Picture(), (std::vector<std::string>{"12..", "..34", "5..6"}));
    EXPECT_EQ(GridShowsPreview(), "");
    UndoLast();
    EXPECT_EQ(Picture(), (std::vector<std::string>{"....", ".77.", "...."}));
}
