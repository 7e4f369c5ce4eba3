#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/file_selector.h"
#include "editor/menu_dispatch.h"
#include "editor/views.h"
#include "palette/color_menu.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

namespace {

class FileSelector : public InTempFolder {
  protected:
    // Files F01.SPR, F02.SPR, ... in the current folder.
    void MakeFiles(int count, const char* extension = ".SPR") {
        for (int i = 1; i <= count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%02d%s", i, extension);
            WriteBytes(name, {});
        }
    }

    // Runs the selector under the script and some polls more; the script may run out while the
    // selector is still open.
    std::string Select(FileSelectorMode mode, Script script) {
        StartEditor(script.Polls(100));
        try {
            result = SelectFileName(mode, RedrawGrid);
            closed = true;
        } catch (const ScriptEnded&) {
            closed = false;
        }
        return result;
    }

    std::string result;
    bool closed = false;
};

// The middle of list row r, of the arrows, of OK and of CHANCEL.
int RowY(int r) {
    return 72 + 6 * r;
}
constexpr int listX = 30;
constexpr int upX = 74, upY = 76, downX = 74, downY = 154;
constexpr int okX = 100, okY = 85, cancelX = 100, cancelY = 145;

bool RowShows(int r, const std::string& name, bool selected) {
    std::string padded = name;
    padded.resize(12, ' ');
    return AllHave(LabelPixels(padded, 15, 70 + 6 * r + 1), selected ? 255 : 245).empty() &&
           Pixel(14, 70 + 6 * r) == (selected ? 250 : 243);
}

int ThumbTop() {
    for (int y = 83; y <= 147; ++y) {
        if (Pixel(74, y) == 255) {
            return y;
        }
    }
    return -1;
}

} // namespace

TEST(Thumb, FollowsTheSelectedName) {
    struct Case {
        int selected, count, p;
    };
    const Case cases[] = {{2, 3, 40}, {3, 8, 23},  {1, 16, 1},     {16, 16, 60},  {0, 0, 60},
                          {1, 1, 60}, {2, 250, 1}, {125, 250, 30}, {249, 250, 60}};
    for (const Case& c : cases) {
        EXPECT_EQ(ThumbPosition(c.selected, c.count), c.p) << c.selected << " of " << c.count;
    }
}

TEST_F(FileSelector, DrawsItsWindow) {
    MakeFiles(3);
    Select(FileSelectorMode::loadSprite, Script().Polls(3));
    EXPECT_FALSE(closed);
    EXPECT_EQ(OutlineHas(10, 40, 122, 164, 245), "");
    EXPECT_EQ(Pixel(11, 41), 244);
    EXPECT_EQ(AllHave(LabelPixels("SELECT FILENAME", 41, 47), 240), "");
    EXPECT_EQ(OutlineHas(12, 56, 79, 65, 243), "") << "name field";
    EXPECT_EQ(AllHave(LabelPixels("F01 SPR", 14, 58), 255), "") << "the selected name";
    EXPECT_TRUE(RowShows(0, "F01 SPR", true));
    EXPECT_TRUE(RowShows(1, "F02 SPR", false));
    EXPECT_TRUE(RowShows(2, "F03 SPR", false));
    EXPECT_EQ(OutlineHas(70, 82, 79, 148, 247), "") << "track";
    EXPECT_EQ(BoxHas(72, 77, 77, 79, 250), "") << "up arrow's base";
    EXPECT_EQ(BoxHas(74, 73, 75, 74, 250), "") << "up arrow's tip";
    EXPECT_EQ(Pixel(73, 73), 245);
    EXPECT_EQ(BoxHas(74, 157, 75, 158, 250), "") << "down arrow's tip";
    EXPECT_EQ(ThumbTop(), 83) << "p = 1";
    EXPECT_EQ(Pixel(83, 77), 241) << "OK's face";
    EXPECT_EQ(Pixel(119, 95), 247) << "OK's shadow";
    EXPECT_EQ(AllHave(Text8Pixels("OK", 92, 82), 250), "");
    EXPECT_EQ(AllHave(LabelPixels("CHANCEL", 86, 143), 250), "");
}

TEST_F(FileSelector, SixteenFilesScrollBelowTheFifteenthRow) {
    MakeFiles(16);
    Script script;
    for (int i = 0; i < 15; ++i) {
        script.Extended(scanDown).Polls(4);
    }
    Select(FileSelectorMode::loadSprite, script);
    EXPECT_EQ(fileList.selected, 16);
    EXPECT_EQ(fileList.firstShown, 2);
    EXPECT_TRUE(RowShows(0, "F02 SPR", false));
    EXPECT_TRUE(RowShows(14, "F16 SPR", true));
    EXPECT_EQ(ThumbTop(), 82 + 60);
}

TEST_F(FileSelector, StepsStopAtTheEnds) {
    MakeFiles(3);
    Script script;
    script.Click(upX, upY).Extended(scanUp).Polls(4);
    Select(FileSelectorMode::loadSprite, script);
    EXPECT_EQ(fileList.selected, 1);

    Script down;
    for (int i = 0; i < 5; ++i) {
        down.Click(downX, downY);
    }
    Select(FileSelectorMode::loadSprite, down);
    EXPECT_EQ(fileList.selected, 3);
    EXPECT_EQ(fileList.firstShown, 1);
}

TEST_F(FileSelector, ARowWithoutANameDoesNothing) {
    MakeFiles(10);
    Select(FileSelectorMode::loadSprite, Script().Click(listX, RowY(12)));
    EXPECT_FALSE(closed);
    EXPECT_EQ(fileList.selected, 1);
    EXPECT_TRUE(RowShows(9, "F10 SPR", false));
    EXPECT_EQ(Pixel(14, 70 + 6 * 11), 244) << "no row drawn below the last name";
}

TEST_F(FileSelector, TheLastNamesScrollIntoView) {
    MakeFiles(20);
    Script script;
    for (int i = 0; i < 25; ++i) {
        script.Extended(scanDown).Polls(4);
    }
    Select(FileSelectorMode::loadSprite, script);
    EXPECT_EQ(fileList.firstShown, 6);
    EXPECT_EQ(fileList.selected, 20);
    EXPECT_TRUE(RowShows(0, "F06 SPR", false));
    EXPECT_TRUE(RowShows(14, "F20 SPR", true));
}

TEST_F(FileSelector, AClickSelectsAndASecondClickConfirms) {
    MakeFiles(5);
    Script script;
    script.Click(listX, RowY(3));
    Script moved = script;
    Select(FileSelectorMode::loadSprite, moved.Move(5, 190));
    EXPECT_FALSE(closed) << "another name is only selected";
    EXPECT_EQ(fileList.selected, 4);
    EXPECT_TRUE(RowShows(3, "F04 SPR", true));
    EXPECT_TRUE(RowShows(0, "F01 SPR", false));

    script.Click(listX, RowY(3));
    EXPECT_EQ(Select(FileSelectorMode::mergeSprite, script), "F04.SPR");
    EXPECT_TRUE(closed);
    EXPECT_EQ(Pixel(40, 100), 0) << "the window is gone: the grid shows again";
}

TEST_F(FileSelector, OkEnterAndOConfirmCancelEscAndCGiveNothing) {
    MakeFiles(2);
    struct Case {
        const char* what;
        Script script;
        std::string result;
    };
    const Case cases[] = {
        {"OK", Script().Extended(scanDown).Polls(4).Click(okX, okY), "F02.SPR"},
        {"Enter", Script().Key(keyEnter).Polls(4), "F01.SPR"},
        {"o", Script().Key('o').Polls(4), "F01.SPR"},
        {"CHANCEL", Script().Extended(scanDown).Polls(4).Click(cancelX, cancelY), ""},
        {"Esc", Script().Key(keyEscape).Polls(4), ""},
        {"c", Script().Key('c').Polls(4), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Select(FileSelectorMode::loadSprite, c.script), c.result) << c.what;
        EXPECT_TRUE(closed) << c.what;
    }
}

// The window knows nothing of its openers: each says how to put back what it covered, the DISK
// commands the grid and the colour menu itself, and the window does so before it waits out the
// click that closed it. A window closed by a press still held leaves the screen as it found it.
TEST_F(FileSelector, ClosingPutsBackWhatItsOpenerShowedBeforeTheClickIsWaitedOut) {
    struct Case {
        const char* opener;
        void (*before)();
        void (*open)();
    };
    const Case cases[] = {
        {"LOAD of the DISK menu, over the grid",
         [] {
             FillBox(previewX, previewY, previewX + 59, previewY + 29, 4);
             FillBox(previewX + 20, previewY + 10, previewX + 39, previewY + 59, 9);
             RedrawGrid();
         },
         [] {
             editor.menuItem = 2;
             DiskMenuCommand();
         }},
        {"LOAD of the colour menu", DrawColorMenu, LoadColors},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        WriteSettingsForSize(60, 60);
        MakeFiles(3, ".SPR");
        MakeFiles(3, ".PAL");
        StartEditor(Script().Move(cancelX, cancelY).Polls(3).Press().Polls(20));
        c.before();
        const auto before = screen;
        closed = false;
        try {
            c.open();
        } catch (const ScriptEnded&) {
            closed = fileList.done;
        }
        EXPECT_TRUE(closed) << "CHANCEL closed the window and its press is being waited out";
        EXPECT_EQ(fileList.selected, 0);
        int differing = 0;
        for (size_t i = 0; i < screen.size(); ++i) {
            differing += screen[i] != before[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "screen pixels not as before the window opened";
    }
}

TEST_F(FileSelector, AnEmptyListGivesNothing) {
    EXPECT_EQ(Select(FileSelectorMode::loadSprite, Script().Click(downX, downY).Click(okX, okY)),
              "");
    EXPECT_TRUE(closed);
}

TEST_F(FileSelector, NamesAreShownInCapitalsAndOpenedByTheirRealName) {
    WriteBytes("a-very-long-name.spr", {});
    WriteBytes("b.Spr", {});
    WriteBytes("c.pal", {});
    Select(FileSelectorMode::loadSprite, Script().Polls(3));
    EXPECT_EQ(fileList.names, (std::vector<std::string>{"a-very-long-name.spr", "b.Spr"}));
    EXPECT_TRUE(RowShows(0, "A VERY LONG ", true)) << "cut to twelve, in capitals";
    EXPECT_TRUE(RowShows(1, "B SPR", false));
    EXPECT_EQ(Select(FileSelectorMode::loadSprite, Script().Key(keyEnter).Polls(2)),
              "a-very-long-name.spr");
    EXPECT_EQ(Select(FileSelectorMode::loadPalette, Script().Key(keyEnter).Polls(2)), "c.pal");
}

TEST_F(FileSelector, AtMostTwoHundredFiftyNamesAreKept) {
    MakeFiles(99);
    for (int i = 100; i <= 260; ++i) {
        WriteBytes("G" + std::to_string(i) + ".SPR", {});
    }
    Select(FileSelectorMode::loadSprite, Script().Polls(2));
    ASSERT_EQ(fileList.names.size(), 250u);
    EXPECT_EQ(fileList.names.front(), "F01.SPR");
    EXPECT_EQ(fileList.names.back(), "G250.SPR");
}

TEST_F(FileSelector, TypedNamesTakeCapitalsAndDigitsOnly) {
    struct Case {
        const char* what;
        Script keys;
        FileSelectorMode mode;
        std::string result;
    };
    const Case cases[] = {
        {"a b 1 Enter", Script().Keys("ab1\r"), FileSelectorMode::saveSprite, "AB1.SPR"},
        {"nine letters", Script().Keys("abcdefghi\r"), FileSelectorMode::saveSprite,
         "ABCDEFGH.SPR"},
        {"Backspace on nothing", Script().Keys("\b\bz\r"), FileSelectorMode::saveSprite, "Z.SPR"},
        {"Backspace", Script().Keys("xy\bq\r"), FileSelectorMode::savePalette, "XQ.PAL"},
        {"stop, space, hyphen, slash", Script().Keys("a. -/b\r"), FileSelectorMode::saveSprite,
         "AB.SPR"},
        {"cursor keys add nothing", Script().Key('a').Extended(scanUp).Extended(scanF1).Keys("\r"),
         FileSelectorMode::saveSprite, "A.SPR"},
        {"Enter alone", Script().Keys("\r"), FileSelectorMode::saveSprite, ""},
    };
    for (const Case& c : cases) {
        Script script = c.keys;
        EXPECT_EQ(Select(c.mode, script.Polls(2)), c.result) << c.what;
        EXPECT_TRUE(closed) << c.what;
    }
}

TEST_F(FileSelector, TheTypedNameShowsWithItsCursor) {
    Select(FileSelectorMode::saveSprite, Script().Keys("ab").Polls(2));
    EXPECT_FALSE(closed);
    EXPECT_EQ(AllHave(LabelPixels("AB", 14, 58), 255), "");
    EXPECT_EQ(BoxHas(22, 58, 25, 63, 250), "") << "the cursor after two characters";
}
