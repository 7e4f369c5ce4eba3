/*
 * Opens windows on the global text screen and compares cells, colours, save areas and error codes
 * with expected values. OpenTextWindow either returns 0, having kept the covered cells in the
 * TextWindow and drawn over them, or returns a code from 1 to 5 and leaves both screen and save
 * area alone; CloseTextWindow puts the kept cells back. The width and height passed in are those
 * of the interior: the frame adds two to each, a title two more rows, and a shadow one column and
 * one row.
 */
#include <gtest/gtest.h>

#include <string>

#include "setup/text_window.h"
#include "tests/setup/screen_helpers.h"

namespace {

// One row of the expected screen: text and the attribute of each of its cells.
struct ExpectedRow {
    std::string text;
    std::string attributes; // one byte per cell
};

// Gives the whole text one attribute; a row in several colours is built by joining such pieces
// with +, which keeps both strings equally long.
ExpectedRow Cells(const std::string& text, uint8_t attribute) {
    return {text, std::string(text.size(), static_cast<char>(attribute))};
}

// The left operand is taken by value, so appending to it changes a copy and leaves the caller's
// piece alone.
ExpectedRow operator+(ExpectedRow a, const ExpectedRow& b) {
    a.text += b.text;
    a.attributes += b.attributes;
    return a;
}

// The length check keeps the loop from indexing past a short expectation. A failed ASSERT leaves
// only this helper, so the calling test goes on to its next row.
void ExpectRow(int row, const ExpectedRow& expected) {
    ASSERT_EQ(expected.text.size(), 80u) << "row " << row << " of the expectation";
    for (int column = 1; column <= 80; ++column) {
        const TextCell cell = CellAt(column, row);
        const size_t i = static_cast<size_t>(column - 1);
        // Plain char may be signed, in which case '\xCD' would compare as -51 instead of 205; the
        // casts prevent that.
        EXPECT_EQ(cell.character, static_cast<uint8_t>(expected.text[i]))
            << "character at column " << column << ", row " << row;
        EXPECT_EQ(cell.attribute, static_cast<uint8_t>(expected.attributes[i]))
            << "attribute at column " << column << ", row " << row;
    }
}

// Returns a copy, so a snapshot taken earlier is not changed by later drawing.
std::array<TextCell, screenColumns * screenRows> Snapshot() {
    return textScreen.cells;
}

// Gives each test a reset screen and no injected memory limit, which is what -1 stands for. The
// limit is put back in TearDown as well, so that a test ending early cannot pass its limit on to
// tests outside this fixture.
class TextWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetTextScreen();
        injectedWindowMemoryLimit = -1;
    }
    void TearDown() override {
        injectedWindowMemoryLimit = -1;
    }
};

} // namespace

TEST_F(TextWindows, AFullScreenWindowWithTitleFillsTheScreenWithoutScrolling) {
    TextWindow window;
    // The window takes 78 + 2 = 80 columns and 21 + 2 + 2 = 25 rows, so its bottom right corner is
    // the screen's last cell. Drawing that corner with an ordinary write would scroll the screen,
    // and every row compared below would be one off.
    ASSERT_EQ(OpenTextWindow(1, 1, 78, 21, 0, 0, false, false, "Pix-Weaver SETUP V1.0", window), 0);

    // Scheme 0: frame and interior light grey with white (7, 15), title bar (7, 1).
    const uint8_t frame = 0x7F;
    const uint8_t titleBar = 0x71;
    const std::string line(78, '\xCD');
    ExpectRow(1, Cells("\xC9" + line + "\xBB", frame));
    // The title has 21 characters, which leaves 78 - 21 = 57 blanks: 28 go to the left and the odd
    // one makes it 29 on the right.
    ExpectRow(2, Cells("\xBA", frame) + Cells(std::string(28, ' '), titleBar) +
                     Cells("Pix-Weaver SETUP V1.0", titleBar) +
                     Cells(std::string(29, ' '), titleBar) + Cells("\xBA", frame));
    ExpectRow(3, Cells("\xCC" + line + "\xB9", frame));
    for (int row = 4; row <= 24; ++row) {
        ExpectRow(row, Cells("\xBA" + std::string(78, ' ') + "\xBA", frame));
    }
    ExpectRow(25, Cells("\xC8" + line + "\xBC", frame));

    EXPECT_EQ(window.totalWidth, 80);
    EXPECT_EQ(window.totalHeight, 25);
}

TEST_F(TextWindows, OneColumnWiderDoesNotFitAndDrawsNothing) {
    // On a patterned screen a stray write shows up, where a blank written to a blank screen could
    // go unnoticed.
    FillWithPattern();
    const auto before = Snapshot();
    TextWindow window;
    // With the frame the window is 79 + 2 = 81 columns wide, one more than the screen has.
    EXPECT_EQ(OpenTextWindow(1, 1, 79, 21, 0, 0, false, false, "Pix-Weaver SETUP V1.0", window), 1);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(window.savedCells.empty());
}

// The checks run in the order of their codes: place 1, frame style 2, scheme 3, title length 4,
// memory 5. Cases with two faults pin this down, since the lower code must win: style 4 with
// scheme 6 gives 2, not 3. For the place, column 69 is the last that fits, as 69 + 10 + 2 - 1 =
// 80, and a title at row 20 would end at 20 + 3 + 2 + 2 - 1 = 26.
TEST_F(TextWindows, ErrorsAreCheckedInTheirOrder) {
    struct Case {
        const char* what;
        int column, row, width, height, style, scheme;
        const char* title;
        int64_t memoryLimit;
        int error;
    };
    // A 10x3 window without title or shadow saves 4 + 2 x 12 x 5 = 124 bytes.
    const Case cases[] = {
        {"fits", 1, 1, 10, 3, 0, 0, "", -1, 0},
        {"right edge at column 80", 69, 1, 10, 3, 0, 0, "", -1, 0},
        {"one column further", 70, 1, 10, 3, 0, 0, "", -1, 1},
        {"bottom edge at row 25", 1, 21, 10, 3, 0, 0, "", -1, 0},
        {"one row further", 1, 22, 10, 3, 0, 0, "", -1, 1},
        {"a title takes two rows", 1, 20, 10, 3, 0, 0, "T", -1, 1},
        {"full height without title from row 3", 1, 3, 78, 21, 0, 0, "", -1, 0},
        {"full height without title from row 4", 1, 4, 78, 21, 0, 0, "", -1, 1},
        {"frame style 3 is the last", 1, 1, 10, 3, 3, 0, "", -1, 0},
        {"frame style 4", 1, 1, 10, 3, 4, 0, "", -1, 2},
        {"frame style 4 in a window that does not fit", 70, 1, 10, 3, 4, 0, "", -1, 1},
        {"scheme 5 is the last", 1, 1, 10, 3, 0, 5, "", -1, 0},
        {"scheme 6", 1, 1, 10, 3, 0, 6, "", -1, 3},
        {"scheme 6 and frame style 4", 1, 1, 10, 3, 4, 6, "", -1, 2},
        {"title as long as the width", 1, 1, 10, 3, 0, 0, "0123456789", -1, 0},
        {"title longer than the width", 1, 1, 10, 3, 0, 0, "0123456789A", -1, 4},
        {"long title and scheme 6", 1, 1, 10, 3, 0, 6, "0123456789A", -1, 3},
        {"save area just fits the memory", 1, 1, 10, 3, 0, 0, "", 124, 0},
        {"save area one byte too large", 1, 1, 10, 3, 0, 0, "", 123, 5},
        {"long title and no memory", 1, 1, 10, 3, 0, 0, "0123456789A", 0, 4},
        {"left of the screen", 0, 1, 10, 3, 0, 0, "", -1, 1},
    };
    for (const Case& c : cases) {
        ResetTextScreen();
        FillWithPattern();
        // Taken after the pattern is in place and before the open, so that it shows exactly what a
        // refused window must leave behind.
        const auto before = Snapshot();
        injectedWindowMemoryLimit = c.memoryLimit;
        TextWindow window;
        EXPECT_EQ(OpenTextWindow(c.column, c.row, c.width, c.height, c.style, c.scheme, false,
                                 false, c.title, window),
                  c.error)
            << c.what;
        if (c.error != 0) {
            EXPECT_TRUE(Snapshot() == before) << c.what << ": nothing drawn";
            EXPECT_TRUE(window.savedCells.empty()) << c.what << ": nothing saved";
        } else {
            // Guards against an open that returns 0 without drawing, which the error code alone
            // would not show.
            EXPECT_FALSE(Snapshot() == before) << c.what << ": drawn";
        }
    }
}

TEST_F(TextWindows, TheSaveAreaHoldsPlaceSizeAndTheCoveredCells) {
    FillWithPattern();
    const auto before = Snapshot();
    TextWindow window;
    ASSERT_EQ(OpenTextWindow(20, 6, 40, 12, 0, 5, false, true, "Title", window), 0);
    EXPECT_EQ(window.column, 20);
    EXPECT_EQ(window.row, 6);
    EXPECT_EQ(window.totalWidth, 43) << "width + 2 + 1 for the shadow";
    EXPECT_EQ(window.totalHeight, 17) << "height + 2 + 2 for the title + 1 for the shadow";
    // The save area includes the strip under the shadow, because the shadow changes those cells
    // too. It therefore ends at column 20 + 43 - 1 = 62 and row 6 + 17 - 1 = 22, the cell compared
    // with back() below.
    ASSERT_EQ(window.savedCells.size(), 43u * 17u);
    EXPECT_EQ(window.savedCells.front(), before[(6 - 1) * 80 + (20 - 1)]);
    // Index 43 is the start of the second saved row, as each row is as long as the total width.
    EXPECT_EQ(window.savedCells[43], before[(7 - 1) * 80 + (20 - 1)]) << "row by row";
    EXPECT_EQ(window.savedCells.back(), before[(22 - 1) * 80 + (62 - 1)]);
}

// The inner window overlaps the outer one, so its save area holds part of the outer's picture.
// That is why the order of closing matters: with the outer closed first, closing the inner would
// put those pieces back on the screen.
TEST_F(TextWindows, NestedWindowsClosedInReverseOrderRestoreTheScreen) {
    FillWithPattern();
    const auto original = Snapshot();
    TextWindow outer;
    ASSERT_EQ(OpenTextWindow(3, 2, 50, 15, 1, 2, true, true, "Outer", outer), 0);
    const auto withOuter = Snapshot();
    TextWindow inner;
    ASSERT_EQ(OpenTextWindow(30, 8, 45, 12, 3, 4, false, true, "Inner", inner), 0);
    // Without a visible change here, the comparison after closing would prove nothing.
    ASSERT_FALSE(Snapshot() == withOuter);

    CloseTextWindow(inner);
    EXPECT_TRUE(Snapshot() == withOuter) << "the outer window as it was";
    EXPECT_TRUE(inner.savedCells.empty()) << "the save area is freed";
    CloseTextWindow(outer);
    EXPECT_TRUE(Snapshot() == original) << "the screen as before the first window";
}

TEST_F(TextWindows, TheShadowLiesRightOfAndBelowTheWindow) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // One uniform cell everywhere gives all shadowed cells the same expected value: 0x1F
            // loses background 1, and foreground 15 becomes 7, hence 0x07.
            CellAt(column, row) = {'.', 0x1F};
        }
    }
    TextWindow window;
    ASSERT_EQ(OpenTextWindow(20, 6, 40, 12, 0, 5, false, true, "Title", window), 0);
    // The window's frame spans columns 20..61 and rows 6..21.
    const TextCell shadowed{'.', 0x07};
    const TextCell untouched{'.', 0x1F};
    // This loop includes row 22, the corner where the two strips meet, so the bottom loop can stop
    // at column 61.
    for (int row = 7; row <= 22; ++row) {
        EXPECT_EQ(CellAt(62, row), shadowed) << "right shadow, row " << row;
        EXPECT_EQ(CellAt(63, row), untouched) << "one column wide, row " << row;
    }
    for (int column = 21; column <= 61; ++column) {
        EXPECT_EQ(CellAt(column, 22), shadowed) << "bottom shadow, column " << column;
        EXPECT_EQ(CellAt(column, 23), untouched) << "one row high, column " << column;
    }
    EXPECT_EQ(CellAt(62, 6), untouched) << "the shadow starts one row down";
    EXPECT_EQ(CellAt(20, 22), untouched) << "and one column in";
}

TEST_F(TextWindows, FrameStylesPutEachCharacterInItsPlace) {
    struct Case {
        int style;
        // Positions 1 to 4 are the corners top left, bottom left, top right and bottom right; 5
        // and 6 the horizontal and vertical lines; 7 and 8 the left and right joints of the line
        // under the title; 9 to 11 the close box; 12 the interior fill. The code below indexes
        // from 0, so position 5 is s[4].
        const char* characters; // by position 1..12
    };
    const Case cases[] = {
        {0, "\xC9\xC8\xBB\xBC\xCD\xBA\xCC\xB9[\xFE] "},
        {1, "\xDA\xC0\xBF\xD9\xC4\xB3\xC3\xB4<\xEC> "},
        {2, "\xD5\xD4\xB8\xBE\xCD\xB3\xC6\xB5[\x0F] "},
        {3, "\xD6\xD3\xB7\xBD\xC4\xBA\xC7\xB6{*} "},
    };
    for (const Case& c : cases) {
        ResetTextScreen();
        const std::string s = c.characters;
        TextWindow window;
        // Inner 6x2 with title and close box at (5, 3): frame columns 5..12, rows 3..8.
        ASSERT_EQ(OpenTextWindow(5, 3, 6, 2, c.style, 1, true, false, "Ti", window), 0);
        const std::string h(1, s[4]);
        // The eight columns are a corner, the three characters of the close box, three pieces of
        // line and the other corner.
        EXPECT_EQ(TextAt(5, 3, 8), s.substr(0, 1) + s.substr(8, 3) + h + h + h + s.substr(2, 1))
            << "top line with close box, style " << c.style;
        // "Ti" in an interior of six leaves two blanks on each side.
        EXPECT_EQ(TextAt(5, 4, 8), s.substr(5, 1) + "  Ti  " + s.substr(5, 1))
            << "title row, style " << c.style;
        EXPECT_EQ(TextAt(5, 5, 8), s.substr(6, 1) + std::string(6, s[4]) + s.substr(7, 1))
            << "line under the title, style " << c.style;
        EXPECT_EQ(TextAt(5, 6, 8), s.substr(5, 1) + std::string(6, s[11]) + s.substr(5, 1))
            << "inner row, style " << c.style;
        EXPECT_EQ(TextAt(5, 8, 8), s.substr(1, 1) + std::string(6, s[4]) + s.substr(3, 1))
            << "bottom line, style " << c.style;
    }
}

TEST_F(TextWindows, SchemeSlotsGiveTheColours) {
    struct Case {
        int scheme, backgroundSlot, foregroundSlot;
        uint8_t attribute;
    };
    // An odd slot holds a background and the even one after it the foreground. Slots 1 and 2
    // colour the frame, 3 and 4 the interior, 5 and 6 the title bar. Scheme 5 with slots 5 and 6
    // gives background 3 and foreground 14, so 0x3E.
    const Case cases[] = {
        {0, 1, 2, 0x7F},   {0, 5, 6, 0x71},   {0, 11, 12, 0x2E}, // background 10 shows as 2
        {0, 13, 14, 0x28}, {1, 5, 6, 0x1E},   {2, 11, 12, 0x4E}, {3, 7, 8, 0x70},
        {4, 7, 8, 0x2E},   {5, 1, 2, 0x31},   {5, 3, 4, 0x31},   {5, 5, 6, 0x3E},
        {5, 7, 8, 0x70},   {5, 11, 12, 0x1E}, {5, 13, 14, 0x4E},
    };
    for (const Case& c : cases) {
        // Starting from zero keeps bits of the previous case, such as the blink bit that a
        // background leaves alone, out of this result.
        textScreen.attribute = 0;
        UseSchemeColors(c.scheme, c.backgroundSlot, c.foregroundSlot);
        EXPECT_EQ(textScreen.attribute, c.attribute)
            << "scheme " << c.scheme << " slots " << c.backgroundSlot << ", " << c.foregroundSlot;
    }
}

TEST_F(TextWindows, EachPartOfTheWindowInItsSchemeColours) {
    TextWindow window;
    ASSERT_EQ(OpenTextWindow(20, 6, 40, 12, 0, 5, false, false, "Startwerte", window), 0);
    // Scheme 5: frame (3, 1), interior (3, 1), title bar (3, 14).
    EXPECT_EQ(CellAt(20, 6), (TextCell{0xC9, 0x31}));
    // The frame ends at column 20 + 42 - 1 = 61 and row 6 + 16 - 1 = 21.
    EXPECT_EQ(CellAt(61, 21), (TextCell{0xBC, 0x31})) << "the corner put straight in";
    // Ten letters in 40 columns leave 15 blanks before them, so the title starts at 21 + 15 = 36.
    EXPECT_EQ(TextAt(36, 7, 10), "Startwerte");
    EXPECT_TRUE(AttributeRunIs(21, 7, 40, 0x3E)) << "the whole title bar";
    EXPECT_TRUE(AttributeRunIs(21, 10, 40, 0x31)) << "an inner row";
}
