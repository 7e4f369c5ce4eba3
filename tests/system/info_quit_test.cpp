#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/views.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "system/info_quit.h"
#include "tests/support/screen_checks.h"
#include "tests/system/system_scenarios.h"

namespace {

class InfoAndQuit : public InTempFolder {};

std::string QuitQuestionShown() {
    const std::string text = AllHave(LabelPixels("QUIT PROGRAM", 240, 127), 10);
    return text.empty() ? AllHave(LabelPixels("OK", 293, 127), 15) : text;
}

} // namespace

TEST_F(InfoAndQuit, UnscrambleSubtractsTheCyclingKeyAndThePosition) {
    struct Case {
        const char* what;
        std::vector<uint8_t> stored;
        const char* key;
        std::string plain;
    };
    // Stored codes worked out by hand as plain + key character + position, modulo 256.
    const Case cases[] = {
        {"six-character key, positions 7 and 8 use key characters 1 and 2",
         {8, 131, 133, 135, 137, 139, 141, 137, 139},
         "ABCDEF",
         "AAAAAAAA"},
        {"seven-character key", {8, 132, 134, 136, 138, 140, 142, 144, 139}, "ABCDEFG", "BBBBBBBB"},
        {"a code below key plus position wraps round", {2, 35, 36}, "ZZ", "\xC8\xC8"},
        {"length 0", {0, 99, 99}, "ABCDEF", ""},
        {"the length byte counts, not the bytes after it", {2, 131, 133, 135}, "ABCDEF", "AA"},
        {"a length beyond the bytes stops at their end", {9, 131, 133}, "ABCDEF", "AA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnscrambleText(c.stored, c.key), c.plain) << c.what;
    }
}

TEST_F(InfoAndQuit, CenteredLabelStandsOverItsShadow) {
    StartEditor(Script());
    FillBox(0, 0, 319, 20, 7);
    DrawCenteredLabel("AB", 10, 249);
    // Two characters are 8 pixels: x = (320 - 8) div 2.
    EXPECT_EQ(AllHave(LabelPixels("AB", 156, 10), 249), "");
    PixelSet shadowOnly;
    const PixelSet text = LabelPixels("AB", 156, 10);
    for (const auto& pixel : LabelPixels("AB", 157, 10)) {
        if (!text.contains(pixel)) {
            shadowOnly.insert(pixel);
        }
    }
    EXPECT_FALSE(shadowOnly.empty());
    EXPECT_EQ(AllHave(shadowOnly, 240), "");
    EXPECT_EQ(Pixel(155, 10), 7) << "nothing left of the text";
}

std::string InfoBoxShown() {
    for (const std::string& text :
         {OutlineHas(61, 51, 259, 149, 240), OutlineHas(62, 52, 258, 148, 241),
          BoxHas(64, 54, 99, 59, 242), AllHave(Text8Pixels("PIX-WEAVER V1.2", 100, 60), 243),
          AllHave(LabelPixels("SPRITE AND ANIMATION EDITOR", 106, 90), 249),
          AllHave(LabelPixels("TESTS AND DEMOS BY ORVANDEL", 106, 105), 249),
          AllHave(LabelPixels("256 COLOURS AND 999 FRAMES", 108, 120), 249)}) {
        if (!text.empty()) {
            return text;
        }
    }
    return {};
}

TEST_F(InfoAndQuit, InfoClosesOnlyOnANewPress) {
    struct Case {
        const char* what;
        bool released;
        bool pressedAgain;
    };
    const Case cases[] = {
        {"the press that chose INFO is still held", false, false},
        {"released, no new press", true, false},
        {"released and pressed again", true, true},
    };
    for (const Case& c : cases) {
        Script script;
        script.Click(MenuX(systemPosition), MenuY(systemPosition));
        script.Move(MenuX(infoPosition), MenuY(infoPosition)).Press().Polls(40);
        if (c.released) {
            script.Release().Polls(40);
        }
        if (c.pressedAgain) {
            script.Click(120, 140);
        }
        EXPECT_EQ(RunEditorUntilEnd(script), -1);
        if (c.pressedAgain) {
            EXPECT_NE(InfoBoxShown(), "") << c.what;
            EXPECT_EQ(editor.currentMenu, 0) << c.what;
        } else {
            EXPECT_EQ(InfoBoxShown(), "") << c.what;
            EXPECT_EQ(editor.currentMenu, 8) << c.what;
        }
    }
}

TEST_F(InfoAndQuit, InfoKeepsTheFrameAndItsClosingPressReachesNothing) {
    struct Case {
        const char* what;
        int x, y;
    };
    // The box lies over the grid and the menu panel: a long closing press on either must neither
    // draw nor open a sub-menu.
    const Case cases[] = {{"on the grid", 100, 100}, {"on the menu", MenuX(4), MenuY(4)}};
    for (const Case& c : cases) {
        Script script;
        ChooseSystemItem(script, infoPosition);
        script.Click(c.x, c.y, 60, 20);
        EXPECT_EQ(RunEditorUntilEnd(script,
                                    [] {
                                        ShowFrame(3);
                                        editor.currentColor = 9;
                                        PutPixel(245, 45, 77);
                                    }),
                  -1);
        EXPECT_EQ(editor.currentMenu, 0) << c.what;
        EXPECT_EQ(editor.currentFrame, 3) << c.what;
        EXPECT_EQ(Pixel(245, 45), 77) << c.what << ": the working copy is shown again";
        EXPECT_EQ(StoredPixel(3, 5, 5), 77) << c.what << ": and was stored";
        EXPECT_EQ(Pixel(240 + 31, 40 + 31), 0) << c.what << ": no pen dot in the preview";
        EXPECT_EQ(Pixel(98, 98), 0) << c.what << ": nor in the grid";
        EXPECT_EQ(Pixel(5 + 3 * 5, 5 + 3 * 5), 77) << c.what << ": the grid is redrawn";
        EXPECT_EQ(OutlineHas(237, 138, 269, 150, 244), "") << c.what << ": the main menu";
    }
}

TEST_F(InfoAndQuit, DecliningQuitStoresTheFrameAndChangesNothingElse) {
    Script script;
    ChooseSystemItem(script, quitPosition);
    // No: a long click on the grid, which must not draw either.
    script.Click(100, 100, 60, 20);
    EXPECT_EQ(RunEditorUntilEnd(script,
                                [] {
                                    editor.currentColor = 9;
                                    PutPixel(250, 50, 33);
                                }),
              -1);
    EXPECT_TRUE(ScriptGraphicsOn());
    EXPECT_EQ(StoredPixel(1, 10, 10), 33);
    EXPECT_EQ(editor.currentMenu, 8) << "the SYSTEM sub-menu stays open";
    EXPECT_EQ(editor.spriteWidth, 60);
    EXPECT_EQ(editor.currentColor, 9);
    EXPECT_EQ(Pixel(271, 71), 0) << "no pen dot";
    EXPECT_EQ(MessageLineEmpty(), "");
}

TEST_F(InfoAndQuit, QuitWithOkClosesTheWindowAndEndsWithStatusZero) {
    Script script;
    ChooseSystemItem(script, quitPosition);
    script.Click(okX, okY);
    EXPECT_EQ(RunEditorUntilEnd(script), 0);
    EXPECT_FALSE(ScriptGraphicsOn());
}

TEST_F(InfoAndQuit, ClosingTheWindowAsksTheQuitQuestion) {
    struct Case {
        const char* what;
        Script script;
        int code; // -1: still running when the script ran out
        bool asking;
    };
    Script askedOnce = Script().Polls(5).Close().Polls(20);
    Script no = Script().Polls(5).Close().Polls(20);
    no.Click(100, 100, 60, 20);
    Script noThenYes = no;
    noThenYes.Close().Polls(20).Click(okX, okY);
    Script yes = Script().Polls(5).Close().Polls(20);
    yes.Click(okX, okY);
    const Case cases[] = {
        {"asked", askedOnce, -1, true},
        {"No", no, -1, false},
        {"No, then closed again and Yes", noThenYes, 0, false},
        {"Yes", yes, 0, false},
    };
    for (const Case& c : cases) {
        const int code = RunEditorUntilEnd(c.script, [] { editor.currentColor = 9; });
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(ScriptGraphicsOn(), c.code != 0) << c.what;
        if (c.code == 0) {
            continue;
        }
        if (c.asking) {
            EXPECT_EQ(QuitQuestionShown(), "") << c.what;
        } else {
            EXPECT_EQ(MessageLineEmpty(), "") << c.what;
            EXPECT_EQ(Pixel(271, 71), 0) << c.what << ": the answering press does not draw";
            EXPECT_EQ(editor.currentMenu, 0) << c.what;
        }
    }
}

TEST_F(InfoAndQuit, ACloseInsideAModalLoopIsAskedWhenTheLoopHasEnded) {
    Script duringInfo;
    ChooseSystemItem(duringInfo, infoPosition);
    duringInfo.Polls(5).Close().Polls(20);
    Script infoClosed = duringInfo;
    infoClosed.Click(120, 140).Polls(20);

    Script duringEntry;
    duringEntry.Click(245, 107).Close().Polls(20).Key('4').Polls(20);
    Script entryDone = duringEntry;
    entryDone.Key(keyEnter).Polls(20);

    Script duringSize;
    ChooseSystemItem(duringSize, sizePosition);
    duringSize.Close().Polls(20);
    Script sizeDone = duringSize;
    sizeDone.Click(okX, okY).Move(150, 192).Polls(20);

    struct Case {
        const char* what;
        const Script& inside;
        const Script& after;
    };
    const Case cases[] = {
        {"the info box", duringInfo, infoClosed},
        {"typing a frame number", duringEntry, entryDone},
        {"marking a new size", duringSize, sizeDone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunEditorUntilEnd(c.inside), -1) << c.what;
        EXPECT_NE(QuitQuestionShown(), "") << c.what << ": not asked inside";
        EXPECT_EQ(RunEditorUntilEnd(c.after), -1) << c.what;
        EXPECT_EQ(QuitQuestionShown(), "") << c.what << ": asked afterwards";
    }
    EXPECT_EQ(editor.spriteWidth, 60);
}

TEST_F(InfoAndQuit, ClosingWhileDrawingAsksAtOnceAndTheAnswerWaitsForTheRelease) {
    Script held = Script().Move(30, 30).Press().Polls(5).Close().Polls(20);
    EXPECT_EQ(RunEditorUntilEnd(held, [] { editor.currentColor = 9; }), -1);
    EXPECT_EQ(QuitQuestionShown(), "");
    EXPECT_EQ(StoredPixel(1, 8, 8), 0) << "not stored: nothing asked for that";
    EXPECT_EQ(Pixel(240 + 8, 40 + 8), 9) << "the pen drew before the question";

    Script answered = held;
    answered.Move(100, 100).Polls(10).Release().Polls(5).Click(150, 192).Polls(20);
    EXPECT_EQ(RunEditorUntilEnd(answered, [] { editor.currentColor = 9; }), -1);
    EXPECT_EQ(MessageLineEmpty(), "");
    EXPECT_EQ(Pixel(240 + 8, 40 + 8), 9);
    EXPECT_EQ(Pixel(240 + 31, 40 + 31), 0) << "moving with the button held drew no more";
    EXPECT_TRUE(ScriptGraphicsOn());
}

TEST_F(InfoAndQuit, ACloseWhileTheQuestionIsUpIsTheSameQuestion) {
    struct Case {
        const char* what;
        Script script;
    };
    Script fromQuit;
    ChooseSystemItem(fromQuit, quitPosition);
    fromQuit.Polls(5).Close().Polls(10).Click(150, 192).Polls(40);
    Script closedTwice = Script().Polls(5).Close().Polls(10).Close().Polls(10);
    closedTwice.Click(150, 192).Polls(40);
    const Case cases[] = {
        {"closed while QUIT asks", fromQuit},
        {"closed twice", closedTwice},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunEditorUntilEnd(c.script), -1) << c.what;
        EXPECT_EQ(MessageLineEmpty(), "") << c.what << ": no second question after No";
        EXPECT_TRUE(ScriptGraphicsOn()) << c.what;
    }
}
