/*
 * Runs the editor's prompts against scripted mouse and keyboard input and checks both the answer
 * and the pixels left behind. A script is queued with StartEditor before the prompt is called, and
 * the prompt uses it up while it waits. A prompt that still waits when the script runs out is left
 * by a ScriptEnded exception, which lets a test look at the screen of an open prompt.
 */
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/prompts.h"
#include "platform/keyboard.h"
#include "platform/scripted_backend.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

namespace {

class Prompts : public InTempFolder {};

} // namespace

TEST_F(Prompts, ConfirmIsTrueOnlyForAClickOnOk) {
    struct Case {
        int x, y;
        uint16_t buttons;
        bool answer;
    };
    // OK answers to x 293 to 300 and y 126 to 132. Two opposite corners are hit, then each side is
    // missed by one pixel; button 2 counts as well as button 1.
    const Case cases[] = {
        {293, 126, 1, true},  {300, 132, 1, true},  {296, 129, 2, true},  {292, 127, 1, false},
        {301, 127, 1, false}, {296, 125, 1, false}, {296, 133, 1, false}, {100, 100, 1, false},
    };
    for (const Case& c : cases) {
        StartEditor(Script().Polls(3).Move(c.x, c.y).Press(c.buttons).Polls(3));
        EXPECT_EQ(ConfirmPrompt("CLEAR ALL"), c.answer) << c.x << ", " << c.y;
        EXPECT_EQ(editor.mouseX, c.x) << "the answering click's place is kept";
        EXPECT_EQ(BoxHas(239, 126, 288, 132, 243), "") << "the message line is empty again";
        EXPECT_EQ(BoxHas(292, 126, 300, 132, 243), "");
    }
}

TEST_F(Prompts, ConfirmShowsItsTextAndOk) {
    StartEditor(Script().Polls(6));
    // No click ever comes, so the exception is the expected way out, and the text is still on the
    // screen afterwards.
    EXPECT_THROW(ConfirmPrompt("NOT FOUND"), ScriptEnded);
    EXPECT_EQ(AllHave(LabelPixels("NOT FOUND", 240, 127), 10), "");
    EXPECT_EQ(AllHave(LabelPixels("OK", 293, 127), 15), "");
}

TEST_F(Prompts, ConfirmWaitsForTheOpeningClickToEnd) {
    // The button is still held from the click that opened the prompt, over OK.
    StartEditor(
        Script().Move(295, 128).Press().Polls(5).Release().Polls(3).Move(100, 100).Press().Polls(
            2));
    // If the held button counted, the answer would be true; the fresh press at (100, 100), away
    // from OK, has to decide.
    EXPECT_FALSE(ConfirmPrompt("QUIT PROGRAM"));
}

TEST_F(Prompts, ReadNumberTakesUpToThreeDigits) {
    struct Case {
        const char* what;
        Script keys;
        int value;
    };
    // Three digits end the entry by themselves, fewer need Enter. Backspace takes back one digit,
    // so 7, Backspace, 5 reads as 5.
    const Case cases[] = {
        {"4 2 Enter", Script().Keys("42\r"), 42},
        {"1 2 3 ends without Enter", Script().Keys("123"), 123},
        {"Enter alone", Script().Key(keyEnter), 0},
        {"7 Backspace 5 Enter", Script().Keys("7\b5\r"), 5},
        {"Backspace on nothing", Script().Keys("\b\b9\r"), 9},
        {"other keys are ignored", Script().Keys("a-4.").Extended(scanUp).Keys("2\r"), 42},
        {"0 0 7", Script().Keys("007"), 7},
    };
    for (const Case& c : cases) {
        // The table is const, so the polls are added to a copy.
        Script script = c.keys;
        StartEditor(script.Polls(40));
        EXPECT_EQ(ReadNumber(240, 105), c.value) << c.what;
    }
}

TEST_F(Prompts, ReadNumberDrawsItsDigitsAndCursor) {
    StartEditor(Script().Keys("42").Polls(2));
    EXPECT_THROW(ReadNumber(240, 105), ScriptEnded);
    EXPECT_EQ(AllHave(LabelPixels("42", 240, 105), 246), "");
    // Cells are 4 pixels wide: after two digits the cursor starts at 240 + 2 * 4 = 248.
    EXPECT_EQ(BoxHas(248, 105, 251, 109, 246), "") << "the cursor at the third cell";
    EXPECT_EQ(Pixel(241, 105), 247) << "behind the digits";
}

TEST_F(Prompts, TypingIntoTheFramePromptSelectsTheFrame) {
    StartEditor(Script().Polls(3).Keys("12\r").Polls(10));
    EXPECT_EQ(SelectFramePrompt("START"), 12);
    EXPECT_EQ(editor.currentFrame, 12);
    EXPECT_EQ(AllHave(LabelPixels("12", 240, 105), 1), "");
    EXPECT_EQ(BoxHas(239, 126, 288, 132, 243), "");
}

TEST_F(Prompts, TheFramePromptBrowsesWithTheRockerUntilOk) {
    Script script;
    script.Polls(3);
    // Holding the rocker this long moves on from frame 1 to frame 3, before the click on OK ends
    // the prompt.
    TimedPress(script, 255, 104, 150);
    script.Click(296, 129);
    StartEditor(script);
    EXPECT_EQ(SelectFramePrompt("SAVE END"), 3);
}

TEST_F(Prompts, ClickingTheFrameFieldStartsTheEntry) {
    StartEditor(Script().Polls(3).Click(245, 107).Keys("7\r").Polls(10));
    EXPECT_EQ(SelectFramePrompt("SOURCE"), 7);
}

TEST_F(Prompts, EnterFrameNumberKeepsTheNumberWithinTheFrames) {
    struct Case {
        const char* keys;
        uint16_t frame;
    };
    // Numbers are brought into 1 to 153: 0 and an empty entry become 1, 500 becomes 153. The
    // three-digit entries without Enter end by themselves.
    const Case cases[] = {{"0\r", 1}, {"\r", 1}, {"500", 153}, {"153", 153}, {"152\r", 152}};
    for (const Case& c : cases) {
        StartEditor(Script().Keys(c.keys).Polls(20));
        EnterFrameNumber();
        EXPECT_EQ(editor.currentFrame, c.frame) << c.keys;
        EXPECT_EQ(FrameFieldShows(c.frame), "") << c.keys;
    }
}

TEST_F(Prompts, EnterFrameNumberStoresTheFrameItLeaves) {
    StartEditor(Script().Keys("2\r").Polls(20));
    // This changes the screen only; the frame's stored bytes get the pixel when the editor leaves
    // frame 1.
    PutPixel(250, 50, 33);
    EnterFrameNumber();
    editor.currentFrame = 1;
    LocateFrame();
    // Screen (250, 50) is sprite pixel (10, 10), which lies at index 10 * 60 + 10 = 610 in a frame
    // 60 pixels wide.
    EXPECT_EQ(LocatedSlot()[10 * 60 + 10], 33);
    EXPECT_EQ(Pixel(250, 50), 0) << "frame 2 is blank";
}
