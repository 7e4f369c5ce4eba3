/*
 * Checks the text screen's colour, writing, scrolling, shadow and cursor calls by making a call
 * and then reading the global textScreen, directly or through the screen helpers. The tests share
 * that one object, so those that look at cells or the cursor begin with ResetTextScreen, while the
 * colour test sets the attribute byte itself before each call. Columns run from 1 to 80 and rows
 * from 1 to 25.
 */
#include <gtest/gtest.h>

#include "setup/text_screen.h"
#include "tests/setup/screen_helpers.h"

TEST(TextScreen, ColoursGoThroughTheCurrentAttribute) {
    struct Case {
        const char* what;
        uint8_t before;
        bool background; // else foreground
        int color;
        uint8_t after;
    };
    // The low four bits hold the foreground, the next three the background and the top bit the
    // blink. Background 15 on 0x8E keeps 0x80 and 0x0E and adds (15 & 7) << 4 = 0x70, giving 0xFE;
    // foreground 17 on 0x30 leaves colour 1 and sets the blink bit, giving 0xB1.
    const Case cases[] = {
        {"background 2", 0x07, true, 2, 0x27},
        {"background 10 keeps its low three bits", 0x07, true, 10, 0x27},
        {"background 15 shows as 7", 0x8E, true, 15, 0xFE},
        {"foreground 15", 0x10, false, 15, 0x1F},
        {"foreground 17 blinks in colour 1", 0x30, false, 17, 0xB1},
        {"foreground 31 blinks in colour 15", 0x00, false, 31, 0x8F},
        {"a foreground up to 15 clears the blink bit", 0xB1, false, 4, 0x34},
        {"a background keeps the blink bit", 0x81, true, 3, 0xB1},
    };
    for (const Case& c : cases) {
        textScreen.attribute = c.before;
        if (c.background) {
            SetBackground(c.color);
        } else {
            SetForeground(c.color);
        }
        EXPECT_EQ(textScreen.attribute, c.after) << c.what;
    }
}

TEST(TextScreen, WriteAtWritesInTheCurrentAttributeAndMovesTheCursorOn) {
    ResetTextScreen();
    textScreen.attribute = 0x1E;
    WriteAt(10, 5, "abc");
    EXPECT_EQ(TextAt(10, 5, 3), "abc");
    EXPECT_TRUE(AttributeRunIs(10, 5, 3, 0x1E));
    EXPECT_EQ(CellAt(13, 5), (TextCell{' ', plainAttribute})) << "nothing beyond the text";
    EXPECT_EQ(textScreen.cursorColumn, 13);
    EXPECT_EQ(textScreen.cursorRow, 5);

    // Columns 79 and 80 take x and y, so z lands in column 1 of row 6 and the cursor stops at
    // column 2.
    WriteAt(79, 5, "xyz");
    EXPECT_EQ(TextAt(79, 5, 2), "xy");
    EXPECT_EQ(TextAt(1, 6, 1), "z") << "the text runs on into the next row";
    EXPECT_EQ(textScreen.cursorColumn, 2);
    EXPECT_EQ(textScreen.cursorRow, 6);
}

TEST(TextScreen, WritingIntoTheLastCellScrollsButPuttingItDoesNot) {
    ResetTextScreen();
    WriteAt(1, 1, "top");
    WriteAt(1, 25, "bottom");
    // The cursor is at 7 from the six letters of "bottom", and must still be there after this
    // call.
    PutCell(80, 25, 'P', 0x4F);
    EXPECT_EQ(TextAt(1, 1, 3), "top");
    EXPECT_EQ(CellAt(80, 25), (TextCell{'P', 0x4F}));
    EXPECT_EQ(textScreen.cursorColumn, 7) << "PutCell leaves the cursor";
    EXPECT_EQ(textScreen.cursorRow, 25);

    textScreen.attribute = 0x20;
    // Moving the cursor past column 80 of row 25 is what scrolls, so W itself ends up in row 24.
    WriteAt(80, 25, "W");
    EXPECT_EQ(TextAt(1, 1, 3), "   ") << "row 1 scrolled away";
    EXPECT_EQ(TextAt(1, 24, 6), "bottom") << "row 25 moved up";
    EXPECT_EQ(CellAt(80, 24).character, 'W');
    EXPECT_EQ(CellAt(1, 25), (TextCell{' ', 0x20})) << "a new row in the current attribute";
}

TEST(TextScreen, RepeatChar) {
    EXPECT_EQ(RepeatChar(0xCD, 3), "\xCD\xCD\xCD");
    EXPECT_EQ(RepeatChar('x', 1), "x");
    EXPECT_EQ(RepeatChar('x', 0), "");
    // A negative count must give an empty string, not turn into a huge unsigned length.
    EXPECT_EQ(RepeatChar('x', -2), "");
}

TEST(TextScreen, ShadowCellDarkensTheAttributeAndKeepsTheCharacter) {
    struct Case {
        uint8_t attribute;
        uint8_t shadowed;
    };
    // Background black, blink kept; foreground 0 becomes 8, 1..7 stay, 8..15 lose 8.
    const Case cases[] = {
        {0x00, 0x08}, {0x07, 0x07}, {0x71, 0x01}, {0x1F, 0x07}, {0x7F, 0x07}, {0x38, 0x00},
        {0x4E, 0x06}, {0x70, 0x08}, {0x8F, 0x87}, {0xF0, 0x88}, {0xA9, 0x81}, {0x65, 0x05},
    };
    // For 0x4E the background 4 goes and foreground 14 becomes 6, giving 0x06. 0x38 ends as 0x00:
    // a foreground of 8 loses its 8 and is not raised again as a 0 would be.
    for (const Case& c : cases) {
        ResetTextScreen();
        CellAt(40, 12) = {0xB1, c.attribute};
        ShadowCell(40, 12);
        EXPECT_EQ(CellAt(40, 12), (TextCell{0xB1, c.shadowed}))
            << "attribute " << std::hex << int(c.attribute);
        EXPECT_EQ(CellAt(41, 12), TextCell{}) << "only the one cell";
    }
}

TEST(TextScreen, TheCursorShapeShowsOrHidesTheCursor) {
    ResetTextScreen();
    EXPECT_TRUE(CursorVisible()) << "the firmware's cursor at start";
    EXPECT_FALSE(CursorIsBlock());
    SetCursorShape(8, 16);
    EXPECT_TRUE(CursorVisible());
    EXPECT_TRUE(CursorIsBlock()) << "the lower half of the cell";
    HideCursor();
    // A first line greater than the last is the stored form of a hidden cursor.
    EXPECT_EQ(textScreen.cursorFirst, 1);
    EXPECT_EQ(textScreen.cursorLast, 0);
    EXPECT_FALSE(CursorVisible());
    EXPECT_FALSE(CursorIsBlock());
}
