#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/views.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tools/tool_bar.h"

namespace {

class ToolBar : public InTempFolder {};

Script& Park(Script& script) {
    return script.Move(60, 170).Polls(4);
}

std::string CellHas(int x, int y, uint8_t colour) {
    const std::string grid = BoxHas(5 + 3 * x, 5 + 3 * y, 7 + 3 * x, 7 + 3 * y, colour);
    if (!grid.empty()) {
        return "grid: " + grid;
    }
    return Pixel(240 + x, 40 + y) == colour ? "" : "preview pixel differs";
}

} // namespace

TEST_F(ToolBar, ThePenSetsThePixelsUnderThePointerInGridAndPreview) {
    Script script;
    script.Click(190, 80); // colour 12
    script.Move(GridX(2), GridY(3)).Press().Polls(6).Move(GridX(3), GridY(3)).Polls(6);
    script.Move(GridX(10), GridY(20)).Polls(6).Release().Polls(4);
    RunEditor(Park(script));
    EXPECT_EQ(editor.currentColor, 12);
    EXPECT_EQ(CellHas(2, 3, 12), "");
    EXPECT_EQ(CellHas(3, 3, 12), "");
    EXPECT_EQ(CellHas(10, 20, 12), "");
    EXPECT_EQ(CellHas(6, 10, 0), "") << "a fast stroke leaves gaps: nothing joins the points";
    EXPECT_EQ(CellHas(4, 3, 0), "");
}

TEST_F(ToolBar, TheRightButtonErasesWhateverToolIsSelected) {
    Script script;
    script.Click(190, 80).Click(GridX(5), GridY(5)).Click(262, 31); // draw, then choose tool 5
    script.Click(GridX(5), GridY(5), 8, 8, 2);
    RunEditor(Park(script));
    EXPECT_EQ(editor.currentTool, 5);
    EXPECT_EQ(CellHas(5, 5, 0), "");
}

TEST_F(ToolBar, SharedEdgesBelongToTheButtonOnTheRightOrBelow) {
    struct Case {
        int x, y;
        int tool;
    };
    const Case cases[] = {{233, 18, 0}, {251, 25, 0}, {252, 20, 1}, {240, 26, 4},
                          {252, 26, 5}, {311, 33, 7}, {292, 20, 3}, {291, 30, 6}};
    for (const Case& c : cases) {
        Script script;
        script.Click(c.x, c.y);
        RunEditor(Park(script));
        EXPECT_EQ(editor.currentTool, c.tool) << c.x << ", " << c.y;
        const int r = c.tool / 4;
        const int col = c.tool % 4;
        EXPECT_EQ(OutlineHas(232 + 20 * col, 17 + 9 * r, 252 + 20 * col, 26 + 9 * r, 246), "")
            << "tool " << c.tool << " is marked";
        if (c.tool != 0) {
            EXPECT_EQ(Pixel(232, 20), 244) << "tool 0's mark is gone";
        }
    }
}

TEST_F(ToolBar, PickingAColourFromThePreview) {
    Script script;
    script.Click(245, 45);
    RunEditor(Park(script), [] { PutPixel(245, 45, 77); });
    EXPECT_EQ(editor.currentColor, 77);
    EXPECT_EQ(OutlineHas(189 + 5 * 2, 19 + 5 * 13, 194 + 5 * 2, 24 + 5 * 13, 15), "");
    EXPECT_EQ(BoxHas(189, 19, 193, 19, 0), "") << "colour 0's mark is gone";
}

TEST_F(ToolBar, PickingOutsideASmallerFrameGivesTheSurroundColour) {
    WriteSettingsForSize(10, 10);
    Script script;
    script.Click(270, 70);
    RunEditor(Park(script));
    EXPECT_EQ(editor.currentColor, 243);
}

TEST_F(ToolBar, PickingTheCurrentColourLeavesTheHighlight) {
    Script script;
    script.Click(245, 45);
    RunEditor(Park(script), [] { HidePointer(editor.pointerX, editor.pointerY); });
    EXPECT_EQ(editor.currentColor, 0);
    EXPECT_EQ(OutlineHas(189, 19, 194, 24, 15), "");
}

TEST_F(ToolBar, ThePenRepaintsThePreviewAroundANarrowFrame) {
    WriteSettingsForSize(40, 60);
    Script script;
    script.Click(GridX(1), GridY(1));
    RunEditor(Park(script), [] { FillBox(280, 40, 299, 99, 9); });
    EXPECT_EQ(BoxHas(280, 40, 299, 99, 243), "");
}

TEST_F(ToolBar, PointerToCellClampsToTheFrame) {
    struct Case {
        int mouse;
        int cell;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0},    {3, 0},    {4, 0},    {5, 0},
                          {7, 0}, {8, 1}, {100, 31}, {121, 38}, {124, 39}, {300, 39}};
    StartEditor(Script());
    editor.spriteWidth = 40;
    editor.spriteHeight = 40;
    for (const Case& c : cases) {
        editor.mouseX = static_cast<int16_t>(c.mouse);
        editor.mouseY = static_cast<int16_t>(c.mouse);
        PointerToCell();
        EXPECT_EQ(editor.cellX, c.cell) << "x " << c.mouse;
        EXPECT_EQ(editor.cellY, c.cell) << "y " << c.mouse;
    }
}

TEST(CellWithin, CountsFromTheGridAndStopsAtTheLastCell) {
    // (coordinate - 5) div 3, truncated toward zero; a negative cell (left of or above the grid)
    // is 0, one beyond last is last.
    struct Case {
        int coordinate, last;
        int cell;
    };
    const Case cases[] = {
        {0, 59, 0},    {1, 59, 0},    {4, 59, 0},    {5, 59, 0},    {7, 59, 0},    {8, 59, 1},
        {182, 59, 59}, {185, 59, 59}, {319, 59, 59}, {121, 39, 38}, {124, 39, 39}, {127, 39, 39},
        {127, 40, 40}, {300, 40, 40}, {5, 0, 0},     {100, 0, 0},   {-100, 59, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellWithin(c.coordinate, c.last), c.cell)
            << "coordinate " << c.coordinate << ", last " << c.last;
    }
}
