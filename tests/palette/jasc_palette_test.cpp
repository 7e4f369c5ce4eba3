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
        std::vector<PaletteEntry> entries;
        ASSERT_TRUE(ParseJascPalette(c.text, entries)) << c.what;
        EXPECT_EQ(entries, c.entries) << c.what;
    }
}

TEST(JascPalette, AFullPaletteOf256ColoursIsRead) {
    std::string text = "JASC-PAL\r\n0100\r\n256\r\n";
    for (int i = 0; i < 256; ++i) {
        text += std::to_string(i) + " " + std::to_string(255 - i) + " 64\r\n";
    }
    std::vector<PaletteEntry> entries;
    ASSERT_TRUE(ParseJascPalette(text, entries));
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(entries[0], (PaletteEntry{0, 63, 16}));
    EXPECT_EQ(entries[7], (PaletteEntry{1, 62, 16}));
    EXPECT_EQ(entries[255], (PaletteEntry{63, 0, 16}));
}

TEST(JascPalette, AnythingMalformedIsRejectedAndLeavesTheEntriesAlone) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no version", "JASC-PAL\n"},
        {"another version", "JASC-PAL\n0200\n1\n0 0 0\n"},
        {"magic in lower case", "jasc-pal\n0100\n1\n0 0 0\n"},
        {"count of 0", "JASC-PAL\n0100\n0\n"},
        {"count above 256", "JASC-PAL\n0100\n257\n0 0 0\n"},
        {"count not a number", "JASC-PAL\n0100\nsixteen\n0 0 0\n"},
        {"fewer colours than the count", "JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n"},
        {"more colours than the count", "JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n"},
        {"a value above 255", "JASC-PAL\n0100\n1\n1 256 3\n"},
        {"a negative value", "JASC-PAL\n0100\n1\n1 -2 3\n"},
        {"two values", "JASC-PAL\n0100\n1\n1 2\n"},
        {"four values", "JASC-PAL\n0100\n1\n1 2 3 4\n"},
        {"letters after a number", "JASC-PAL\n0100\n1\n1 2 3x\n"},
        {"a very long number", "JASC-PAL\n0100\n1\n1 2 99999999999999999999\n"},
    };
    for (const Case& c : cases) {
        std::vector<PaletteEntry> entries = {{1, 2, 3}};
        EXPECT_FALSE(ParseJascPalette(c.text, entries)) << c.what;
        EXPECT_EQ(entries, (std::vector<PaletteEntry>{{1, 2, 3}})) << c.what;
    }
}
