/*
 * Checks the 3x5 font, both its table and what DrawNumber and DrawLabel leave in the screen
 * buffer. Characters stand in cells 4 pixels apart, three columns of picture and one of gap, so
 * expected positions go up in fours. Cell reads one picture back, and PaintedInColumns shows that
 * a stretch is empty. Both count any colour but 0 as painted, so the fixture clears the buffer
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/small_font.h"

namespace {

// The 3x5 picture at (x, y) as five rows of 'X' and '.'.
std::vector<std::string> Cell(int x, int y) {
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) {
        std::string row;
        for (int c = 0; c < 3; ++c) {
            row += screen[(y + r) * screenWidth + x + c] != 0 ? 'X' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Both column bounds are included, and the count covers the five rows from y down.
int PaintedInColumns(int x1, int x2, int y) {
    int count = 0;
    for (int x = x1; x <= x2; ++x) {
        for (int r = 0; r < 5; ++r) {
            count += screen[(y + r) * screenWidth + x] != 0;
        }
    }
    return count;
}

class SmallFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearScreen(0);
    }
};

} // namespace

TEST(GlyphTable, MatchesTheFontPictures) {
    struct Case {
        char character;
        int glyph;
        std::vector<std::string> rows;
    };
    // Digits take glyphs 0 to 9 and letters follow from 10, so G, six after A, is 16.
    const Case cases[] = {
        {'0', 0, {"XXX", "X.X", "X.X", "X.X", "XXX"}},
        {'4', 4, {"X..", "X.X", "XXX", "..X", "..X"}},
        {'7', 7, {"XXX", "..X", "..X", "..X", "..X"}},
        {'A', 10, {"XXX", "X.X", "XXX", "X.X", "X.X"}},
        {'G', 16, {".XX", "X..", "XXX", "X.X", ".XX"}},
        {'N', 23, {"X.X", "XXX", "XXX", "XXX", "X.X"}},
        {'Q', 26, {".X.", "X.X", "X.X", "XX.", ".XX"}},
        {'W', 32, {"X.X", "X.X", "X.X", "XXX", "X.X"}},
        {'Z', 35, {"XXX", "..X", ".X.", "X..", "XXX"}},
        {'\\', 37, {"X..", "X..", ".X.", "..X", "..X"}},
    };
    // 38 glyphs of 15 cells make 570. A shorter table must stop the test here, before the loops
    // index past its end.
    ASSERT_EQ(glyphTable.size(), 570u);
    for (const Case& c : cases) {
        for (int r = 0; r < 5; ++r) {
            for (int col = 0; col < 3; ++col) {
                // For '4', row 3, column 2, the index is 4 * 15 + 3 * 3 + 2 = 71, and the
                // picture's "..X" asks for a 1.
                EXPECT_EQ(glyphTable[c.glyph * 15 + r * 3 + col], c.rows[r][col] == 'X' ? 1 : 0)
                    << c.character << " row " << r << " column " << col;
            }
        }
    }
}

TEST(GlyphTable, LeftBracketDrawsLikeZ) {
    for (int i = 0; i < 15; ++i) {
        // In ASCII '[' comes right after 'Z', which gives it glyph 36, and the backslash after it
        // is 37.
        EXPECT_EQ(glyphTable[36 * 15 + i], glyphTable[35 * 15 + i]);
    }
}

TEST_F(SmallFontTest, NumbersAreDrawnWithoutLeadingZerosOrBlanks) {
    DrawNumber(10, 10, 0, 1);
    EXPECT_EQ(Cell(10, 10), (std::vector<std::string>{"XXX", "X.X", "X.X", "X.X", "XXX"}));
    // Column 13 is the gap after the first cell, so the zero takes one cell only.
    EXPECT_EQ(PaintedInColumns(13, 30, 10), 0);

    ClearScreen(0);
    DrawNumber(10, 10, 999, 1);
    const std::vector<std::string> nine{"XXX", "X.X", "XXX", "..X", "XXX"};
    EXPECT_EQ(Cell(10, 10), nine);
    EXPECT_EQ(Cell(14, 10), nine);
    EXPECT_EQ(Cell(18, 10), nine);

    ClearScreen(0);
    DrawNumber(10, 10, -5, 1);
    EXPECT_EQ(PaintedInColumns(10, 13, 10), 0) << "the minus sign takes a cell but draws nothing";
    EXPECT_EQ(Cell(14, 10), (std::vector<std::string>{"XXX", "X..", "XXX", "..X", "XXX"}));
}

TEST_F(SmallFontTest, LabelBlanksKeepTheirCell) {
    DrawLabel(20, 20, "FLIP X", 4);
    EXPECT_EQ(Cell(20, 20), (std::vector<std::string>{"XXX", "X..", "XX.", "X..", "X.."}));
    EXPECT_EQ(PaintedInColumns(36, 39, 20), 0) << "the blank";
    EXPECT_EQ(Cell(40, 20), (std::vector<std::string>{"X.X", "X.X", ".X.", "X.X", "X.X"}));
    EXPECT_EQ(PaintedInColumns(43, 60, 20), 0) << "six cells, 24 pixels";
}

TEST_F(SmallFontTest, LowerCaseAndPunctuationDrawNothingButAdvance) {
    DrawLabel(20, 20, "Ok.O", 4);
    const std::vector<std::string> o{".X.", "X.X", "X.X", "X.X", ".X."};
    EXPECT_EQ(Cell(20, 20), o);
    // The 'k' and the full stop own columns 24 to 31, which puts the second O at 32.
    EXPECT_EQ(PaintedInColumns(24, 31, 20), 0);
    EXPECT_EQ(Cell(32, 20), o);
}

TEST_F(SmallFontTest, OnlySetPixelsAreDrawnAndDrawingTwiceChangesNothing) {
    // A background other than 0 shows whether the clear pixels of a glyph are skipped or painted
    // over.
    FillBox(0, 0, 40, 10, 7);
    DrawLabel(2, 2, "SPEED", 9);
    const auto once = screen;
    EXPECT_EQ(screen[2 * screenWidth + 2], 7) << "the clear cell of S keeps the background";
    EXPECT_EQ(screen[2 * screenWidth + 3], 9);
    // Drawing that toggled pixels would undo the first pass here.
    DrawLabel(2, 2, "SPEED", 9);
    EXPECT_EQ(screen, once);
}
