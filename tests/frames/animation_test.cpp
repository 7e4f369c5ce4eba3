/*
 * Tests playback on two levels. The order of frames is checked by stepping playback positions
 * alone, with no screen. The rest runs the editor on scripted presses, with an observer that reads
 * the preview at every pause, so the recorded frames, times and pause lengths tell what a user
 * would have seen. The script is built first; the frames are filled and the observer set in the
 * callback given to RunEditor, and the checks then look at the state the playback left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "frames/animation.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "tests/frames/frame_helpers.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

using namespace frames_test;

namespace {

std::vector<int> Steps(PlaybackMode mode, int start, int end, int count) {
    std::vector<int> shown;
    // The first position stands before the first frame shown, so the loop advances it before
    // recording: FORWARD 1..3 records 1 first, not 2.
    PlaybackPosition p =
        FirstPlaybackPosition(mode, static_cast<uint16_t>(start), static_cast<uint16_t>(end));
    for (int i = 0; i < count; ++i) {
        p = NextPlaybackPosition(mode, static_cast<uint16_t>(start), static_cast<uint16_t>(end), p);
        shown.push_back(p.frame);
    }
    return shown;
}

} // namespace

TEST(PlaybackOrder, EachModeShowsItsFramesInTurn) {
    struct Case {
        const char* what;
        PlaybackMode mode;
        int start, end;
        std::vector<int> shown;
    };
    // FORWARD starts over from its start when it cannot go on, so 5..3 stays on 5; REVERS starts
    // over from its end and stays on 3. CYCLE turns at both ends without showing either twice, so
    // 1..3 repeats after 2 * (3 - 1) = 4 frames, and it runs down first when the start is the
    // higher.
    const Case cases[] = {
        {"FORWARD 1..3", PlaybackMode::forward, 1, 3, {1, 2, 3, 1, 2, 3, 1}},
        {"REVERS 1..3", PlaybackMode::reverse, 1, 3, {3, 2, 1, 3, 2, 1, 3}},
        {"CYCLE 1..3", PlaybackMode::cycle, 1, 3, {1, 2, 3, 2, 1, 2, 3, 2, 1}},
        {"CYCLE 4..5 alternates", PlaybackMode::cycle, 4, 5, {4, 5, 4, 5, 4}},
        {"FORWARD 5..3 stays on 5", PlaybackMode::forward, 5, 3, {5, 5, 5, 5}},
        {"REVERS 5..3 stays on 3", PlaybackMode::reverse, 5, 3, {3, 3, 3, 3}},
        {"CYCLE 5..3 runs down and back", PlaybackMode::cycle, 5, 3, {5, 4, 3, 4, 5, 4, 3}},
        {"CYCLE 153..152", PlaybackMode::cycle, 153, 152, {153, 152, 153, 152}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Steps(c.mode, c.start, c.end, static_cast<int>(c.shown.size())), c.shown)
            << c.what;
    }
}

TEST(PlaybackOrder, EveryFrameShownLiesWithinTheRange) {
    for (PlaybackMode mode : {PlaybackMode::forward, PlaybackMode::reverse, PlaybackMode::cycle}) {
        for (int start = 1; start <= 6; ++start) {
            for (int end = 1; end <= 6; ++end) {
                // The longest turn here, CYCLE between 1 and 6, takes 10 frames, so 40 steps cover
                // it four times.
                for (int frame : Steps(mode, start, end, 40)) {
                    ASSERT_GE(frame, std::min(start, end))
                        << static_cast<int>(mode) << " " << start << ".." << end;
                    ASSERT_LE(frame, std::max(start, end))
                        << static_cast<int>(mode) << " " << start << ".." << end;
                }
            }
        }
    }
}

namespace {

// Frames of 5 x 4 pixels, twelve of them; frame n is filled with colour 100 + n.
class Animation : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        UseSettings(5, 4, 12, 100);
    }
    // Writes straight into the store, then shows frame 1 and redraws the grid so that the preview
    // and grid match it. The count must agree with the twelve frames set in SetUp. It is static so
    // that it can be passed to RunEditor as a plain function.
    static void FillFrames() {
        for (uint16_t n = 1; n <= 12; ++n) {
            std::fill_n(StoredFrameSlot(n), editor.frameSize, static_cast<uint8_t>(100 + n));
        }
        ShowFrame(1);
        RedrawGrid();
    }
    // Records the frame in the preview at every pause.
    void Watch() {
        // Tests call this once per case on the same fixture, so the last case's record has to go.
        shown.clear();
        shownAt.clear();
        pauses.clear();
        // Frame n is filled with 100 + n, so one preview pixel tells the frame: 103 is frame 3.
        // The three lists grow together, and index i means the same pause in each.
        SetWaitObserver([this](uint32_t ms) {
            shown.push_back(GetPixel(previewX, previewY) - 100);
            shownAt.push_back(Ticks());
            pauses.push_back(ms);
        });
    }
    // The frame in the preview, the time and the length of every pause.
    std::vector<int> shown;
    std::vector<uint32_t> shownAt;
    std::vector<uint32_t> pauses;
};

// Item position of each mode in the ANIMATE sub-menu.
constexpr int forward = 2, reverse = 3, cycle = 4;

// The frames a playback shows, one turn of its pattern repeated.
std::vector<int> Repeated(const std::vector<int>& turn, size_t count) {
    std::vector<int> frames;
    for (size_t i = 0; i < count; ++i) {
        frames.push_back(turn[i % turn.size()]);
    }
    return frames;
}

} // namespace

TEST_F(Animation, ThePlaybackShowsTheRangeUntilAPressAndStopsOnTheFrameShownLast) {
    struct Case {
        const char* what;
        int item, start, end;
        std::vector<int> turn;
    };
    const Case cases[] = {
        {"FORWARD 1..3", forward, 1, 3, {1, 2, 3}},
        {"REVERS 1..3", reverse, 1, 3, {3, 2, 1}},
        {"CYCLE 1..3", cycle, 1, 3, {1, 2, 3, 2}},
        {"FORWARD 5..3", forward, 5, 3, {5}},
        {"REVERS 5..3", reverse, 5, 3, {3}},
        {"CYCLE 12..10, the last frame first", cycle, 12, 10, {12, 11, 10, 11}},
    };
    for (const Case& c : cases) {
        Script script;
        Frames(Choose(script, animateMenu, c.item), {c.start, c.end});
        // At 100 ms a frame, the second before the stopping press leaves room for about ten
        // frames, enough for two turns of the longest pattern.
        Tap(script.Ms(1000), nowhere);
        RunEditor(Park(script), [&] {
            FillFrames();
            Watch();
        });
        // Needed before the comparison: the expected list takes its length from the record, so an
        // empty record would match, and back() needs an element.
        ASSERT_GE(shown.size(), 8u) << c.what;
        EXPECT_EQ(shown, Repeated(c.turn, shown.size())) << c.what;
        // A frame every 100 ms: the pauses make up for the time the loop takes.
        std::vector<uint32_t> intervals;
        for (size_t i = 1; i < shownAt.size(); ++i) {
            intervals.push_back(shownAt[i] - shownAt[i - 1]);
        }
        EXPECT_EQ(intervals, std::vector<uint32_t>(intervals.size(), 100)) << c.what;
        const uint16_t last = static_cast<uint16_t>(shown.back());
        EXPECT_EQ(editor.currentFrame, last) << c.what;
        EXPECT_EQ(GetPixel(previewX, previewY), 100 + last) << c.what;
        // The screen checks return a text that is empty when the check holds.
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
        EXPECT_EQ(FrameFieldShows(last), "") << c.what;
    }
}

TEST_F(Animation, AtSpeedZeroTheFramesFollowWithoutPause) {
    Script script;
    Frames(Choose(script, animateMenu, forward), {2, 4});
    Tap(script.Ms(100), nowhere);
    RunEditor(Park(script), [&] {
        editor.speed = 0;
        FillFrames();
        Watch();
    });
    // In 100 ms the normal speed would show only a frame or two. At speed 0 the playback still
    // waits, for 0 ms, so the observer goes on seeing each frame.
    ASSERT_GE(shown.size(), 20u);
    EXPECT_EQ(shown, Repeated({2, 3, 4}, shown.size()));
    EXPECT_TRUE(std::all_of(pauses.begin(), pauses.end(), [](uint32_t ms) { return ms == 0; }));
}

TEST_F(Animation, StartEqualToEndPlaysNothing) {
    Script script;
    Frames(Choose(script, animateMenu, cycle), {6, 6});
    script.Polls(20);
    RunEditor(Park(script), [&] {
        FillFrames();
        Watch();
    });
    // An empty record also shows that the prompts and idle polls of this script do not reach the
    // observer, so in the other tests an entry stands for a played frame.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(editor.currentFrame, 6);
}

TEST_F(Animation, APressOnTheTitleRowStartsNoPrompt) {
    Script script;
    Tap(Tap(script, animateMenu), {260, 143}).Polls(20);
    RunEditor(Park(script), [&] { Watch(); });
    EXPECT_EQ(editor.currentMenu, 6);
    EXPECT_EQ(BoxHas(239, 126, 288, 132, 243), "") << "no prompt in the message line";
    EXPECT_TRUE(shown.empty());
}

TEST_F(Animation, ThePressThatStopsAPlaybackDoesNothingElse) {
    struct Case {
        const char* what;
        Place press;
    };
    // Each of these places has an action of its own, so a press passed on after stopping the
    // playback would leave a trace.
    const Case cases[] = {
        {"over the grid", {8, 8}},
        {"over a menu item", Position(cycle)},
        {"over BACK", {285, 184}},
        {"on the play button", {290, 107}},
    };
    for (const Case& c : cases) {
        Script script;
        Frames(Choose(script, animateMenu, forward), {1, 3});
        script.Ms(450);
        // Pressed midway between two frames and held for 300 ms, so the playback also has to wait
        // for the release.
        TimedPress(script, c.press.x, c.press.y, 300);
        RunEditor(Park(script), [&] {
            FillFrames();
            // No frame holds colour 15, so a stray dot would stand out.
            SetCurrentColor(15);
            Watch();
        });
        const int last = shown.back();
        EXPECT_EQ(editor.currentFrame, last) << c.what;
        EXPECT_EQ(GetPixel(previewX, previewY), 100 + last) << c.what << ": nothing drawn";
        EXPECT_EQ(GridShowsPreview(), "") << c.what;
        EXPECT_EQ(editor.currentMenu, 6) << c.what << ": the sub-menu stays open";
        EXPECT_EQ(BoxHas(239, 126, 288, 132, 243), "") << c.what << ": no prompt";
        EXPECT_EQ(shown.size(), pauses.size());
    }
}

TEST_F(Animation, ChangesNotYetStoredArePlayed) {
    Script script;
    Frames(Choose(script, animateMenu, forward), {1, 2});
    Tap(script.Ms(500), nowhere);
    std::vector<int> marked;
    RunEditor(Park(script), [&] {
        FillFrames();
        PutPixel(previewX + 4, previewY + 3, 7); // frame 1, not stored
        SetWaitObserver([&](uint32_t) { marked.push_back(GetPixel(previewX + 4, previewY + 3)); });
    });
    ASSERT_GE(marked.size(), 3u);
    // The first entry could come from the preview as it stood. The third is frame 1 loaded again
    // after frame 2, so it holds the 7 only if the edit was stored before playing.
    EXPECT_EQ(marked[0], 7) << "frame 1 as it was edited";
    EXPECT_EQ(marked[1], 102);
    EXPECT_EQ(marked[2], 7);
    EXPECT_EQ(StoredFrameSlot(1)[3 * 5 + 4], 7);
}

TEST_F(Animation, UndoLastAfterAPlaybackKeepsTheFrameItStoppedOn) {
    Script script;
    Frames(Choose(script, animateMenu, forward), {1, 4});
    Tap(script.Ms(550), nowhere);
    Choose(Back(script), undoMenu, 2);
    RunEditor(Park(script), [&] {
        FillFrames();
        Watch();
    });
    const uint16_t last = static_cast<uint16_t>(shown.back());
    // Stopping on 4 would prove nothing, since an undo copy left from the END prompt would then
    // hold the right picture too.
    ASSERT_NE(last, 4) << "the playback stopped on another frame than the END prompt's";
    EXPECT_EQ(editor.currentFrame, last);
    EXPECT_EQ(WorkingCopy(), std::vector<uint8_t>(20, static_cast<uint8_t>(100 + last)));
}

TEST_F(Animation, UndoLastAfterThePlayButtonKeepsTheFrameItStoppedOn) {
    Script script;
    TimedPress(script, 290, 107, 450);
    Choose(script, undoMenu, 2);
    RunEditor(Park(script), FillFrames);
    // On frame 1 an undo copy from before the playback could not be told from the right one.
    ASSERT_GT(editor.currentFrame, 1);
    EXPECT_EQ(WorkingCopy(),
              std::vector<uint8_t>(20, static_cast<uint8_t>(100 + editor.currentFrame)));
}

// A press can arrive after the playback has waited out the button of the last prompt and
// before it shows its first frame.
TEST_F(Animation, APressBeforeTheFirstFrameLeavesTheFrameThatWasCurrent) {
    struct Case {
        const char* what;
        // The playback is called directly, not through the menu, so that the scripted polls fall
        // exactly where the case needs them.
        void (*play)(uint16_t, uint16_t);
        uint16_t start, end;
    };
    const Case cases[] = {
        {"FORWARD from frame 1", AnimateForward, 1, 3},
        {"REVERS to the last frame", AnimateReverse, 10, 12},
        {"CYCLE from frame 1", AnimateCycle, 1, 3},
        {"CYCLE from the last frame down", AnimateCycle, 12, 10},
    };
    for (const Case& c : cases) {
        // The first poll waits out no button; the second, the loop's first, sees the press.
        StartEditor(Script().Polls(1).Press().Polls(3).Release().Polls(3));
        FillFrames();
        // Frame 7 lies outside the ranges played, so showing even one of their frames would change
        // the preview.
        ShowFrame(7);
        RedrawGrid();
        PutPixel(previewX, previewY + 1, 9);
        Watch();
        c.play(c.start, c.end);
        EXPECT_TRUE(shown.empty()) << c.what << ": no frame shown";
        EXPECT_EQ(editor.currentFrame, 7) << c.what;
        EXPECT_EQ(GetPixel(previewX, previewY), 107) << c.what;
        EXPECT_EQ(GetPixel(previewX, previewY + 1), 9) << c.what;
        EXPECT_EQ(StoredFrameSlot(7)[5], 9) << c.what << ": stored before playing";
        EXPECT_EQ(FrameFieldShows(7), "") << c.what;
    }
}
