/*
 * Plays scripted mouse and key input into the running editor and checks that undo and redo bring
 * back exactly the earlier and later states. SetUp builds a small animation with an unstored pixel
 * and altered colours, and StepCases holds the scripts that each make one step. The tests compare
 * snapshots taken with Now() around calls of Continue, while ExpectedFrame and ExpectShown check
 * which frame is on display. Editor, screen and history are global, so a script goes on from where
 * the one before it stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/undo_history.h"
#include "editor/views.h"
#include "files/history_step.h"
#include "platform/files.h"
#include "platform/key_bytes.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "tests/files/disk_scripts.h"
#include "tests/frames/frame_helpers.h"
#include "tests/palette/palette_helpers.h"
#include "tests/support/editor_animation.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/sprite_bytes.h"
#include "tests/system/system_scenarios.h"
#include "tests/tools/tool_scripts.h"

namespace {

using frames_test::Choose;
using frames_test::clearMenu;
using frames_test::copyMenu;
using frames_test::flipMenu;
using frames_test::Frames;
using frames_test::messageOk;
using frames_test::Tap;
using frames_test::undoMenu;

// Frames of 16x12, four of them drawn: stripes and a bar inside a margin, so that FILL, SCAN and
// the frame commands all have something to change.
uint8_t Drawn(int n, int x, int y) {
    // Columns 5 and 9 and the bar in row 5 are drawn. The value holds both frame and column, so a
    // pixel from the wrong frame or place is noticed: column 5 is 37 in frame 2 and 69 in frame 4.
    // The largest value, 76, fits a byte.
    const bool inside = x >= 2 && x <= 12 && y >= 2 && y <= 9;
    return inside && (x % 4 == 1 || y == 5) ? static_cast<uint8_t>(16 * n + x) : 0;
}

constexpr int width = 16;
constexpr int height = 12;

std::vector<uint8_t> PaletteFileBytes() {
    std::vector<uint8_t> bytes = {'*', 'P', 'A', 'L'};
    // 256 entries of three values; the modulo keeps each value in the range 0 to 63.
    for (int i = 0; i < 768; ++i) {
        bytes.push_back(static_cast<uint8_t>((i * 7) % 64));
    }
    bytes.push_back('*');
    return bytes;
}

class UndoHistory : public InTempFolder {
  protected:
    // The order matters: the settings and files must be there before the editor starts, the frames
    // are filled in before frame 2 is shown, and the history is reset at the very end. The tests
    // count steps from zero, so nothing done here may be left in the history.
    void SetUp() override {
        InTempFolder::SetUp();
        frames_test::UseSettings(width, height, 6, 150);
        // A file of the same size for LOAD and MERGE, and a palette file for the colour menu.
        WriteBytes("OTHER.SPR", SpriteImageOf(width, height, 3, [](int n, int i) {
                                    return static_cast<uint8_t>(i % 5 == 0 ? n + 100 : 0);
                                }).bytes);
        WriteBytes("WARM.PAL", PaletteFileBytes());
        StartEditor(Script());
        for (int n = 1; n <= 4; ++n) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // Writes straight into the frame store, past the tools and menus.
                    StoredFrameSlot(static_cast<uint16_t>(n))[y * width + x] = Drawn(n, x, y);
                }
            }
        }
        ShowFrame(2);
        // A change of the working copy that is not stored yet: UNDO ALL has something to drop.
        PutPixel(previewX + 3, previewY + 3, 77);
        // The pixel went only into the preview, so the grid has to be drawn again; ExpectShown
        // later wants the two to agree.
        RedrawGrid();
        SetCurrentColor(5);
        // Colours a RESTORE or the key C brings back.
        SetPaletteEntry(7, 1, 2, 3);
        SetPaletteEntry(245, 0, 0, 0);
        ResetHistory();
    }
    // Both limits are globals that some tests lower. gtest runs TearDown even after a failed
    // ASSERT, so the next test starts with the normal values in any case.
    void TearDown() override {
        historyBudget = defaultHistoryBudget;
        stepMemoryLimit = std::numeric_limits<size_t>::max();
        InTempFolder::TearDown();
    }
};

// Leaves the colour menu through its BACK button. Like the other helpers it returns the script it
// was given, so calls can be nested or chained.
Script& ColoursBack(Script& s) {
    return ColorMenuButton(s, backButton).Polls(6);
}
// A DISK item that opens the file window, and the window's OK.
Script& DiskItem(Script& s, int x, int y) {
    return Disk(s, x, y).Click(selectorOkX, selectorOkY);
}
// The cells are the same for both SIZE cases; answerX picks the answer to the question about
// conversion, yesX or noX.
Script& Size(Script& s, int answerX) {
    return SizeCells(s, 2, 1, 13, 9, answerX);
}

// One user action that must make exactly one history step. The chain test looks cases up by name,
// so a renamed case has to be renamed there too.
struct StepCase {
    const char* name;
    std::function<void(Script&)> make;
};

// Each script starts from the state SetUp leaves and must change something, or the test that runs
// them all stops at its first ASSERT. That is why SetUp alters colours and leaves a pixel
// unstored: RESTORE, key C and UNDO ALL would otherwise have nothing to do.
std::vector<StepCase> StepCases() {
    auto drag = [](int tool) {
        // The tool number is captured by value, because the returned lambda is called long after
        // drag has returned.
        return [tool](Script& s) { DragCells(ChooseTool(s, tool), {{3, 4}, {9, 7}, {10, 10}}); };
    };
    return {
        {"pen stroke", drag(0)},
        {"line", drag(1)},
        {"box", drag(2)},
        {"filled box", drag(3)},
        {"circle", drag(4)},
        {"filled circle", drag(5)},
        {"FILL", [](Script& s) { ChooseTool(s, 6).Click(GridX(3), GridY(3)); }},
        {"GET, then PUT",
         [](Script& s) {
             // GET by itself changes no picture, so the drag and the click that puts the piece
             // down are expected to count as one step.
             DragCells(ChooseTool(s, 7), {{1, 2}, {6, 6}});
             s.Click(GridX(8), GridY(5));
         }},
        {"right-button erase",
         [](Script& s) {
             // Cell (5, 3) lies on a stripe of frame 2, so there is a pixel to erase.
             PressAt(s, GridX(5), GridY(3), rightButton).Polls(3).Release().Polls(4);
         }},
        {"CLEAR ONE", [](Script& s) { Choose(s, clearMenu, 2); }},
        {"CLEAR ALL", [](Script& s) { Tap(Choose(s, clearMenu, 3), messageOk); }},
        {"CLEAR SOME",
         [](Script& s) {
             Tap(Frames(Choose(s, clearMenu, 4), {1, 3}), messageOk);
         }},
        {"COPY LAST", [](Script& s) { Choose(s, copyMenu, 2); }},
        {"COPY ONE",
         [](Script& s) {
             Frames(Choose(s, copyMenu, 3), {3, 1});
         }},
        {"COPY SOME",
         [](Script& s) {
             Frames(Choose(s, copyMenu, 4), {1, 2, 4});
         }},
        {"MIX",
         [](Script& s) {
             Frames(Choose(s, copyMenu, 5), {3, 1, 4});
         }},
        {"a held press on a shift arrow", [](Script& s) { s.Click(308, 45, 40); }},
        {"FLIP X", [](Script& s) { Choose(s, flipMenu, 2); }},
        {"FLIP Y", [](Script& s) { Choose(s, flipMenu, 3); }},
        {"UPS LAST", [](Script& s) { Choose(s, undoMenu, 2); }},
        {"UPS ALL", [](Script& s) { Choose(s, undoMenu, 3); }},
        {"a slider drag",
         [](Script& s) {
             // The slider passes through several positions while the button is held, yet the whole
             // drag has to be a single step.
             OpenColorMenu(s).Move(41, 120).Polls(3).Press().Polls(3).Move(41, 90).Polls(3).Move(
                 41, 80);
             ColoursBack(s.Polls(3).Release().Polls(4));
         }},
        {"palette COPY",
         [](Script& s) {
             ColoursBack(AnswerColours(ColorMenuButton(OpenColorMenu(s), copyButton), {1, 3, 200}));
         }},
        {"palette SWAP",
         [](Script& s) {
             ColoursBack(AnswerColours(ColorMenuButton(OpenColorMenu(s), swapButton), {1, 7}));
         }},
        {"palette MIX",
         [](Script& s) {
             ColoursBack(AnswerColours(ColorMenuButton(OpenColorMenu(s), mixButton), {1, 2, 9}));
         }},
        {"palette INVERT",
         [](Script& s) {
             ColoursBack(AnswerColours(ColorMenuButton(OpenColorMenu(s), invertButton), {1, 4}));
         }},
        {"palette FADE",
         [](Script& s) {
             ColoursBack(AnswerColours(ColorMenuButton(OpenColorMenu(s), fadeButton), {2, 40}));
         }},
        {"palette RESTORE",
         [](Script& s) { ColoursBack(ColorMenuButton(OpenColorMenu(s), restoreButton)); }},
        {"palette LOAD",
         [](Script& s) {
             ColoursBack(
                 ColorMenuButton(OpenColorMenu(s), loadButton).Click(selectorOkX, selectorOkY));
         }},
        {"key C in the colour menu",
         [](Script& s) { ColoursBack(OpenColorMenu(s).Key('C').Polls(6)); }},
        {"key C", [](Script& s) { s.Key('C').Polls(6); }},
        {"LOAD", [](Script& s) { DiskItem(s, loadX, loadY).Polls(10); }},
        {"MERGE", [](Script& s) { DiskItem(s, mergeX, mergeY).Keys("3\r").Polls(20); }},
        {"SIZE with conversion", [](Script& s) { Size(s, yesX); }},
        {"SIZE without conversion", [](Script& s) { Size(s, noX); }},
        {"SCAN", [](Script& s) { ChooseSystemItem(s, scanPosition); }},
    };
}

// The frame the editor shows after a step is taken back or done again: the current one if the
// step changed it, else the lowest it changed; the last one where the frames end before it.
int ExpectedFrame(const Animation& from, const Animation& to, int current) {
    // With another size or count the frames can't be compared one by one, so the current number is
    // kept as far as it exists: frame 5 becomes 3 when only 3 frames are left.
    if (from.width != to.width || from.height != to.height || from.count != to.count) {
        return std::min(current, to.count);
    }
    const std::vector<int> changed = ChangedFrames(from, to);
    // An empty list means that only colours changed, and the view stays where it is. If frames 1
    // and 3 changed while 2 is current, the answer is 1; taking the front relies on ChangedFrames
    // listing them in rising order.
    if (changed.empty() || std::find(changed.begin(), changed.end(), current) != changed.end()) {
        return current;
    }
    return changed.front();
}

// After a step was taken back or done again: the frame shown everywhere, and UNDO LAST holding
// that picture.
void ExpectShown(const std::string& what, int frame) {
    EXPECT_EQ(editor.currentFrame, frame) << what;
    // The screen helpers return an empty string when all is well and otherwise a text that says
    // what differs.
    EXPECT_EQ(FrameFieldShows(frame), "") << what;
    EXPECT_EQ(GridShowsPreview(), "") << what;
    std::vector<uint8_t> working(editor.frameSize);
    CopyPreviewTo(working.data());
    // Only the first frameSize bytes are compared; undoBuffer must be at least that long.
    EXPECT_TRUE(std::equal(working.begin(), working.end(), editor.undoBuffer.begin()))
        << what << ": the undo copy is the picture shown";
}

} // namespace

TEST_F(UndoHistory, EveryKindOfStepIsTakenBackAndDoneAgainExactly) {
    for (const StepCase& c : StepCases()) {
        SCOPED_TRACE(c.name);
        // All cases share one gtest test, so the fixture is renewed by hand. This TearDown pairs
        // with the SetUp before it, and the last SetUp of the loop with the TearDown that gtest
        // calls itself.
        TearDown();
        SetUp();
        const Animation before = Now();
        Script script;
        c.make(script);
        script.Move(150, 192).Polls(10);
        frames_test::Continue(script);
        const Animation after = Now();
        ASSERT_NE(Difference(after, before), "the same") << "the step changed nothing";
        ASSERT_EQ(HistoryStepCount(), 1) << "one step";
        // Read before the undo, which may move to another frame; ExpectedFrame needs the number
        // from which the undo started.
        const int current = editor.currentFrame;

        frames_test::Continue(ParkedKeys({keyUndo}));
        EXPECT_EQ(Difference(Now(), before), "the same") << "taken back";
        ExpectShown("taken back", ExpectedFrame(after, before, current));

        // Redo starts from the frame the undo ended on, which need not be the one current after
        // the step. The two animations change places in the call below for the same reason: redo
        // goes from before to after.
        const int undoneAt = editor.currentFrame;
        frames_test::Continue(ParkedKeys({keyRedo}));
        EXPECT_EQ(Difference(Now(), after), "the same") << "done again";
        ExpectShown("done again", ExpectedFrame(before, after, undoneAt));
    }
}

TEST_F(UndoHistory, AChainOfStepsGoesBackToTheStartAndForwardToTheEnd) {
    std::vector<Animation> states = {Now()};
    const std::vector<StepCase> cases = StepCases();
    // Mixes drawing, colour, frame, size and file steps, so that steps of different kinds are
    // undone across each other. What follows SIZE runs on frames of the new size.
    const char* chain[] = {"pen stroke",    "palette FADE", "COPY SOME", "SIZE with conversion",
                           "filled circle", "CLEAR ALL",    "LOAD",      "palette SWAP"};
    for (const char* name : chain) {
        const auto c = std::find_if(cases.begin(), cases.end(),
                                    [&](const StepCase& s) { return std::string(s.name) == name; });
        ASSERT_NE(c, cases.end()) << name;
        Script script;
        c->make(script);
        frames_test::Continue(script.Move(150, 192).Polls(10));
        // The scripts expect to start from the main menu, so a sub-menu left open by one step is
        // closed before the next. The step count checked after the loop also shows that this adds
        // no step.
        if (editor.currentMenu != 0) {
            Script back;
            frames_test::Continue(frames_test::Back(back).Move(150, 192).Polls(6));
        }
        states.push_back(Now());
        ASSERT_NE(Difference(states.back(), states[states.size() - 2]), "the same") << name;
    }
    ASSERT_EQ(HistoryStepCount(), static_cast<int>(std::size(chain)));
    // Eight steps give nine states. The editor is in states[8], so the first undo must lead to
    // states[7] and the last one to states[0].
    for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i) {
        frames_test::Continue(ParkedKeys({keyUndo}));
        EXPECT_EQ(Difference(Now(), states[i]), "the same") << "back to state " << i;
    }
    frames_test::Continue(ParkedKeys({keyUndo}));
    EXPECT_EQ(Difference(Now(), states[0]), "the same") << "nothing before the start";
    for (size_t i = 1; i < states.size(); ++i) {
        frames_test::Continue(ParkedKeys({keyRedo}));
        EXPECT_EQ(Difference(Now(), states[i]), "the same") << "forward to state " << i;
    }
    frames_test::Continue(ParkedKeys({keyRedo}));
    EXPECT_EQ(Difference(Now(), states.back()), "the same") << "nothing after the end";
}

TEST_F(UndoHistory, ANewStepDropsWhatWasTakenBack) {
    Script strokes;
    DragCells(ChooseTool(strokes, 0), {{3, 3}, {4, 3}});
    // The strokes lie in separate cells, so a dropped stroke that came back would show up in the
    // comparison.
    DragCells(strokes, {{6, 8}, {7, 8}});
    frames_test::Continue(strokes.Move(150, 192).Polls(6));
    frames_test::Continue(ParkedKeys({keyUndo}));
    ASSERT_EQ(HistoryUndoneCount(), 1);

    Script another;
    DragCells(another, {{10, 1}, {11, 1}});
    frames_test::Continue(another.Move(150, 192).Polls(6));
    const Animation now = Now();
    // The first stroke and the new one; the second stroke was taken back and is gone for good.
    EXPECT_EQ(HistoryStepCount(), 2);
    EXPECT_EQ(HistoryUndoneCount(), 0);
    frames_test::Continue(ParkedKeys({keyRedo}));
    EXPECT_EQ(Difference(Now(), now), "the same") << "nothing left to do again";
}

TEST_F(UndoHistory, UpsLastKeepsItsOwnCopyAndIsAStepItself) {
    // This state includes the pixel that is not stored yet, so UNDO LAST has to return to the
    // picture before the press and not to the stored frame.
    const Animation start = Now();
    // A line: its drag is one pass of the main loop, so UNDO LAST takes all of it back.
    Script stroke;
    DragCells(ChooseTool(stroke, 1), {{3, 3}, {4, 3}, {9, 3}});
    frames_test::Continue(stroke.Move(150, 192).Polls(6));
    const Animation drawn = Now();

    // UNDO LAST as the frame commands have it: back to the picture before the press.
    Script upsLast;
    Choose(upsLast, undoMenu, 2).Move(150, 192).Polls(6);
    frames_test::Continue(upsLast);
    EXPECT_EQ(Difference(Now(), start), "the same") << "UNDO LAST";
    EXPECT_EQ(HistoryStepCount(), 2) << "the stroke and UNDO LAST";

    // Ctrl+Z takes UNDO LAST back, then the stroke.
    frames_test::Continue(ParkedKeys({keyUndo}));
    EXPECT_EQ(Difference(Now(), drawn), "the same") << "UNDO LAST taken back";
    frames_test::Continue(ParkedKeys({keyUndo}));
    EXPECT_EQ(Difference(Now(), start), "the same") << "the stroke taken back";

    // The undo copy is now the picture shown: UNDO LAST changes nothing and is no step.
    frames_test::Continue(upsLast);
    EXPECT_EQ(Difference(Now(), start), "the same") << "UNDO LAST after Ctrl+Z";
    EXPECT_EQ(HistoryUndoneCount(), 2) << "no step made, nothing dropped";
}

TEST_F(UndoHistory, TakingBackShowsTheLowestChangedFrameWhenTheCurrentOneDidNotChange) {
    // CLEAR SOME of frames 3 and 4 leaves frame 4 current; step back to frame 1 with the rocker.
    Script clear;
    Tap(Frames(Choose(clear, clearMenu, 4), {3, 4}), messageOk).Move(150, 192).Polls(6);
    frames_test::Continue(clear);
    Script toFrameOne;
    frames_test::Continue(toFrameOne.Click(245, 107).Keys("1\r").Move(150, 192).Polls(6));
    ASSERT_EQ(editor.currentFrame, 1);
    EXPECT_EQ(HistoryStepCount(), 1) << "stepping through frames is no step";

    frames_test::Continue(ParkedKeys({keyUndo}));
    // Frames 3 and 4 changed and frame 1 did not, so the view moves to the lower of the two.
    ExpectShown("frame 3 shown", 3);
    // Index 5 * 16 + 5 = 85 lies on the bar of frame 4, where Drawn gives 69.
    EXPECT_EQ(StoredFrameSlot(4)[5 * width + 5], Drawn(4, 5, 5)) << "frame 4 is back too";
}

TEST_F(UndoHistory, AStepFromTheColourMenuLeavesTheFrameAndDrawsTheOpenMenu) {
    // FADE on frame 2 with the FLIP menu open; taken back with the menu still open.
    Script fade;
    AnswerColours(ColorMenuButton(OpenColorMenu(fade), fadeButton), {2, 40});
    ColoursBack(fade);
    Tap(fade, frames_test::flipMenu).Move(150, 192).Polls(6);
    frames_test::Continue(fade);
    // A copy of the whole screen, not a reference, so that it can be compared after the undo.
    const std::array<uint8_t, screenSize> withMenu = screen;
    frames_test::Continue(ParkedKeys({keyUndo}));
    ExpectShown("the frame stays", 2);
    EXPECT_EQ(editor.currentMenu, 5) << "the FLIP menu stays open";
    EXPECT_TRUE(screen == withMenu) << "a palette step changes no screen byte";
}

TEST_F(UndoHistory, TakingBackASizeChangeRedrawsTheScreenWithTheOpenMenu) {
    Script size;
    Size(size, yesX);
    Tap(size, frames_test::flipMenu).Move(150, 192).Polls(6);
    frames_test::Continue(size);
    ASSERT_NE(editor.spriteWidth, width);
    frames_test::Continue(ParkedKeys({keyUndo}));
    EXPECT_EQ(editor.spriteWidth, width);
    EXPECT_EQ(editor.spriteHeight, height);
    EXPECT_EQ(editor.currentMenu, 5) << "the FLIP menu stays open";
    // The grid beyond the frame is the panel's grey again, the sub-menu's BACK is drawn.
    EXPECT_EQ(BoxHas(5 + 3 * width, 5, 185, 185, 243), "");
    EXPECT_EQ(AllHave(LabelPixels("BACK", 278, 181), 248), "");
    ExpectShown("frame 1", 1);
}

TEST_F(UndoHistory, TheBudgetDropsTheOldestStepsAndKeepsTheNewest) {
    // Five pen dots in turn; the budget holds about two of them.
    std::vector<Animation> states = {Now()};
    // One byte is less than any step needs, so each new dot pushes out the one before, and only
    // the rule that the newest step stays keeps the count at 1.
    historyBudget = 1;
    Script tool;
    frames_test::Continue(ChooseTool(tool, 0));
    for (int i = 0; i < 5; ++i) {
        Script dot;
        // Row 10 lies below the drawn margin, so every dot lands on an empty cell and is a real
        // change.
        frames_test::Continue(dot.Click(GridX(1 + 2 * i), GridY(10), 4, 6).Move(150, 192).Polls(4));
        states.push_back(Now());
        EXPECT_EQ(HistoryStepCount(), 1) << "the newest step stays, whatever its size";
    }
    // The second undo finds nothing, so the state stays at four dots.
    frames_test::Continue(ParkedKeys({keyUndo, keyUndo}));
    EXPECT_EQ(Difference(Now(), states[4]), "the same") << "one step back, no further";

    historyBudget = defaultHistoryBudget;
    // Empties the history so that the bytes measured below come from five similar dots alone.
    ResetHistory();
    states = {Now()};
    for (int i = 0; i < 5; ++i) {
        Script dot;
        frames_test::Continue(dot.Click(GridX(1 + 2 * i), GridY(0), 4, 6).Move(150, 192).Polls(4));
        states.push_back(Now());
    }
    // Two fifths of the room that five dots take is about two steps; the added byte makes up for
    // the rounding down of the division.
    historyBudget = HistoryBytes() * 2 / 5 + 1;
    Script last;
    frames_test::Continue(last.Click(GridX(14), GridY(0), 4, 6).Move(150, 192).Polls(4));
    states.push_back(Now());
    ASSERT_LT(HistoryStepCount(), 6);
    ASSERT_GE(HistoryStepCount(), 2);
    const int kept = HistoryStepCount();
    // One undo more than there are steps, to show that it stops at the oldest. With 2 steps kept
    // and 7 states, the end is states[4].
    for (int i = 0; i < kept + 1; ++i) {
        frames_test::Continue(ParkedKeys({keyUndo}));
    }
    EXPECT_EQ(Difference(Now(), states[states.size() - 1 - kept]), "the same")
        << "back as far as the oldest step kept";
}

TEST_F(UndoHistory, WithoutMemoryForAStepTheHistoryStartsAfresh) {
    Script first;
    DragCells(ChooseTool(first, 0), {{3, 3}, {4, 3}});
    frames_test::Continue(first.Move(150, 192).Polls(6));
    ASSERT_EQ(HistoryStepCount(), 1);

    // Too little for the next stroke, so recording it must fail. The older step has to go as well:
    // undoing it across a stroke that was not recorded would give a picture that never existed.
    stepMemoryLimit = 4;
    Script second;
    DragCells(second, {{8, 8}, {9, 8}});
    frames_test::Continue(second.Move(150, 192).Polls(6));
    stepMemoryLimit = std::numeric_limits<size_t>::max();
    EXPECT_EQ(HistoryStepCount(), 0) << "no step leads to a wrong picture";
    const Animation afterFailure = Now();
    frames_test::Continue(ParkedKeys({keyUndo}));
    EXPECT_EQ(Difference(Now(), afterFailure), "the same") << "nothing to take back";

    Script third;
    DragCells(third, {{12, 2}, {13, 2}});
    frames_test::Continue(third.Move(150, 192).Polls(6));
    frames_test::Continue(ParkedKeys({keyUndo}));
    // The undo must lead to the state after the failed recording, so the history has to have taken
    // that state as its new start.
    EXPECT_EQ(Difference(Now(), afterFailure), "the same") << "recording went on";
}

TEST_F(UndoHistory, CtrlZInsideTheColourMenuMeansNothingThere) {
    Script script;
    AnswerColours(ColorMenuButton(OpenColorMenu(script), invertButton), {1, 4});
    // The key is pressed while the colour menu is still open.
    script.Key(keyUndo).Polls(6);
    // Filling a script does nothing yet; it runs in Continue, so this is still the state before
    // the INVERT.
    const Animation before = Now();
    frames_test::Continue(script);
    const Animation inverted = Now();
    ASSERT_NE(Difference(inverted, before), "the same");
    EXPECT_EQ(HistoryUndoneCount(), 0);
    Script back;
    frames_test::Continue(ColoursBack(back).Move(150, 192).Polls(6));
    // Checked again after leaving the menu: the key must not have been kept and acted on later in
    // the main loop.
    EXPECT_EQ(Difference(Now(), inverted), "the same");
}

// From start-up, with frames nobody has drawn into yet, the first stroke goes back to blank.
TEST_F(InTempFolder, TheFirstStrokeAfterStartUpGoesBackToBlankFrames) {
    WriteSettingsForSize(16, 12);
    StartEditor(Script());
    const Animation blank = Now();
    ASSERT_TRUE(
        std::all_of(blank.frames.begin(), blank.frames.end(), [](uint8_t b) { return b == 0; }));
    Script stroke;
    // Colour 12 differs from the 0 of the blank frames, so the line is a visible change.
    DragCells(ChooseTool(ChooseColour(stroke, 12), 1), {{1, 1}, {12, 9}});
    frames_test::Continue(stroke.Move(150, 192).Polls(6));
    ASSERT_NE(Difference(Now(), blank), "the same");
    frames_test::Continue(ParkedKeys({keyUndo}));
    EXPECT_EQ(Difference(Now(), blank), "the same");
}
