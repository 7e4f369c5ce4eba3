#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

namespace {

class MenuPanel : public InTempFolder {};

Script& Park(Script& script) {
    return script.Move(60, 170).Polls(4);
}

// The label of a sub-menu cell as the panel centres it.
std::string CellLabel(const std::string& text, int r, int c, uint8_t colour) {
    const int n = static_cast<int>(text.size());
    return AllHave(LabelPixels(text, 239 + 33 * c + 14 - 2 * n, 142 + 13 * r), colour);
}

std::string CellFramed(int r, int c) {
    return OutlineHas(237 + 33 * c, 138 + 13 * r, 269 + 33 * c, 150 + 13 * r, 244);
}

bool MainMenuShown() {
    return AllHave(LabelPixels("CLEAR", 243, 142), 240).empty() &&
           AllHave(LabelPixels("SYSTEM", 274, 181), 240).empty();
}

} // namespace

TEST_F(MenuPanel, MainItemsOpenTheirSubMenus) {
    struct Case {
        int x, y;
        int menu;
        const char* title;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {250, 145, 1, "CLEAR MENU", {"ONE", "ALL", "SOME"}},
        {285, 145, 2, "COPY MENU", {"LAST", "ONE", "SOME", "MIX"}},
        {250, 158, 3, "UNDO MENU", {"LAST", "ALL"}},
        {250, 171, 5, "FLIP MENU", {"FLIP X", "FLIP Y"}},
        {285, 171, 6, "ANIMATE", {"FORWARD", "REVERS", "CYCLE"}},
        {250, 184, 7, "DISK MENU", {"LOAD", "SAVE", "MERGE"}},
        {285, 183, 8, "SYSTEM", {"SIZE", "SCAN", "INFO", "QUIT"}},
    };
    for (const Case& c : cases) {
        Script script;
        script.Click(c.x, c.y);
        RunEditor(Park(script));
        EXPECT_EQ(editor.currentMenu, c.menu) << c.title;
        EXPECT_EQ(editor.menuItem, 0) << c.title;
        EXPECT_EQ(editor.menuTexts[0], c.title);
        const int n = static_cast<int>(std::string(c.title).size());
        EXPECT_EQ(AllHave(LabelPixels(c.title, 269 - 2 * n, 142), 240), "") << c.title;
        EXPECT_EQ(BoxHas(237, 138, 302, 138, 243), "") << c.title << ": the title has no frame";
        for (size_t i = 0; i < c.items.size(); ++i) {
            const int position = static_cast<int>(i) + 2;
            EXPECT_EQ(editor.menuTexts[i + 1], c.items[i]);
            EXPECT_EQ(CellFramed(position / 2, position % 2), "") << c.items[i];
            EXPECT_EQ(CellLabel(c.items[i], position / 2, position % 2, 240), "") << c.items[i];
        }
        for (int position = static_cast<int>(c.items.size()) + 2; position < 7; ++position) {
            EXPECT_EQ(Pixel(237 + 33 * (position % 2), 140 + 13 * (position / 2)), 243)
                << c.title << ": position " << position << " is empty";
        }
        EXPECT_EQ(CellFramed(3, 1), "") << "BACK";
        EXPECT_EQ(AllHave(LabelPixels("BACK", 278, 181), 248), "");
    }
}

TEST_F(MenuPanel, ColorsKeepsTheMainMenu) {
    Script script;
    script.Click(285, 158).Click(130, 143); // COLORS, then the colour menu's BACK
    RunEditor(Park(script));
    EXPECT_EQ(editor.currentMenu, 0);
    EXPECT_TRUE(MainMenuShown());
}

TEST_F(MenuPanel, TheTitleRowOfASubMenuOnlyRecordsThePosition) {
    for (int x : {250, 290}) {
        Script script;
        script.Click(285, 145).Click(x, 143);
        RunEditor(Park(script));
        EXPECT_EQ(editor.currentMenu, 2);
        EXPECT_EQ(editor.menuItem, x > 269 ? 1 : 0);
        EXPECT_EQ(CellLabel("MIX", 2, 1, 240), "");
    }
}

TEST_F(MenuPanel, AnEmptyCellOfASubMenuDoesNothing) {
    Script script;
    script.Click(250, 145).Click(290, 171);
    RunEditor(Park(script));
    EXPECT_EQ(editor.currentMenu, 1);
    EXPECT_EQ(editor.menuItem, 5);
}

TEST_F(MenuPanel, AHeldClickOnBackReturnsToTheMainMenu) {
    Script script;
    script.Click(285, 183).Click(285, 183, 20);
    RunEditor(Park(script));
    EXPECT_EQ(editor.currentMenu, 0);
    EXPECT_TRUE(MainMenuShown());
}

TEST_F(MenuPanel, AShortPressOnBackGoesBackOnlyWithTheNextClick) {
    Script script;
    script.Click(285, 183);
    OnePassPress(script, 285, 183);
    Script first = script;
    RunEditor(Park(first));
    EXPECT_EQ(editor.currentMenu, 8) << "a press within one pass only records BACK";
    EXPECT_EQ(editor.menuItem, 7);

    script.Click(250, 158); // SIZE's place
    RunEditor(Park(script));
    EXPECT_EQ(editor.currentMenu, 0) << "the next click anywhere in the panel goes back";
    EXPECT_TRUE(MainMenuShown());
}
