#include <gtest/gtest.h>

#include <string>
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

namespace {

std::vector<uint8_t> Text(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST_F(PaletteFile, JascPalettesSetTheEntriesTheyListWhenAskedFor) {
    const std::string jasc = "JASC-PAL\r\n0100\r\n2\r\n255 0 131\r\n12 200 3\r\n";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        PaletteFormats formats;
        PaletteLoadResult result;
    };
    std::string tooLong = jasc;
    tooLong.resize(20000, '\n');
    const Case cases[] = {
        {"a JASC palette", Text(jasc), PaletteFormats::ownOrJasc, PaletteLoadResult::loaded},
        {"a JASC palette where only our own format is taken", Text(jasc), PaletteFormats::own,
         PaletteLoadResult::notPalette},
        {"a malformed JASC palette", Text("JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n"),
         PaletteFormats::ownOrJasc, PaletteLoadResult::malformed},
        {"a JASC palette padded beyond any real one", Text(tooLong), PaletteFormats::ownOrJasc,
         PaletteLoadResult::malformed},
    };
    for (const Case& c : cases) {
        WriteBytes("OTHER.PAL", c.bytes);
        SetPattern(3);
        const auto before = shadowPalette;
        EXPECT_EQ(LoadPaletteFile("OTHER.PAL", c.formats), c.result) << c.what;
        for (int i = 0; i < 256; ++i) {
            PaletteEntry want = before[i];
            if (c.result == PaletteLoadResult::loaded && i == 0) {
                want = {63, 0, 32};
            } else if (c.result == PaletteLoadResult::loaded && i == 1) {
                want = {3, 50, 0};
            }
            EXPECT_EQ(GetPaletteEntry(static_cast<uint8_t>(i)), want) << c.what << ": entry " << i;
        }
    }
}

TEST_F(PaletteFile, OurOwnFormatIsReadAsBeforeWhateverFollowsAndValuesAbove63StayAsRead) {
    SetPattern(0);
    SetPaletteEntry(5, 64, 200, 255);
    const auto saved = shadowPalette;
    ASSERT_TRUE(SavePaletteFile("HIGH.PAL"));
    std::vector<uint8_t> longer = ReadBytes("HIGH.PAL");
    longer.resize(40000, 'x');
    WriteBytes("LONG.PAL", longer);
    for (const char* name : {"HIGH.PAL", "LONG.PAL"}) {
        SetPattern(9);
        EXPECT_EQ(LoadPaletteFile(name, PaletteFormats::ownOrJasc), PaletteLoadResult::loaded)
            << name;
        EXPECT_EQ(shadowPalette, saved) << name;
    }
}
