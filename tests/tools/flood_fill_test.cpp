#include <gtest/gtest.h>

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/views.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/tools/frame_pictures.h"
#include "tests/tools/tool_scripts.h"
#include "tools/flood_fill.h"

namespace {

// '.' 0, '#' 9, 'o' 4 (the fill), '5' 5, 'g' 243 (the preview's surround colour), '7' 7.
const Legend legend = {{'.', 0}, {'#', 9}, {'o', 4}, {'5', 5}, {'g', 243}, {'7', 7}};

// A frame of the picture's size in a screen of colour 243, as the editor shows a smaller frame.
void ShowPicture(const Picture& picture) {
    UseSprite(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()));
    ClearScreen(243);
    PaintPicture(picture, legend);
}

} // namespace

TEST(FloodFill, PaintsTheRegionJoinedByItsSides) {
    struct Case {
        const char* what;
        Picture frame;
        int x, y;
        char colour;
        Picture want;
    };
    const Case cases[] = {
        {"the inside of a closed outline",
         {"..........", ".#######..", ".#.....#..", ".#.###.#..", ".#.#.#.#..", ".#.###.#..",
          ".#.....#..", ".#######.."},
         2,
         2,
         'o',
         {"..........", ".#######..", ".#ooooo#..", ".#o###o#..", ".#o#.#o#..", ".#o###o#..",
          ".#ooooo#..", ".#######.."}},
        {"the outside of it, round the frame's edges",
         {"..........", ".#######..", ".#.....#..", ".#######..", ".........."},
         9,
         4,
         'o',
         {"oooooooooo", "o#######oo", "o#.....#oo", "o#######oo", "oooooooooo"}},
        {"a checkerboard: only the start pixel",
         {"#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#"},
         2,
         3,
         'o',
         {"#.#.#.", ".#.#.#", "#.#.#.", ".#o#.#", "#.#.#.", ".#.#.#"}},
        {"a winding region that turns back up and down",
         {"#.......#", "#.#####.#", "#.#...#.#", "#.#.#.#.#", "#...#...#", "#########",
          "........."},
         4,
         2,
         'o',
         {"#ooooooo#", "#o#####o#", "#o#ooo#o#", "#o#o#o#o#", "#ooo#ooo#", "#########",
          "........."}},
        {"a comb filled from its spine",
         {".#.#.#.#.", ".#.#.#.#.", ".#.#.#.#.", ".........", "#########"},
         8,
         0,
         '5',
         {"5#5#5#5#5", "5#5#5#5#5", "5#5#5#5#5", "555555555", "#########"}},
        {"a region of colour 9 in colour 0",
         {"..##..", ".####.", "..##..", "##..##"},
         2,
         1,
         '7',
         {"..77..", ".7777.", "..77..", "##..##"}},
        {"one pixel frame", {"."}, 0, 0, 'o', {"o"}},
    };
    for (const Case& c : cases) {
        ShowPicture(c.frame);
        editor.currentColor = ColourOf(c.colour, legend);
        FloodFill(static_cast<uint8_t>(c.x), static_cast<uint8_t>(c.y));
        const int w = editor.spriteWidth;
        const int h = editor.spriteHeight;
        EXPECT_EQ(PreviewPicture(legend, 0, 0, w, h), c.want) << c.what;
        EXPECT_EQ(BoxHas(previewX + w, previewY, 299, 99, 243), "") << c.what;
        EXPECT_EQ(BoxHas(previewX, previewY + h, 299, 99, 243), "") << c.what;
    }
}

TEST(FloodFill, AWholeFrameOfOneColourIsFilledByOnePress) {
    ShowPicture(Plain(60, 60, '5'));
    editor.currentColor = 4;
    FloodFill(31, 17);
    EXPECT_EQ(PreviewPicture(legend, 0, 0, 60, 60), Plain(60, 60, 'o'));
}

TEST(FloodFill, ARegionOfTheSurroundColourStopsAtTheFrameEdge) {
    // Columns 11..19 of a 20x15 frame are 243, like the preview window beyond the frame.
    Picture frame = Plain(20, 15, 'g');
    for (std::string& row : frame) {
        row[10] = '#';
        std::fill(row.begin(), row.begin() + 10, '.');
    }
    ShowPicture(frame);
    editor.currentColor = 4;
    FloodFill(15, 14);
    Picture want = frame;
    for (std::string& row : want) {
        std::fill(row.begin() + 11, row.end(), 'o');
    }
    EXPECT_EQ(PreviewPicture(legend, 0, 0, 20, 15), want);
    EXPECT_EQ(BoxHas(previewX + 20, previewY, 299, 99, 243), "") << "right of the frame";
    EXPECT_EQ(BoxHas(previewX, previewY + 15, 299, 99, 243), "") << "below the frame";
    EXPECT_EQ(Pixel(previewX + 20, previewY + 14), 243);
}

TEST(FloodFill, FillingBackWithTheOldColourRestoresTheFrame) {
    const Picture frame = {"7777777", "7555557", "7575757", "7555757", "7777777", "5555555"};
    ShowPicture(frame);
    editor.currentColor = 0;
    FloodFill(3, 3);
    EXPECT_EQ(PreviewPicture(legend, 0, 0, 7, 6),
              (Picture{"7777777", "7.....7", "7.7.7.7", "7...7.7", "7777777", "5555555"}));
    editor.currentColor = 5;
    FloodFill(3, 3);
    EXPECT_EQ(PreviewPicture(legend, 0, 0, 7, 6), frame);
}

TEST(FloodFill, AStartOutsideTheFrameOrInTheFillColourPaintsNothing) {
    const Picture frame = {"..#", ".##", "..."};
    struct Case {
        int x, y, colour;
    };
    const Case cases[] = {{3, 0, 4}, {0, 3, 4}, {255, 1, 4}, {0, 0, 0}, {2, 0, 9}};
    for (const Case& c : cases) {
        ShowPicture(frame);
        editor.currentColor = static_cast<int16_t>(c.colour);
        FloodFill(static_cast<uint8_t>(c.x), static_cast<uint8_t>(c.y));
        EXPECT_EQ(PreviewPicture(legend, 0, 0, 3, 3), frame) << c.x << ", " << c.y;
        EXPECT_EQ(BoxHas(previewX + 3, previewY, 299, 99, 243), "");
    }
}

namespace {

class FillTool : public InTempFolder {};

// An outline from (10, 10) to (20, 20) in colour 9 in a frame of colour 0.
void DrawOutline() {
    SetCurrentColor(4);
    editor.currentTool = 6;
    DrawFrameBox(previewX + 10, previewY + 10, previewX + 20, previewY + 20, 9);
    RedrawGrid();
}

Picture OutlineFrame(char inside) {
    Picture frame = Plain(60, 60, '.');
    for (int i = 10; i <= 20; ++i) {
        frame[10][i] = frame[20][i] = frame[i][10] = frame[i][20] = '#';
    }
    for (int y = 11; y < 20; ++y) {
        for (int x = 11; x < 20; ++x) {
            frame[y][x] = inside;
        }
    }
    return frame;
}

} // namespace

TEST_F(FillTool, OnePressFillsOnceAndTheUndoCopyHoldsTheFrameBefore) {
    // The button stays down while the pointer moves out of the outline: no second fill there.
    Script script;
    PressAt(script, GridX(15), GridY(15)).Polls(20).Move(GridX(30), GridY(30)).Polls(20);
    script.Release().Polls(4);
    RunEditor(Park(script), DrawOutline);
    EXPECT_EQ(PreviewPicture(legend, 0, 0, 60, 60), OutlineFrame('o'));
    EXPECT_EQ(GridShowsPreview(), "");
    const Picture before = OutlineFrame('.');
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            ASSERT_EQ(editor.undoBuffer[y * 60 + x], ColourOf(before[y][x], legend))
                << "undo copy at " << x << ", " << y;
        }
    }
}

TEST_F(FillTool, APressOnThePixelOfTheCurrentColourWritesNothing) {
    Script script;
    PressAt(script, GridX(10), GridY(10)).Polls(10).Release().Polls(4); // on the outline
    RunEditor(Park(script), [] {
        DrawOutline();
        SetCurrentColor(9);
        // A grid cell that differs from its frame pixel shows whether the grid was redrawn.
        FillBox(5 + 3 * 40, 5 + 3 * 40, 7 + 3 * 40, 7 + 3 * 40, 77);
    });
    EXPECT_EQ(PreviewPicture(legend, 0, 0, 60, 60), OutlineFrame('.'));
    EXPECT_EQ(Pixel(5 + 3 * 40, 5 + 3 * 40), 77) << "the grid was not redrawn";
}

TEST_F(FillTool, FillsTheWholeFrameThroughTheMainLoop) {
    Script script;
    PressAt(script, GridX(59), GridY(59)).Polls(10).Release().Polls(4);
    RunEditor(Park(script), [] {
        SetCurrentColor(5);
        editor.currentTool = 6;
    });
    EXPECT_EQ(PreviewPicture(legend, 0, 0, 60, 60), Plain(60, 60, '5'));
    EXPECT_EQ(GridShowsPreview(), "");
}
