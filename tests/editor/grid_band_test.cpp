#include <gtest/gtest.h>

#include <array>

#include "editor/editor_state.h"
#include "editor/grid_band.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/tools/frame_pictures.h"

namespace {

const Legend counts = {{'.', 0}, {'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}};

// A fresh 60x60 frame of one colour in grid and preview, the rest of the screen 77.
void FreshFrame(int width, int height, uint8_t colour) {
    UseSprite(width, height);
    ClearScreen(77);
    FillBox(previewX, previewY, previewX + width - 1, previewY + height - 1, colour);
    FillBox(5, 5, 4 + 3 * width, 4 + 3 * height, colour);
}

// Empty when the screen outside the grid cells of the frame still has colour 77 everywhere.
std::string NothingOutsideTheFrameGrid() {
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (!ShowsTheFrame(x, y) && Pixel(x, y) != 77) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") changed";
            }
        }
    }
    return {};
}

void SetColour(int colour) {
    editor.currentColor = static_cast<int16_t>(colour);
}

} // namespace

TEST(GridBand, TheColourCodesOfACell) {
    struct Case {
        uint8_t old;
        uint16_t code;
        uint8_t written;
    };
    const Case cases[] = {
        {100, 7, 7},        {100, 255, 255},   {100, 0, 0},          {100, 256, 155},
        {0, 512, 255},      {255, 768, 0},     {100, 256 + 200, 44}, {44, 512 - 200, 100},
        {250, 256 + 10, 4}, {3, 512 - 5, 254}, {7, 1000, 239}, // 1000 mod 256 = 232
    };
    for (const Case& c : cases) {
        FreshFrame(60, 60, 9);
        // Only the top left pixel of a cell counts as its old colour.
        FillBox(5 + 9, 5 + 12, 7 + 9, 7 + 12, 1);
        PutPixel(5 + 9, 5 + 12, c.old);
        PlotGridCell(3, 4, c.code);
        EXPECT_EQ(BoxHas(14, 17, 16, 19, c.written), "") << "old " << +c.old << ", code " << c.code;
        EXPECT_EQ(BoxHas(11, 17, 13, 19, 9), "") << "the cell to the left stays";
        EXPECT_EQ(BoxHas(14, 20, 16, 22, 9), "") << "the cell below stays";
        EXPECT_EQ(Pixel(previewX + 3, previewY + 4), 9) << "the preview is not touched";
    }
}

TEST(GridBand, TheBandOfEveryColourAddsAndTakesAwayExactly) {
    const std::array<uint8_t, 5> olds = {0, 1, 100, 200, 255};
    for (int colour = 0; colour < 256; ++colour) {
        SetColour(colour);
        EXPECT_EQ(bandDrawCode(), colour + 256);
        EXPECT_EQ(bandEraseCode(), 512 - colour);
        for (uint8_t old : olds) {
            FreshFrame(60, 60, old);
            PlotGridCell(0, 0, bandDrawCode());
            const uint8_t shown = colour == 0 ? 255 - old : (old + colour) % 256;
            ASSERT_EQ(Pixel(5, 5), shown) << "colour " << colour << " over " << +old;
            PlotGridCell(0, 0, bandEraseCode());
            ASSERT_EQ(BoxHas(5, 5, 7, 7, old), "") << "colour " << colour << " over " << +old;
        }
    }
}

TEST(GridBand, ClippedCellsStayInsideTheFrame) {
    struct Case {
        int x, y;
        bool drawn;
    };
    const Case cases[] = {{0, 0, true},    {19, 9, true},   {20, 0, false},
                          {0, 10, false},  {-1, 0, false},  {0, -1, false},
                          {256, 0, false}, {0, 265, false}, {-256, 3, false}};
    for (const Case& c : cases) {
        FreshFrame(20, 10, 0);
        PlotGridCellClipped(c.x, c.y, 6);
        const int x = c.x & 0xFF;
        const int y = c.y & 0xFF;
        if (c.drawn) {
            EXPECT_EQ(BoxHas(5 + 3 * x, 5 + 3 * y, 7 + 3 * x, 7 + 3 * y, 6), "")
                << c.x << ", " << c.y;
        } else {
            EXPECT_EQ(BoxHas(5, 5, 64, 34, 0), "") << c.x << ", " << c.y;
            EXPECT_EQ(NothingOutsideTheFrameGrid(), "") << c.x << ", " << c.y;
        }
    }
}

TEST(GridBand, LinesVisitEachCellOnce) {
    struct Case {
        int x1, y1, x2, y2;
        Picture cells;
    };
    const Case cases[] = {
        {0, 0, 5, 2, {"11....", "..11..", "....11"}},
        {0, 0, 2, 5, {"1..", ".1.", ".1.", ".1.", "..1", "..1"}},
        {3, 1, 3, 1, {"....", "...1", "...."}},
        {5, 0, 0, 0, {"111111", "......"}},
        {0, 3, 0, 0, {"1.", "1.", "1.", "1.", ".."}},
        {4, 4, 0, 0, {"1....", ".1...", "..1..", "...1.", "....1"}},
    };
    for (const Case& c : cases) {
        FreshFrame(60, 60, 0);
        // Adding 1 per visit shows a cell visited twice as 2.
        DrawGridLine(static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1),
                     static_cast<int16_t>(c.x2), static_cast<int16_t>(c.y2), 256 + 1);
        const int w = static_cast<int>(c.cells[0].size());
        const int h = static_cast<int>(c.cells.size());
        EXPECT_EQ(GridPicture(counts, 0, 0, w, h), c.cells)
            << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
        EXPECT_EQ(BoxHas(5 + 3 * w, 5, 184, 184, 0), "") << "nothing right of the line";
        EXPECT_EQ(BoxHas(5, 5 + 3 * h, 184, 184, 0), "") << "nothing below the line";
    }
}

TEST(GridBand, BoxCornersAreWrittenTwice) {
    // Cells of colour 50 under a band from (2, 1) to (6, 4), its corners given in every order.
    const Legend legend = {{'o', 50}, {'i', 205}, {'e', 55}, {'c', 60}};
    struct Case {
        int colour;
        Picture band;
    };
    const Case cases[] = {
        // Colour 0 inverts the edges; the corners are inverted twice and so unchanged.
        {0, {"ooooooooo", "oooiiiooo", "ooioooioo", "ooioooioo", "oooiiiooo", "ooooooooo"}},
        // Colour 5 adds 5 to the edges and 10 to the corners.
        {5, {"ooooooooo", "ooceeecoo", "ooeoooeoo", "ooeoooeoo", "ooceeecoo", "ooooooooo"}},
    };
    const std::array<std::array<int16_t, 4>, 4> orders = {
        {{2, 1, 6, 4}, {6, 4, 2, 1}, {6, 1, 2, 4}, {2, 4, 6, 1}}};
    for (const Case& c : cases) {
        for (const auto& o : orders) {
            FreshFrame(60, 60, 50);
            SetColour(c.colour);
            DrawGridBox(o[0], o[1], o[2], o[3], bandDrawCode());
            EXPECT_EQ(GridPicture(legend, 0, 0, 9, 6), c.band)
                << "colour " << c.colour << ", corners " << o[0] << o[1] << o[2] << o[3];
            DrawGridBox(o[0], o[1], o[2], o[3], bandEraseCode());
            EXPECT_EQ(GridPicture(legend, 0, 0, 9, 6), Plain(9, 6, 'o'))
                << "erased: colour " << c.colour << ", corners " << o[0] << o[1] << o[2] << o[3];
        }
    }
}

TEST(GridBand, AOneCellBoxIsThatCell) {
    FreshFrame(60, 60, 50);
    DrawGridBox(7, 8, 7, 8, 12);
    EXPECT_EQ(GridPicture({{'.', 50}, {'#', 12}}, 6, 7, 3, 3), (Picture{"...", ".#.", "..."}));
}

namespace {

// The outline of radius 3 as its rule gives it: rows -3 and 3 at columns -1..1, rows -2 and 2
// at columns -2 and 2, rows -1..1 at columns -3 and 3.
const Picture circle3 = {
    "..###..", //
    ".#...#.", //
    "#.....#", //
    "#.....#", //
    "#.....#", //
    ".#...#.", //
    "..###..", //
};

} // namespace

TEST(GridBand, TheCircleOfRadiusThree) {
    FreshFrame(60, 60, 0);
    DrawGridCircle(10, 20, 3, 9);
    EXPECT_EQ(GridPicture({{'.', 0}, {'#', 9}}, 7, 17, 7, 7), circle3);
    EXPECT_EQ(BoxHas(5, 5, 184, 5 + 3 * 17 - 1, 0), "") << "nothing above";
    EXPECT_EQ(BoxHas(5, 5 + 3 * 24, 184, 184, 0), "") << "nothing below";
    FreshFrame(60, 60, 0);
    DrawGridCircle(10, 20, -3, 9);
    EXPECT_EQ(GridPicture({{'.', 0}, {'#', 9}}, 7, 17, 7, 7), circle3) << "a negative radius";
}

TEST(GridBand, ACircleNearTheCornerIsClippedToTheFrame) {
    const Legend legend = {{'.', 0}, {'#', 9}};
    struct Case {
        int width, height, cx, cy;
    };
    const Case cases[] = {{60, 60, 2, 2}, {40, 30, 2, 2}, {20, 20, 17, 18}};
    for (const Case& c : cases) {
        FreshFrame(c.width, c.height, 0);
        DrawGridCircle(c.cx, c.cy, 5, 9);
        EXPECT_EQ(GridPicture(legend, 0, 0, c.width, c.height),
                  Placed(circle5, c.cx, c.cy, c.width, c.height))
            << c.width << "x" << c.height;
        EXPECT_EQ(NothingOutsideTheFrameGrid(), "") << c.width << "x" << c.height;
    }
}

TEST(GridBand, ACircleBandIsErasedExactly) {
    // Points on the axes and near the diagonals are written more than once.
    const std::array<int, 3> colours = {0, 5, 200};
    for (int colour : colours) {
        for (int r = 0; r <= 25; ++r) {
            FreshFrame(60, 60, 100);
            SetColour(colour);
            DrawGridCircle(30, 30, r, bandDrawCode());
            DrawGridCircle(30, 30, r, bandEraseCode());
            ASSERT_EQ(BoxHas(5, 5, 184, 184, 100), "") << "colour " << colour << ", radius " << r;
        }
    }
    FreshFrame(60, 60, 100);
    SetColour(5);
    DrawGridCircle(30, 30, 0, bandDrawCode());
    EXPECT_EQ(Pixel(5 + 90, 5 + 90), 100 + 5 * 8) << "radius 0 writes its one cell eight times";
}

TEST(GridBand, APreviewDiscOfRadiusThree) {
    ClearScreen(0);
    FillPreviewDisc(270, 70, 3, 9);
    const Legend legend = {{'.', 0}, {'#', 9}};
    EXPECT_EQ(PreviewPicture(legend, 26, 26, 9, 9), (Picture{
                                                        ".........", //
                                                        "...###...", //
                                                        "..#####..", //
                                                        ".#######.", //
                                                        ".#######.", //
                                                        ".#######.", //
                                                        "..#####..", //
                                                        "...###...", //
                                                        ".........", //
                                                    }));
}

TEST(GridBand, APreviewDiscStaysInThePreviewWindow) {
    struct Case {
        int cx, cy, r;
        int reachX, reachY; // a pixel at the window's edge that the disc paints
    };
    const Case cases[] = {
        {298, 70, 10, 299, 70}, {241, 70, 10, 240, 70}, {270, 41, 10, 270, 40},
        {270, 98, 10, 270, 99}, {240, 40, 83, 299, 40}, {298, 70, -10, 299, 75},
    };
    for (const Case& c : cases) {
        ClearScreen(0);
        FillPreviewDisc(c.cx, c.cy, c.r, 9);
        EXPECT_EQ(Pixel(c.reachX, c.reachY), 9) << c.cx << ", " << c.cy;
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                if (x < 240 || x > 299 || y < 40 || y > 99) {
                    ASSERT_EQ(Pixel(x, y), 0)
                        << "centre " << c.cx << ", " << c.cy << ": pixel " << x << ", " << y;
                }
            }
        }
    }
}

TEST(GridBand, TheRadiusTakesTheFirstFieldAndBlanksTheSecond) {
    struct Case {
        uint8_t r;
        const char* text;
    };
    const Case cases[] = {{5, "5"}, {0, "0"}, {83, "83"}};
    for (const Case& c : cases) {
        ClearScreen(243);
        FillBox(8, 188, 28, 194, 66);
        ShowRadius(c.r);
        const PixelSet digits = LabelPixels(c.text, 10, 189);
        EXPECT_EQ(AllHave(digits, 10), "") << +c.r;
        for (int y = 188; y <= 194; ++y) {
            for (int x = 8; x <= 17; ++x) {
                if (!digits.contains({x, y})) {
                    EXPECT_EQ(Pixel(x, y), 0) << "field 1 at " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(BoxHas(19, 188, 28, 194, 0), "") << "the second field is blank";
        EXPECT_EQ(Pixel(18, 190), 66) << "between the fields stays";
    }
}
