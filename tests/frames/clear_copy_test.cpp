/*
 * Drives the clear, copy and mix commands from scripted menu presses and checks the places where a
 * picture lives: the frame store, the working copy in the preview, and the grid. Each frame starts
 * with a pattern of its own that Describe turns back into a name, so a copied picture tells which
 * frame it came from. The callback given to RunEditor fills the store before the script acts. Undo
 * is tested either later in the same script or by a second one that continues from the state the
 * first left.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/screen.h"
#include "tests/frames/frame_helpers.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

using namespace frames_test;

namespace {

// Frames of 6 x 4 pixels, ten of them, each stored with a picture of its own.
class ClearCopy : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        UseSettings(6, 4, 10, 100);
    }
    // Frame 1 is shown after the store is filled, so the working copy and grid start out matching
    // it. The count must agree with SetUp.
    static void StoreAll() {
        StorePatterns(10);
        ShowFrame(1);
        RedrawGrid();
    }
};

} // namespace

TEST_F(ClearCopy, ClearOneEmptiesTheWorkingCopyAndUndoLastBringsItBack) {
    struct Case {
        const char* what;
        uint32_t holdMs; // 0: an ordinary click
    };
    // A held press must act once: were it repeated, the second pass would take the undo copy
    // of the blank frame.
    const Case cases[] = {{"a click", 0}, {"held over many passes", 400}};
    for (const Case& c : cases) {
        Script script;
        Tap(script, clearMenu);
        if (c.holdMs == 0) {
            Tap(script, Position(2));
        } else {
            TimedPress(script, Position(2).x, Position(2).y, c.holdMs);
        }
        std::vector<uint8_t> edited;
        RunEditor(Park(script), [&] {
            StoreAll();
            ShowFrame(3);
            // This dot exists only in the working copy, so the undo check below can tell the
            // edited picture from the one in the store.
            PutPixel(previewX + 1, previewY + 1, 200); // not stored
            RedrawGrid();
            edited = WorkingCopy();
        });
        EXPECT_EQ(Describe(WorkingCopy()), Blank()) << c.what;
        EXPECT_EQ(BoxHas(5, 5, 22, 16, 0), "") << c.what << ": the grid is blank";
        // CLEAR ONE blanks only the working copy; the old picture stays in the store until the
        // frame is stored again.
        EXPECT_EQ(Describe(StoredFrame(3)), FrameName(3)) << c.what << ": the store is not touched";
        EXPECT_EQ(editor.currentFrame, 3) << c.what;

        // A second script goes on from the state the first one left, so the blank frame can be
        // checked before it is undone.
        Script undo;
        Choose(Back(undo), undoMenu, 2);
        Continue(Park(undo));
        EXPECT_EQ(WorkingCopy(), edited) << c.what << ": UNDO LAST brings the picture back";
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
    }
}

TEST_F(ClearCopy, ClearAllAsksFirst) {
    struct Case {
        const char* what;
        Place answer;
        bool cleared;
    };
    const Case cases[] = {{"OK", messageOk, true}, {"a press outside OK", nowhere, false}};
    for (const Case& c : cases) {
        Script script;
        Tap(Choose(script, clearMenu, 3), c.answer);
        RunEditor(Park(script), [] {
            StoreAll();
            // Starting on frame 5 makes the move to frame 1 after a confirmed clear visible, and
            // shows that a refusal moves nothing.
            ShowFrame(5);
            RedrawGrid();
        });
        for (uint16_t f = 1; f <= 10; ++f) {
            EXPECT_EQ(Describe(StoredFrame(f)), c.cleared ? Blank() : FrameName(f))
                << c.what << ", frame " << f;
        }
        EXPECT_EQ(editor.currentFrame, c.cleared ? 1 : 5) << c.what;
        EXPECT_EQ(FrameFieldShows(c.cleared ? 1 : 5), "") << c.what;
        EXPECT_EQ(Describe(WorkingCopy()), c.cleared ? Blank() : FrameName(5)) << c.what;
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
        EXPECT_EQ(MessageLineEmpty(), "") << c.what;
    }
}

TEST_F(ClearCopy, ClearSomeBlanksTheRangeAndLeavesItsHigherEndCurrent) {
    struct Case {
        const char* what;
        int start, end;
        Place answer;
    };
    const Case cases[] = {
        {"START 9, END 4", 9, 4, messageOk},
        {"START 4, END 9", 4, 9, messageOk},
        {"a single frame", 7, 7, messageOk},
        {"refused", 9, 4, nowhere},
    };
    for (const Case& c : cases) {
        // Tells the answer by its x alone, so another refusing place must not share the x of OK.
        const bool confirmed = c.answer.x == messageOk.x;
        const int low = std::min(c.start, c.end);
        const int high = std::max(c.start, c.end);
        Script script;
        Frames(Choose(script, clearMenu, 4), {c.start, c.end});
        Tap(script, c.answer);
        RunEditor(Park(script), StoreAll);
        for (int f = 1; f <= 10; ++f) {
            const bool blank = confirmed && f >= low && f <= high;
            EXPECT_EQ(Describe(StoredFrame(static_cast<uint16_t>(f))),
                      blank ? Blank() : FrameName(f))
                << c.what << ", frame " << f;
        }
        // The prompts make the frame entered last current, so a refused 9..4 stays on 4. Once
        // confirmed, the higher end is current whatever the order: 9 for both 9..4 and 4..9.
        const uint16_t current = static_cast<uint16_t>(confirmed ? high : c.end);
        EXPECT_EQ(editor.currentFrame, current) << c.what;
        EXPECT_EQ(FrameFieldShows(current), "") << c.what << ": the field shows the current frame";
        EXPECT_EQ(Describe(WorkingCopy()), confirmed ? Blank() : FrameName(current)) << c.what;
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
        if (!confirmed) {
            continue;
        }
        // UNDO LAST brings back the picture of the frame now current, never that of the other
        // end of the range.
        Script undo;
        Choose(Back(undo), undoMenu, 2);
        Continue(Park(undo));
        EXPECT_EQ(Describe(WorkingCopy()), FrameName(high)) << c.what;
    }
}

TEST_F(ClearCopy, CopyLastCopiesThePreviousFrameAndUndoLastKeepsIt) {
    struct Case {
        uint16_t frame;
        uint16_t source; // the frame whose picture the current frame then holds
    };
    // Frame 1 has no frame before it and keeps its own picture.
    const Case cases[] = {{1, 1}, {5, 4}, {10, 9}};
    for (const Case& c : cases) {
        Script script;
        Choose(script, copyMenu, 2);
        // The copy reaches the store as well as the working copy, and the undo that follows must
        // keep the copied picture, not bring back the one it replaced.
        Choose(Back(script), undoMenu, 2);
        RunEditor(Park(script), [&] {
            StoreAll();
            ShowFrame(c.frame);
            RedrawGrid();
        });
        EXPECT_EQ(Describe(StoredFrame(c.frame)), FrameName(c.source)) << "frame " << c.frame;
        EXPECT_EQ(Describe(WorkingCopy()), FrameName(c.source)) << "frame " << c.frame;
        EXPECT_EQ(GridShowsPreview(), "");
        if (c.frame > 1) {
            EXPECT_EQ(Describe(StoredFrame(c.source)), FrameName(c.source)) << "the source stays";
        }
    }
}

TEST_F(ClearCopy, CopyOneCopiesTheSourceOverTheDestination) {
    Script script;
    Frames(Choose(script, copyMenu, 3), {3, 7});
    RunEditor(Park(script), StoreAll);
    for (uint16_t f = 1; f <= 10; ++f) {
        EXPECT_EQ(Describe(StoredFrame(f)), FrameName(f == 7 ? 3 : f)) << "frame " << f;
    }
    EXPECT_EQ(editor.currentFrame, 7);
    EXPECT_EQ(FrameFieldShows(7), "");
    EXPECT_EQ(Describe(WorkingCopy()), FrameName(3));
    EXPECT_EQ(GridShowsPreview(), "");
}

TEST_F(ClearCopy, CopyOneOfAFrameOntoItselfKeepsItsUnstoredChanges) {
    Script script;
    // Pressing OK at both prompts takes the current frame, 1, as source and destination. Loading
    // the picture from the store again would lose the dot, so such a copy has to leave the working
    // copy as it is.
    Tap(Tap(Choose(script, copyMenu, 3), messageOk), messageOk);
    std::vector<uint8_t> edited;
    RunEditor(Park(script), [&] {
        StoreAll();
        PutPixel(previewX + 2, previewY + 2, 250);
        edited = WorkingCopy();
    });
    EXPECT_EQ(editor.currentFrame, 1);
    EXPECT_EQ(WorkingCopy(), edited);
}

TEST_F(ClearCopy, CopySomeMovesRangesAroundTheFrames) {
    struct Case {
        const char* what;
        int start, end, destination; // destination 0: not asked
        // The frame whose old picture each of frames 1..10 then holds.
        std::vector<int> holds;
        int current;
    };
    const std::vector<int> same = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Frames go from start..end to the destination onwards, wrapping from 10 to 1, and each gets a
    // picture as it was before the command, even where the ranges overlap. For 3..9 to 8, frames
    // 8, 9 and 10 get 3, 4 and 5, then frames 1 to 4 get 6 to 9, so frame 3 ends with the old 8
    // although it was itself a source.
    const Case cases[] = {
        {"5..7 to 6", 5, 7, 6, {1, 2, 3, 4, 5, 5, 6, 7, 9, 10}, 6},
        {"5..7 to 3", 5, 7, 3, {1, 2, 5, 6, 7, 6, 7, 8, 9, 10}, 3},
        {"8..9 to 10 wraps to frame 1", 8, 9, 10, {9, 2, 3, 4, 5, 6, 7, 8, 9, 8}, 10},
        {"3..9 to 8 wraps into the source range", 3, 9, 8, {6, 7, 8, 9, 5, 6, 7, 3, 4, 5}, 8},
        {"2..10 to 3 wraps onto its own start", 2, 10, 3, {10, 2, 2, 3, 4, 5, 6, 7, 8, 9}, 3},
        {"destination equal to the start", 5, 7, 5, same, 5},
        {"all frames", 1, 10, 0, same, 10},
        {"the end before the start", 7, 5, 0, same, 5},
    };
    for (const Case& c : cases) {
        Script script;
        Frames(Choose(script, copyMenu, 4), {c.start, c.end});
        // With all frames chosen, or the end before the start, no destination is asked for and the
        // frame of the END prompt stays current.
        if (c.destination != 0) {
            Frame(script, c.destination);
        } else {
            Tap(script.Polls(4), nowhere); // "NOT POSSIBLE": any press closes it
        }
        RunEditor(Park(script), StoreAll);
        for (int f = 1; f <= 10; ++f) {
            EXPECT_EQ(Describe(StoredFrame(static_cast<uint16_t>(f))), FrameName(c.holds[f - 1]))
                << c.what << ": frame " << f;
        }
        EXPECT_EQ(editor.currentFrame, c.current) << c.what;
        EXPECT_EQ(Describe(WorkingCopy()), Describe(StoredFrame(static_cast<uint16_t>(c.current))))
            << c.what;
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
        EXPECT_EQ(MessageLineEmpty(), "") << c.what;
    }
}

TEST_F(ClearCopy, CopySomeSaysNotPossibleForAllFrames) {
    Script script;
    Frames(Choose(script, copyMenu, 4), {1, 10});
    // The script stops with no press to close the message and without Park, so the message is
    // still on the screen for the checks.
    script.Polls(4);
    RunEditor(script, StoreAll);
    EXPECT_EQ(AllHave(LabelPixels("NOT POSSIBLE", 240, 127), 10), "");
    EXPECT_EQ(AllHave(LabelPixels("OK", 293, 127), 15), "");
}

namespace {

// MIX on frames 2 (background), 3 (laid over it) and 4 (destination), each picture given.
struct MixCase {
    const char* what;
    // Four rows of six characters each, one character per pixel, with a dot for colour 0.
    std::vector<std::string> background, over, destination, result;
};

// Takes the row length as the frame width, so the rows must be as wide as the frame: in a 6-wide
// frame, row 2, column 3 goes to 2 * 6 + 3 = 15. It writes to the store only, not to the preview.
void StoreRows(uint16_t frame, const std::vector<std::string>& rows) {
    uint8_t* slot = StoredFrameSlot(frame);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            slot[y * rows[y].size() + x] = ColourOf(rows[y][x]);
        }
    }
}

} // namespace

TEST_F(ClearCopy, MixLaysOneFrameOverAnotherWithColourZeroClear) {
    // Where the upper picture has colour 0 the background shows through: .99... over 123456 gives
    // 199456. The destination is filled with 7s, which appear in no result, so a leftover of its
    // old picture would be seen.
    const MixCase cases[] = {
        {"a picture over a picture",
         {"123456", "123456", "123456", "123456"},
         {"......", ".99...", ".9.a..", "......"},
         {"777777", "777777", "777777", "777777"},
         {"123456", "199456", "193a56", "123456"}},
        {"an empty frame over a picture",
         {"1.2.3.", "......", "4....5", "abcdef"},
         {"......", "......", "......", "......"},
         {"777777", "777777", "777777", "777777"},
         {"1.2.3.", "......", "4....5", "abcdef"}},
    };
    for (const MixCase& c : cases) {
        Script script;
        Frames(Choose(script, copyMenu, 5), {2, 3, 4});
        RunEditor(Park(script), [&] {
            StoreRows(2, c.background);
            StoreRows(3, c.over);
            StoreRows(4, c.destination);
        });
        EXPECT_EQ(editor.currentFrame, 4) << c.what;
        EXPECT_EQ(Picture(), c.result) << c.what;
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
        // The mixed picture is only in the working copy; the store still has the 7 the destination
        // began with.
        EXPECT_EQ(StoredFrame(4)[0], 7) << c.what << ": the result is not stored yet";
    }
}

TEST_F(ClearCopy, MixWithTheBackgroundItselfAsksNoDestination) {
    Script script;
    Frames(Choose(script, copyMenu, 5), {2, 2});
    // Without a further press, a third prompt would still be standing in the message line when it
    // is checked.
    script.Polls(4);
    RunEditor(script, StoreAll);
    EXPECT_EQ(editor.currentFrame, 2);
    EXPECT_EQ(Describe(WorkingCopy()), FrameName(2));
    EXPECT_EQ(MessageLineEmpty(), "") << "no third prompt";
}

TEST_F(ClearCopy, UndoLastAfterMixGivesTheDestinationItsOwnPictureBack) {
    // The destination is reached by browsing with the rocker inside the prompt.
    Script script;
    Frames(Choose(script, copyMenu, 5), {2, 3});
    script.Polls(4);
    // A short press on the rocker moves the open prompt from frame 3 to 4. The undo copy has to
    // follow, or UNDO LAST after the mix would put frame 3's picture into frame 4.
    TimedPress(script, 255, 104, 50);
    Tap(script, messageOk);
    Choose(Back(script), undoMenu, 2);
    RunEditor(Park(script), StoreAll);
    EXPECT_EQ(editor.currentFrame, 4);
    EXPECT_EQ(Describe(WorkingCopy()), FrameName(4));
}
