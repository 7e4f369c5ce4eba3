/*
 * Checks line stepping, the shapes and pointer drawn into the screen buffer, and the palette. The
 * drawing tests paint and then read the buffer back, often as a set through PaintedPixels, for
 * which colour 0 means unpainted. The buffer is shared and outlives each test, so ScreenTest
 * clears it to 0 first. Lines are checked without it, through the callback of TraceLine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "platform/shapes.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Collects the points in the order they are visited and keeps repeats, which a set or the screen
// buffer would hide.
Points LinePoints(int x1, int y1, int x2, int y2) {
    Points points;
    TraceLine(x1, y1, x2, y2, [&](int x, int y) { points.emplace_back(x, y); });
    return points;
}

// Every pixel that differs from colour 0, as a set of points.
std::set<std::pair<int, int>> PaintedPixels() {
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (screen[y * screenWidth + x] != 0) {
                painted.emplace(x, y);
            }
        }
    }
    return painted;
}

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearScreen(0);
    }
};

} // namespace

TEST(LineStepping, FollowsTheRoundedStartErrorExamples) {
    struct Case {
        int x2, y2;
        Points expected;
    };
    // The steep line is not the flat one with x and y swapped: towards (5, 2) the first step stays
    // on row 0, while towards (2, 5) it already moves to column 1. Changing the start error or
    // treating both cases alike would alter these points.
    const Case cases[] = {
        {5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {2, 5, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {6, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinePoints(0, 0, c.x2, c.y2), c.expected)
            << "to (" << c.x2 << ", " << c.y2 << ")";
    }
}

TEST(LineStepping, ASinglePointLinePlotsItOnce) {
    EXPECT_EQ(LinePoints(3, 3, 3, 3), (Points{{3, 3}}));
}

TEST(LineStepping, EndsAtTheEndPointInEveryDirectionWithoutRepeats) {
    for (int dx = -40; dx <= 40; ++dx) {
        for (int dy = -40; dy <= 40; ++dy) {
            const Points points = LinePoints(10, 20, 10 + dx, 20 + dy);
            ASSERT_EQ(points.back(), std::make_pair(10 + dx, 20 + dy)) << dx << ", " << dy;
            // The longer axis advances once per point: an offset of (3, -7) gives 8 points,
            // counting both ends. ASSERT stops at the first bad offset rather than reporting up to
            // 6561 of them.
            ASSERT_EQ(points.size(), static_cast<size_t>(std::max(std::abs(dx), std::abs(dy)) + 1))
                << dx << ", " << dy;
        }
    }
}

TEST_F(ScreenTest, PutPixelSkipsEverythingOffTheScreen) {
    // Without a check on x this would land in the buffer all the same, at offset 320, which is the
    // pixel (0, 1). Likewise (-1, 5) would reach the end of row 4.
    PutPixel(320, 0, 7);
    PutPixel(-1, 5, 7);
    PutPixel(5, 200, 7);
    PutPixel(5, -1, 7);
    EXPECT_TRUE(PaintedPixels().empty());
    PutPixel(319, 199, 7);
    EXPECT_EQ(screen[screenSize - 1], 7);
}

TEST_F(ScreenTest, FillBoxTakesItsCornersInAnyOrder) {
    FillBox(10, 10, 5, 5, 9);
    const auto swapped = PaintedPixels();
    ClearScreen(0);
    FillBox(5, 5, 10, 10, 9);
    EXPECT_EQ(PaintedPixels(), swapped);
    // Both corners belong to the box, so 5 to 10 is six pixels each way.
    EXPECT_EQ(swapped.size(), 36u);
    EXPECT_TRUE(swapped.count({5, 5}) && swapped.count({10, 10}));
}

TEST_F(ScreenTest, FrameBoxDrawsOnlyTheOutline) {
    DrawFrameBox(20, 30, 24, 33, 4);
    // The frame is 5 wide and 4 high: two rows of 5 plus two more pixels on each side make 14.
    EXPECT_EQ(PaintedPixels().size(), 14u);
    EXPECT_EQ(screen[31 * screenWidth + 22], 0);
    EXPECT_EQ(screen[33 * screenWidth + 24], 4);
}

TEST_F(ScreenTest, RadiusThreeCircleIsTheToolIcon) {
    // Rows -3 and 3 at columns -1..1, rows -2 and 2 at columns +-2, rows -1..1 at columns +-3.
    std::set<std::pair<int, int>> expected;
    for (int dx = -1; dx <= 1; ++dx) {
        expected.emplace(242 + dx, 31 - 3);
        expected.emplace(242 + dx, 31 + 3);
    }
    for (int dy : {-2, 2}) {
        expected.emplace(242 - 2, 31 + dy);
        expected.emplace(242 + 2, 31 + dy);
    }
    for (int dy = -1; dy <= 1; ++dy) {
        expected.emplace(242 - 3, 31 + dy);
        expected.emplace(242 + 3, 31 + dy);
    }
    DrawCircle(242, 31, 3, 244);
    EXPECT_EQ(PaintedPixels(), expected);

    ClearScreen(0);
    DrawCircle(242, 31, -3, 244);
    EXPECT_EQ(PaintedPixels(), expected) << "a negative radius draws the same circle";
}

TEST_F(ScreenTest, RadiusZeroCircleIsTheCentre) {
    DrawCircle(100, 100, 0, 5);
    EXPECT_EQ(PaintedPixels(), (std::set<std::pair<int, int>>{{100, 100}}));
}

TEST_F(ScreenTest, FilledCircleRowsOfRadiusThree) {
    FillCircle(262, 31, 3, 244);
    const int widths[] = {3, 5, 7, 7, 7, 5, 3};
    for (int row = 0; row < 7; ++row) {
        int count = 0;
        for (int x = 250; x < 275; ++x) {
            // The centre is at y 31, so row 0 of the table is y 28.
            count += screen[(28 + row) * screenWidth + x] != 0;
        }
        EXPECT_EQ(count, widths[row]) << "row " << row - 3;
    }
    // The widths add up to 37, so nothing was painted outside the counted columns and rows.
    EXPECT_EQ(PaintedPixels().size(), 37u);
}

TEST_F(ScreenTest, FilledCircleOverTheEdgesStaysOnTheScreen) {
    FillCircle(318, 198, 10, 3);
    FillCircle(1, 1, 10, 3);
    for (const auto& [x, y] : PaintedPixels()) {
        EXPECT_TRUE(x >= 0 && x < screenWidth && y >= 0 && y < screenHeight);
    }
    // Each of these corners lies one pixel diagonally from its circle's centre, so clipping must
    // cut the rows rather than drop the shape.
    EXPECT_EQ(screen[199 * screenWidth + 319], 3);
    EXPECT_EQ(screen[0], 3);
}

TEST_F(ScreenTest, PointerRestoresEveryByteItCovered) {
    for (int i = 0; i < screenSize; ++i) {
        // The values wrap at 256 and differ between neighbours both across and down, so a byte
        // restored to the wrong place shows up.
        screen[i] = static_cast<uint8_t>(i * 7);
    }
    const auto before = screen;
    ShowPointer(100, 50);
    EXPECT_EQ(screen[50 * screenWidth + 100], 243) << "the hot spot is the top-left cell";
    EXPECT_EQ(screen[51 * screenWidth + 101], 244);
    EXPECT_EQ(screen[50 * screenWidth + 106], before[50 * screenWidth + 106]) << "transparent";
    HidePointer(100, 50);
    EXPECT_EQ(screen, before);
}

TEST_F(ScreenTest, PointerAtTheBottomRightCornerDrawsOnlyWhatIsOnTheScreen) {
    for (int i = 0; i < screenSize; ++i) {
        // Stays below 200, so the pointer's colours 243 and 244 always differ from the background
        // and each drawn pixel counts as changed.
        screen[i] = static_cast<uint8_t>(i % 200);
    }
    const auto before = screen;
    ShowPointer(319, 199);
    EXPECT_EQ(screen[screenSize - 1], 243);
    int changed = 0;
    for (int i = 0; i < screenSize; ++i) {
        changed += screen[i] != before[i];
    }
    EXPECT_EQ(changed, 1) << "only the hot spot lies on the screen";
    HidePointer(319, 199);
    EXPECT_EQ(screen, before);

    // Here four columns and four rows are still on the screen, so saving and restoring must clip
    // by the same amount.
    ShowPointer(316, 196);
    HidePointer(316, 196);
    EXPECT_EQ(screen, before);
}

TEST(Palette, KeepsTheValuesExactlyAsPassed) {
    SetPaletteEntry(17, 1, 2, 3);
    // Values above 63 must come back whole, neither masked nor scaled to six bits.
    SetPaletteEntry(200, 64, 255, 100);
    EXPECT_EQ(GetPaletteEntry(17), (PaletteEntry{1, 2, 3}));
    EXPECT_EQ(GetPaletteEntry(200), (PaletteEntry{64, 255, 100}));
}

TEST(Palette, EveryWriteIsCountedForTheDisplay) {
    const uint32_t before = paletteVersion;
    SetPaletteEntry(3, 0, 0, 0);
    // Only a change is required, not a step of one, so callers should compare versions for
    // inequality.
    EXPECT_NE(paletteVersion, before);
}
