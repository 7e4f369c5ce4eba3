#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palette/jasc_palette.h"

TEST(JascPalette, WellFormedPalettesGiveTheirColoursInSixBits) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<PaletteEntry> entries;
    };
    const Case cases[] = {
        {"CR LF line ends",
         "JASC-PAL\r\n0100\r\n2\r\n255 128 3\r\n4 7 252\r\n",
         {{63, 32, 0}, {1, 1, 63}}},
        {"LF line ends, no final line end", "JASC-PAL\n0100\n1\n0 0 0", {{0, 0, 0}}},
        {"blanks around the numbers and blank lines after",
         "JASC-PAL\n0100\n 1 \n\t8  16\t255 \n\n\r\n",
         {{2, 4, 63}}},
    };
    for (const Case& c : cases) {
        const JascReading jasc = ReadJascPalette(c.text, JascEnding::blankLines);
        ASSERT_EQ(jasc.problem, JascProblem::none) << c.what;
        EXPECT_EQ(jasc.entries, c.entries) << c.what;
    }
}

TEST(JascPalette, AFullPaletteOf256ColoursIsRead) {
    std::string text = "JASC-PAL\r\n0100\r\n256\r\n";
    for (int i = 0; i < 256; ++i) {
        text += std::to_string(i) + " " + std::to_string(255 - i) + " 64\r\n";
    }
    const JascReading jasc = ReadJascPalette(text, JascEnding::blankLines);
    ASSERT_EQ(jasc.problem, JascProblem::none);
    ASSERT_EQ(jasc.entries.size(), 256u);
    EXPECT_EQ(jasc.entries[0], (PaletteEntry{0, 63, 16}));
    EXPECT_EQ(jasc.entries[7], (PaletteEntry{1, 62, 16}));
    EXPECT_EQ(jasc.entries[255], (PaletteEntry{63, 0, 16}));
}

TEST(JascPalette, AnythingMalformedIsRejectedWithoutColours) {
    struct Case {
        const char* what;
        std::string text;
        JascProblem problem;
        size_t line; // checked for the problems that name a line
    };
    const Case cases[] = {
        {"no version", "JASC-PAL\n", JascProblem::cutShort, 0},
        {"another version", "JASC-PAL\n0200\n1\n0 0 0\n", JascProblem::badLine, 2},
        {"magic in lower case", "jasc-pal\n0100\n1\n0 0 0\n", JascProblem::badLine, 1},
        {"count of 0", "JASC-PAL\n0100\n0\n", JascProblem::noColours, 0},
        {"count above 256", "JASC-PAL\n0100\n257\n0 0 0\n", JascProblem::tooManyColours, 0},
        {"count not a number", "JASC-PAL\n0100\nsixteen\n0 0 0\n", JascProblem::badLine, 3},
        {"fewer colours than the count", "JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n",
         JascProblem::coloursMissing, 0},
        {"more colours than the count", "JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n",
         JascProblem::textAfterColours, 5},
        {"a value above 255", "JASC-PAL\n0100\n1\n1 256 3\n", JascProblem::badLine, 4},
        {"a negative value", "JASC-PAL\n0100\n1\n1 -2 3\n", JascProblem::badLine, 4},
        {"two values", "JASC-PAL\n0100\n1\n1 2\n", JascProblem::badLine, 4},
        {"four values", "JASC-PAL\n0100\n1\n1 2 3 4\n", JascProblem::badLine, 4},
        {"letters after a number", "JASC-PAL\n0100\n1\n1 2 3x\n", JascProblem::badLine, 4},
        {"a very long number", "JASC-PAL\n0100\n1\n1 2 99999999999999999999\n",
         JascProblem::badLine, 4},
    };
    for (const Case& c : cases) {
        const JascReading jasc = ReadJascPalette(c.text, JascEnding::blankLines);
        EXPECT_EQ(jasc.problem, c.problem) << c.what;
        if (c.line != 0) {
            EXPECT_EQ(jasc.line, c.line) << c.what;
        }
        EXPECT_TRUE(jasc.entries.empty()) << c.what;
    }
}

// The colour menu takes a last line without its end and refuses lines after the colours;
// pwtool wants the last line ended and does not read what follows it.
TEST(JascPalette, TheTwoEndingsDifferOnlyAfterTheLastColour) {
    struct Case {
        const char* what;
        std::string text;
        JascProblem blankLines, lineEnd;
    };
    const Case cases[] = {
        {"ended, nothing after", "JASC-PAL\n0100\n1\n4 8 12\n", JascProblem::none,
         JascProblem::none},
        {"the last line not ended", "JASC-PAL\n0100\n1\n4 8 12", JascProblem::none,
         JascProblem::coloursMissing},
        {"blank lines after", "JASC-PAL\n0100\n1\n4 8 12\n\n \n", JascProblem::none,
         JascProblem::none},
        {"a line of text after", "JASC-PAL\n0100\n1\n4 8 12\nend\n", JascProblem::textAfterColours,
         JascProblem::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadJascPalette(c.text, JascEnding::blankLines).problem, c.blankLines) << c.what;
        const JascReading jasc = ReadJascPalette(c.text, JascEnding::lineEnd);
        EXPECT_EQ(jasc.problem, c.lineEnd) << c.what;
        if (jasc.problem == JascProblem::none) {
            EXPECT_EQ(jasc.entries, (std::vector<PaletteEntry>{{1, 2, 3}})) << c.what;
        }
    }
}
