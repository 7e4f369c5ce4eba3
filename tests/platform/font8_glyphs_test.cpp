// Checks on the 8x8 character set: blanks, the one-pixel gap, descenders and a few drawn shapes.
#include <gtest/gtest.h>

#include "platform/font8.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The characters that must have pixels in row 7; every other printable one must leave that row
// clear. A glyph redrawn with or without a tail has to be moved in or out of this list.
constexpr std::string_view kDescenders = ",;_gjpqy";

bool IsBlank(const Glyph8& glyph) {
    for (uint8_t bits : glyph) {
        if (bits != 0) {
            return false;
        }
    }
    return true;
}

// Shows a glyph as '#'/'.' rows so a failure message can be read like the source pictures.
std::string Picture(const Glyph8& glyph) {
    std::string text = "\n";
    for (uint8_t bits : glyph) {
        for (int col = 0; col < 8; ++col) {
            // The leftmost column is the highest bit: column 0 tests 0x80 and column 7 tests 0x01.
            text += (bits & (0x80 >> col)) ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

// Reads 8 rows of 8 '#'/'.' characters, leftmost character = bit 7.
Glyph8 FromPicture(std::string_view rows) {
    Glyph8 glyph{};
    EXPECT_EQ(rows.size(), 64u) << "test picture has the wrong size";
    // The size check above doesn't stop the function, so the limit of 64 keeps an overlong picture
    // from writing past the eighth row.
    for (size_t i = 0; i < rows.size() && i < 64; ++i) {
        if (rows[i] == '#') {
            // Index 10, for example, is row 1, column 2, and sets 0x20 in glyph[1].
            glyph[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
        }
    }
    return glyph;
}

// Mirrors a glyph inside columns 0..6, the part of the cell that may be drawn.
Glyph8 Mirror7(const Glyph8& glyph) {
    Glyph8 mirrored{};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 7; ++col) {
            if (glyph[row] & (0x80 >> col)) {
                // Column 1 (0x40) moves to column 5 (0x04), and column 3 stays where it is. Column
                // 7 is never read, so a pixel there would be lost.
                mirrored[row] |= static_cast<uint8_t>(0x80 >> (6 - col));
            }
        }
    }
    return mirrored;
}

// The cast matters where char is signed: a code above 127 would otherwise become a negative index.
const Glyph8& GlyphOf(char c) {
    return font8Table[static_cast<unsigned char>(c)];
}

std::string Name(int code) {
    return "code " + std::to_string(code) + " '" + std::string(1, static_cast<char>(code)) + "'";
}

TEST(Font8Glyphs, SpaceIsBlank) {
    EXPECT_TRUE(IsBlank(font8Table[' '])) << Picture(font8Table[' ']);
}

TEST(Font8Glyphs, EveryVisibleCharacterHasPixels) {
    for (int code = 33; code <= 126; ++code) {
        EXPECT_FALSE(IsBlank(font8Table[code])) << Name(code);
    }
}

TEST(Font8Glyphs, CodesOutsidePrintableAsciiAreBlank) {
    for (int code = 0; code < 256; ++code) {
        if (code >= 32 && code <= 126) {
            continue;
        }
        EXPECT_TRUE(IsBlank(font8Table[code])) << "code " << code << Picture(font8Table[code]);
    }
}

TEST(Font8Glyphs, RightmostColumnIsAlwaysClear) {
    for (int code = 0; code < 256; ++code) {
        for (int row = 0; row < 8; ++row) {
            // Bit 0 is column 7. Keeping it clear leaves a gap of one pixel between characters set
            // side by side in 8-pixel cells.
            EXPECT_EQ(font8Table[code][row] & 0x01, 0)
                << Name(code) << " row " << row << Picture(font8Table[code]);
        }
    }
}

TEST(Font8Glyphs, OnlyDescendersUseTheBottomRow) {
    for (int code = 32; code <= 126; ++code) {
        const bool descender = kDescenders.find(static_cast<char>(code)) != std::string_view::npos;
        if (descender) {
            EXPECT_NE(font8Table[code][7], 0)
                << Name(code) << " should reach row 7" << Picture(font8Table[code]);
        } else {
            EXPECT_EQ(font8Table[code][7], 0)
                << Name(code) << " must stay above row 7" << Picture(font8Table[code]);
        }
    }
}

TEST(Font8Glyphs, ArrowSignsFitInsideSevenRows) {
    for (char c : {'<', '>'}) {
        const Glyph8& glyph = GlyphOf(c);
        EXPECT_EQ(glyph[7], 0) << c << Picture(glyph);
        EXPECT_NE(glyph[0], 0) << c << " should use the full height" << Picture(glyph);
        EXPECT_NE(glyph[6], 0) << c << " should use the full height" << Picture(glyph);
    }
}

// Builds the 36 characters from the unbroken runs A to Z and 0 to 9, then requires pixels in rows
// 0 and 6 and none in row 7, so letters such as Q may not hang below the baseline.
TEST(Font8Glyphs, CapitalsAndDigitsStandOnRowSixAndReachRowZero) {
    std::string tall;
    for (char c = 'A'; c <= 'Z'; ++c) {
        tall += c;
    }
    for (char c = '0'; c <= '9'; ++c) {
        tall += c;
    }
    for (char c : tall) {
        const Glyph8& glyph = GlyphOf(c);
        EXPECT_NE(glyph[0], 0) << c << Picture(glyph);
        EXPECT_NE(glyph[6], 0) << c << Picture(glyph);
        EXPECT_EQ(glyph[7], 0) << c << Picture(glyph);
    }
}

TEST(Font8Glyphs, LowerCaseHeights) {
    struct Case {
        std::string_view letters;
        int firstRow; // topmost row with a pixel
    };
    // Together the three groups hold all 26 small letters, each exactly once. A letter whose top
    // row changes has to move to another group.
    const Case cases[] = {
        {"acegmnopqrsuvwxyz", 2},
        {"t", 1},
        {"bdfhijkl", 0},
    };
    for (const Case& test : cases) {
        for (char c : test.letters) {
            const Glyph8& glyph = GlyphOf(c);
            int firstRow = 0;
            // The bound makes a blank glyph end at 8, which fails the comparison below instead of
            // reading past the last row.
            while (firstRow < 8 && glyph[firstRow] == 0) {
                ++firstRow;
            }
            EXPECT_EQ(firstRow, test.firstRow) << c << Picture(glyph);
            EXPECT_NE(glyph[6], 0) << c << " should touch the baseline" << Picture(glyph);
        }
    }
}

TEST(Font8Glyphs, VisibleGlyphsArePairwiseDistinct) {
    for (int a = 33; a <= 126; ++a) {
        // Starting at a + 1 compares each pair once and never a glyph with itself: 94 characters
        // give 4371 pairs.
        for (int b = a + 1; b <= 126; ++b) {
            EXPECT_NE(font8Table[a], font8Table[b]) << Name(a) << " and " << Name(b);
        }
    }
}

// Characters that are easy to mix up must differ in at least three pixels.
TEST(Font8Glyphs, LookAlikesDiffer) {
    const std::string_view groups[] = {"0Oo", "1lIi|", "5S", "8B", "2Z", "gqy9",
                                       "DO0", "CG",    "EF", "PR", "uv"};
    for (std::string_view group : groups) {
        for (size_t i = 0; i < group.size(); ++i) {
            for (size_t j = i + 1; j < group.size(); ++j) {
                const Glyph8& a = GlyphOf(group[i]);
                const Glyph8& b = GlyphOf(group[j]);
                int differing = 0;
                for (int row = 0; row < 8; ++row) {
                    // The exclusive or leaves a 1 wherever just one of the two glyphs has a pixel.
                    // The cast is needed because the operands are promoted to int, while
                    // std::popcount accepts only unsigned types.
                    differing += std::popcount(static_cast<unsigned>(a[row] ^ b[row]));
                }
                EXPECT_GE(differing, 3)
                    << group[i] << " vs " << group[j] << Picture(a) << Picture(b);
            }
        }
    }
}

TEST(Font8Glyphs, PairedSignsAreMirrorImages) {
    // Each entry is two characters long; "/\\" is a slash and one backslash.
    const std::string_view pairs[] = {"<>", "()", "[]", "{}", "/\\", "bd", "pq"};
    for (std::string_view pair : pairs) {
        // Mirroring one side is enough, since Mirror7 undoes itself within columns 0 to 6. The
        // axis is column 3, so a pair centred on another column fails even if its shapes are
        // mirror images.
        EXPECT_EQ(Mirror7(GlyphOf(pair[0])), GlyphOf(pair[1]))
            << pair << Picture(GlyphOf(pair[0])) << Picture(GlyphOf(pair[1]));
    }
}

TEST(Font8Glyphs, StrokesAreOnePixelThick) {
    // The percent sign's two small rings are the only solid 2x2 blocks.
    for (int code = 33; code <= 126; ++code) {
        if (code == '%') {
            continue;
        }
        const Glyph8& glyph = font8Table[code];
        // Stops at row 6 because each pass also reads the row below.
        for (int row = 0; row < 7; ++row) {
            // Keeps the columns set in both rows; two neighbouring ones then mean a solid 2x2
            // block. With 0x60, the shift gives 0xC0 and the result is 0x40, a failure. With 0x44,
            // two separate stems, the shift gives 0x88 and nothing remains.
            const unsigned both = glyph[row] & glyph[row + 1];
            EXPECT_EQ(both & (both << 1), 0u)
                << Name(code) << " rows " << row << "-" << row + 1 << Picture(glyph);
        }
    }
}

TEST(Font8Glyphs, LetterLHasItsStemInBitSix) {
    const Glyph8& glyph = GlyphOf('L');
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(glyph[row], 0x40) << "row " << row << Picture(glyph);
    }
    // 0x7C covers columns 1 to 5, so the foot starts under the stem in column 1 and runs four
    // pixels to the right.
    EXPECT_EQ(glyph[6], 0x7C) << Picture(glyph);
    EXPECT_EQ(glyph[7], 0x00) << Picture(glyph);
}

TEST(Font8Glyphs, DrawnShapes) {
    struct Case {
        char code;
        std::string_view rows;
    };
    // The adjacent literals of a picture join into one string of 64 characters without line
    // breaks, which is the form FromPicture expects. A row one character short would shift all the
    // rows after it.
    const Case cases[] = {
        {'H', ".#...#.."
              ".#...#.."
              ".#...#.."
              ".#####.."
              ".#...#.."
              ".#...#.."
              ".#...#.."
              "........"},
        {'<', ".....#.."
              "....#..."
              "...#...."
              "..#....."
              "...#...."
              "....#..."
              ".....#.."
              "........"},
        {'g', "........"
              "........"
              "..####.."
              ".#...#.."
              ".#...#.."
              "..####.."
              ".....#.."
              "..###..."},
        {'_', "........"
              "........"
              "........"
              "........"
              "........"
              "........"
              "........"
              "#######."},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(GlyphOf(test.code), FromPicture(test.rows))
            << test.code << " is" << Picture(GlyphOf(test.code));
    }
}

TEST(Font8Glyphs, CrossbarOfHJoinsBothStems) {
    const Glyph8& glyph = GlyphOf('H');
    EXPECT_EQ(glyph[3], 0b0111'1100) << Picture(glyph);
    // Row 3 is left out because it holds the crossbar. The other rows have only columns 1 and 5
    // set, the two ends of that bar.
    for (int row : {0, 1, 2, 4, 5, 6}) {
        EXPECT_EQ(glyph[row], 0b0100'0100) << "row " << row << Picture(glyph);
    }
}

} // namespace
