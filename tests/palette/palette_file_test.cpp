#include <gtest/gtest.h>

#include <vector>

#include "palette/palette_file.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"

namespace {

class PaletteFile : public InTempFolder {};

void SetPattern(int shift) {
    for (int i = 0; i < 256; ++i) {
        SetPaletteEntry(static_cast<uint8_t>(i), static_cast<uint8_t>((i + shift) % 64),
                        static_cast<uint8_t>((i * 3) % 64), static_cast<uint8_t>(63 - i % 64));
    }
}

} // namespace

TEST_F(PaletteFile, SaveThenLoadGivesTheSameEntries) {
    SetPattern(0);
    const auto saved = shadowPalette;
    ASSERT_TRUE(SavePaletteFile("MINE.PAL"));
    const std::vector<uint8_t> bytes = ReadBytes("MINE.PAL");
    ASSERT_EQ(bytes.size(), 773u);
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<uint8_t>{'*', 'P', 'A', 'L'}));
    EXPECT_EQ(bytes[4 + 3 * 10 + 1], 30) << "entry 10's green";
    EXPECT_EQ(bytes.back(), '*');

    SetPattern(5);
    EXPECT_EQ(LoadPaletteFile("mine.pal"), PaletteLoadResult::loaded);
    EXPECT_EQ(shadowPalette, saved);
}

TEST_F(PaletteFile, OnlyACompleteFileWithTheMagicIsLoaded) {
    SetPattern(0);
    ASSERT_TRUE(SavePaletteFile("GOOD.PAL"));
    std::vector<uint8_t> good = ReadBytes("GOOD.PAL");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        PaletteLoadResult result;
    };
    std::vector<uint8_t> lowerMagic = good;
    lowerMagic[1] = 'p';
    const Case cases[] = {
        {"without the end mark", std::vector<uint8_t>(good.begin(), good.end() - 1),
         PaletteLoadResult::loaded},
        {"magic in lower case", lowerMagic, PaletteLoadResult::notPalette},
        {"cut in the entries", std::vector<uint8_t>(good.begin(), good.begin() + 400),
         PaletteLoadResult::tooShort},
        {"empty", {}, PaletteLoadResult::notPalette},
    };
    for (const Case& c : cases) {
        WriteBytes("TRY.PAL", c.bytes);
        SetPattern(7);
        const auto before = shadowPalette;
        EXPECT_EQ(LoadPaletteFile("TRY.PAL"), c.result) << c.what;
        if (c.result != PaletteLoadResult::loaded) {
            EXPECT_EQ(shadowPalette, before) << c.what << ": nothing changes";
        } else {
            EXPECT_EQ(GetPaletteEntry(10).green, 30) << c.what;
        }
    }
    EXPECT_EQ(LoadPaletteFile("MISSING.PAL"), PaletteLoadResult::notFound);
}
