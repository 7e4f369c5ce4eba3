#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/tools/frame_pictures.h"
#include "tests/tools/tool_scripts.h"
#include "tools/shape_tools.h"

namespace {

class ShapeTools : public InTempFolder {};

enum Tool { line = 1, box, filledBox, circle, filledCircle, block = 7 };

const char* const toolNames[] = {"pen",    "line",          "box",  "filled box",
                                 "circle", "filled circle", "fill", "block"};

// Chooses the tool and colour and paints the frame in the preview and grid, as a user would have
// before the drag; the screen is then taken as it is, to compare with afterwards.
std::function<void()> Prepare(int tool, int colour, uint8_t frameColour,
                              std::array<uint8_t, screenSize>* before = nullptr) {
    return [=] {
        editor.currentTool = static_cast<uint8_t>(tool);
        SetCurrentColor(static_cast<uint8_t>(colour));
        FillBox(previewX, previewY, previewX + editor.spriteWidth - 1,
                previewY + editor.spriteHeight - 1, frameColour);
        RedrawGrid();
        if (before != nullptr) {
            *before = Snapshot();
        }
    };
}

// Empty when stored frame 1 is still all zero, as ClearFrameStore left it.
std::string StoredFrameOneIsBlank() {
    editor.currentFrame = 1;
    LocateFrame();
    const uint8_t* slot = LocatedSlot();
    for (int i = 0; i < editor.frameSize; ++i) {
        if (slot[i] != 0) {
            return "byte " + std::to_string(i) + " of frame 1 is " + std::to_string(slot[i]);
        }
    }
    return {};
}

const Legend ink12 = {{'.', 0}, {'#', 12}};

// Empty when the coordinate field from column left shows text in colour 10 on 0, its digits
// from column digitsX on.
std::string FieldShows(int left, int digitsX, const char* text) {
    const PixelSet digits = LabelPixels(text, digitsX, 189);
    for (int y = 188; y <= 194; ++y) {
        for (int x = left; x <= left + 9; ++x) {
            const uint8_t want = digits.contains({x, y}) ? 10 : 0;
            if (Pixel(x, y) != want) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(Pixel(x, y));
            }
        }
    }
    return {};
}

} // namespace

TEST_F(ShapeTools, PressAndReleaseSetsTheStartPixelOnly) {
    for (int tool : {line, box, filledBox, circle, filledCircle}) {
        Script script;
        DragCells(script, {{7, 9}});
        RunEditor(Park(script), Prepare(tool, 12, 0));
        Picture want = Plain(60, 60, '.');
        want[9][7] = '#';
        EXPECT_EQ(PreviewPicture(ink12, 0, 0, 60, 60), want) << toolNames[tool];
        EXPECT_EQ(GridShowsPreview(), "") << toolNames[tool];
        EXPECT_EQ(std::count(editor.undoBuffer.begin(), editor.undoBuffer.begin() + 3600, 0), 3600)
            << toolNames[tool] << ": the undo copy holds the frame from before the press";
    }
}

TEST_F(ShapeTools, EachToolDrawsItsShapeInGridAndPreview) {
    struct Case {
        int tool;
        std::pair<int, int> from, to;
        Picture want; // frame pixels 0..9 x 0..7
    };
    const Case cases[] = {
        {line,
         {1, 1},
         {6, 3},
         {"..........", ".##.......", "...##.....", ".....##...", "..........", "..........",
          "..........", ".........."}},
        {box,
         {6, 5},
         {2, 1},
         {"..........", "..#####...", "..#...#...", "..#...#...", "..#...#...", "..#####...",
          "..........", ".........."}},
        {filledBox,
         {2, 5},
         {6, 1},
         {"..........", "..#####...", "..#####...", "..#####...", "..#####...", "..#####...",
          "..........", ".........."}},
        // Radius 3: rows -3 and 3 at columns -1..1, rows -2 and 2 at -2 and 2, the rest at -3
        // and 3; filled, rows of 3, 5 and 7 pixels.
        {circle,
         {4, 4},
         {7, 4},
         {"..........", "...###....", "..#...#...", ".#.....#..", ".#.....#..", ".#.....#..",
          "..#...#...", "...###...."}},
        {filledCircle,
         {4, 4},
         {7, 4},
         {"..........", "...###....", "..#####...", ".#######..", ".#######..", ".#######..",
          "..#####...", "...###...."}},
    };
    for (const Case& c : cases) {
        Script script;
        DragCells(script, {c.from, {c.to.first, c.from.second}, c.to});
        RunEditor(Park(script), Prepare(c.tool, 12, 0));
        EXPECT_EQ(PreviewPicture(ink12, 0, 0, 10, 8), c.want) << toolNames[c.tool];
        EXPECT_EQ(BoxHas(previewX + 10, previewY, previewX + 59, previewY + 59, 0), "")
            << toolNames[c.tool];
        EXPECT_EQ(BoxHas(previewX, previewY + 8, previewX + 59, previewY + 59, 0), "")
            << toolNames[c.tool];
        EXPECT_EQ(GridShowsPreview(), "") << toolNames[c.tool];
    }
}

// A script that runs out with the button still down is what the drag loop sees when the window
// closes in the middle of a drag: the band is in the grid, and nowhere else.
TEST_F(ShapeTools, TheBandLivesOnlyInTheGridAndGivesEveryCellBack) {
    struct Cell {
        int x, y;
        uint8_t shows;
    };
    struct Case {
        const char* what;
        int tool, colour;
        uint8_t old;
        std::vector<std::pair<int, int>> path; // start, a first end, the end now
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"colour 200 over 100 shows 44, then 100 again",
         line,
         200,
         100,
         {{10, 10}, {20, 10}, {10, 20}},
         {{10, 10, 44}, {10, 15, 44}, {10, 20, 44}, {11, 10, 100}, {15, 10, 100}, {20, 10, 100}}},
        {"colour 0 inverts, then gives back",
         line,
         0,
         100,
         {{10, 10}, {20, 10}, {10, 20}},
         {{10, 10, 155}, {10, 20, 155}, {15, 10, 100}, {20, 10, 100}}},
        {"colour 5: box corners show old + 10",
         box,
         5,
         50,
         {{10, 10}, {20, 20}, {15, 14}},
         {{10, 10, 60},
          {15, 10, 60},
          {15, 14, 60},
          {10, 14, 60},
          {12, 10, 55},
          {15, 12, 55},
          {10, 12, 55},
          {12, 12, 50},
          {20, 20, 50},
          {20, 15, 50},
          {17, 10, 50}}},
        {"colour 0: box corners stay",
         filledBox,
         0,
         50,
         {{10, 10}, {20, 20}, {15, 14}},
         {{10, 10, 50}, {15, 14, 50}, {12, 10, 205}, {10, 12, 205}, {20, 20, 50}, {12, 12, 50}}},
        {"circle band of radius 5 after one of 10",
         circle,
         5,
         50,
         {{30, 30}, {30, 40}, {33, 34}},
         {{35, 31, 55}, {30, 25, 60}, {33, 34, 60}, {30, 30, 50}, {30, 40, 50}, {40, 30, 50}}},
        {"filled circle band of radius 5",
         filledCircle,
         200,
         100,
         {{30, 30}, {30, 40}, {33, 34}},
         {{35, 31, 44}, {25, 31, 44}, {30, 30, 100}, {30, 40, 100}, {32, 32, 100}}},
        {"GET band: the box band",
         block,
         5,
         50,
         {{10, 10}, {20, 20}, {15, 14}},
         {{10, 10, 60}, {15, 14, 60}, {12, 10, 55}, {20, 20, 50}}},
    };
    for (const Case& c : cases) {
        Script script;
        PressAt(script, GridX(c.path[0].first), GridY(c.path[0].second)).Polls(3);
        for (size_t i = 1; i < c.path.size(); ++i) {
            script.Move(GridX(c.path[i].first), GridY(c.path[i].second)).Polls(3);
        }
        RunEditor(script, Prepare(c.tool, c.colour, c.old));
        for (const Cell& cell : c.cells) {
            EXPECT_EQ(
                BoxHas(5 + 3 * cell.x, 5 + 3 * cell.y, 7 + 3 * cell.x, 7 + 3 * cell.y, cell.shows),
                "")
                << c.what << ": cell " << cell.x << ", " << cell.y;
        }
        EXPECT_EQ(BoxHas(previewX, previewY, previewX + 59, previewY + 59, c.old), "")
            << c.what << ": the frame in the preview is untouched";
        EXPECT_EQ(StoredFrameOneIsBlank(), "") << c.what;
    }
}

TEST_F(ShapeTools, AWindowCloseDuringADragIsAskedWhenTheShapeIsDone) {
    // Closed with the band showing: the drag goes on to the release, then the question comes.
    for (int tool : {line, box, circle, filledCircle, block}) {
        Script script;
        PressAt(script, GridX(10), GridY(10)).Polls(3).Move(GridX(20), GridY(10)).Polls(3);
        script.Close().Polls(3).Move(GridX(14), GridY(10)).Polls(3).Release().Polls(20);
        RunEditor(Park(script), Prepare(tool, 12, 0));
        EXPECT_EQ(AllHave(LabelPixels("QUIT PROGRAM", 240, 127), 10), "") << toolNames[tool];
        EXPECT_EQ(GridShowsPreview(), "") << toolNames[tool] << ": no band is left in the grid";
        EXPECT_EQ(StoredFrameOneIsBlank(), "") << toolNames[tool];
        if (tool == line) {
            EXPECT_EQ(BoxHas(previewX + 10, previewY + 10, previewX + 14, previewY + 10, 12), "");
            EXPECT_EQ(Pixel(previewX + 15, previewY + 10), 0);
        }
    }
}

TEST_F(ShapeTools, ASecondButtonEndsTheDragAtOnce) {
    Script script;
    PressAt(script, GridX(10), GridY(10)).Polls(3).Move(GridX(20), GridY(10)).Polls(3);
    script.Press(leftButton | rightButton).Polls(3).Move(GridX(20), GridY(25)).Polls(3);
    script.Release().Polls(4);
    RunEditor(Park(script), Prepare(line, 12, 0));
    Picture want = Plain(60, 60, '.');
    for (int x = 10; x <= 20; ++x) {
        want[10][x] = '#';
    }
    EXPECT_EQ(PreviewPicture(ink12, 0, 0, 60, 60), want);
    EXPECT_EQ(GridShowsPreview(), "");
}

TEST_F(ShapeTools, DraggingPastAnEdgeEndsTheShapeAtThatEdge) {
    struct Case {
        int width, height;
        int mouseX, mouseY; // where the drag ends, off the frame
        int endX, endY;     // the cell the line ends in
    };
    const Case cases[] = {
        {60, 60, 319, GridY(15), 59, 15}, {60, 60, GridX(20), 199, 20, 59},
        {60, 60, 0, GridY(15), 0, 15},    {60, 60, GridX(20), 0, 20, 0},
        {40, 30, 150, GridY(15), 39, 15}, {40, 30, GridX(20), 120, 20, 29},
        {40, 30, 2, GridY(15), 0, 15},    {40, 30, GridX(20), 4, 20, 0},
    };
    for (const Case& c : cases) {
        WriteSettingsForSize(c.width, c.height);
        std::array<uint8_t, screenSize> before{};
        Script script;
        PressAt(script, GridX(20), GridY(15)).Polls(3).Move(c.mouseX, c.mouseY).Polls(3);
        script.Release().Polls(4);
        RunEditor(Park(script), Prepare(line, 12, 0, &before));
        Picture want = Plain(c.width, c.height, '.');
        for (int x = std::min(20, c.endX); x <= std::max(20, c.endX); ++x) {
            for (int y = std::min(15, c.endY); y <= std::max(15, c.endY); ++y) {
                want[y][x] = '#';
            }
        }
        EXPECT_EQ(PreviewPicture(ink12, 0, 0, c.width, c.height), want)
            << c.width << "x" << c.height << " to " << c.mouseX << ", " << c.mouseY;
        EXPECT_EQ(UnchangedOutsideTheFrame(before), "") << c.mouseX << ", " << c.mouseY;
        EXPECT_EQ(GridShowsPreview(), "");
    }
}

TEST_F(ShapeTools, ACircleAtTheCornerIsClippedInGridAndPreview) {
    struct Case {
        int tool;
        int width, height;
        const Picture* shape;
    };
    const Case cases[] = {{circle, 60, 60, &circle5},
                          {circle, 20, 10, &circle5},
                          {filledCircle, 60, 60, &disc5},
                          {filledCircle, 20, 10, &disc5}};
    for (const Case& c : cases) {
        WriteSettingsForSize(c.width, c.height);
        std::array<uint8_t, screenSize> before{};
        Script script;
        DragCells(script, {{2, 2}, {2, 7}});
        RunEditor(Park(script), Prepare(c.tool, 12, 0, &before));
        EXPECT_EQ(PreviewPicture(ink12, 0, 0, c.width, c.height),
                  Placed(*c.shape, 2, 2, c.width, c.height))
            << toolNames[c.tool] << " in " << c.width << "x" << c.height;
        EXPECT_EQ(UnchangedOutsideTheFrame(before), "") << toolNames[c.tool];
        EXPECT_EQ(GridShowsPreview(), "") << toolNames[c.tool];
    }
}

TEST_F(ShapeTools, AFilledCircleAtTheRightEdgeStaysInTheFrame) {
    // Radius 10 by its rule: the half-width of each row, 0 to 10 rows from the centre.
    const int halfWidth[] = {10, 10, 10, 10, 9, 9, 8, 7, 6, 5, 3};
    struct Case {
        int width;
        int cx;
    };
    const Case cases[] = {{60, 58}, {40, 35}};
    for (const Case& c : cases) {
        WriteSettingsForSize(c.width, 60);
        std::array<uint8_t, screenSize> before{};
        Script script;
        DragCells(script, {{c.cx, 30}, {c.cx, 40}});
        RunEditor(Park(script), Prepare(filledCircle, 12, 0, &before));
        Picture want = Plain(c.width, 60, '.');
        for (int d = -10; d <= 10; ++d) {
            const int h = halfWidth[std::abs(d)];
            for (int x = c.cx - h; x <= std::min(c.cx + h, c.width - 1); ++x) {
                want[30 + d][x] = '#';
            }
        }
        EXPECT_EQ(PreviewPicture(ink12, 0, 0, c.width, 60), want) << c.width;
        EXPECT_EQ(UnchangedOutsideTheFrame(before), "") << c.width;
        if (c.width < 60) {
            EXPECT_EQ(BoxHas(previewX + c.width, previewY, 299, 99, 243), "");
        }
        EXPECT_EQ(GridShowsPreview(), "") << c.width;
    }
}

TEST_F(ShapeTools, TheCoordinateDisplayDuringADrag) {
    struct Case {
        int tool;
        const char* first;
        const char* second; // null: the second field is blank
    };
    const Case cases[] = {{line, "3", "4"},
                          {box, "3", "4"},
                          {filledBox, "3", "4"},
                          {circle, "5", nullptr},
                          {filledCircle, "5", nullptr}};
    for (const Case& c : cases) {
        Script script;
        DragCells(script, {{10, 10}, {12, 13}, {13, 14}}, true);
        RunEditor(script, [&] {
            Prepare(c.tool, 12, 0)();
            editor.coordinatesOn = true;
        });
        EXPECT_EQ(FieldShows(8, 10, c.first), "") << toolNames[c.tool];
        if (c.second != nullptr) {
            EXPECT_EQ(FieldShows(19, 20, c.second), "") << toolNames[c.tool];
        } else {
            EXPECT_EQ(BoxHas(19, 188, 28, 194, 0), "") << toolNames[c.tool];
        }
    }
}

TEST(CircleRadius, IsTheWholePartOfTheDistance) {
    struct Case {
        int sx, sy, x, y;
        int r;
    };
    const Case cases[] = {{10, 10, 13, 14, 5},  {10, 10, 10, 10, 0}, {0, 0, 59, 59, 83},
                          {59, 59, 0, 0, 83},   {5, 5, 6, 6, 1},     {0, 0, 2, 2, 2},
                          {30, 30, 30, 40, 10}, {4, 4, 7, 4, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(CircleRadius(c.sx, c.sy, c.x, c.y), c.r)
            << c.sx << "," << c.sy << " to " << c.x << "," << c.y;
    }
}
