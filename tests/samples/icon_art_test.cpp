#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "exchange/decoded_pictures.h"
#include "exchange/tool_files.h"
#include "platform/screen.h"
#include "samples/icon_art.h"
#include "tests/support/editor_fixture.h"

namespace {

// Which thread a pixel of the 16-pixel cloth shows: W the warp (down), F the weft (across), '.'
// nothing. Threads are three pixels wide with one between; at each crossing the warp lies on top
// where the crossing's column and row numbers add up to an even number, and in the space between
// two crossings the thread passing there shows.
constexpr std::array<std::string_view, 16> weave = {
    "WWWFFFFFWWWFFFFF", "WWWFFFFFWWWFFFFF", "WWWFFFFFWWWFFFFF", "WWW.WWW.WWW.WWW.",
    "FFFFWWWFFFFFWWWF", "FFFFWWWFFFFFWWWF", "FFFFWWWFFFFFWWWF", "WWW.WWW.WWW.WWW.",
    "WWWFFFFFWWWFFFFF", "WWWFFFFFWWWFFFFF", "WWWFFFFFWWWFFFFF", "WWW.WWW.WWW.WWW.",
    "FFFFWWWFFFFFWWWF", "FFFFWWWFFFFFWWWF", "FFFFWWWFFFFFWWWF", "WWW.WWW.WWW.WWW.",
};

// The thread an index of the icon's palette belongs to: the warp's gold has more red than blue,
// the weft's teal more blue than red.
char Thread(const SpriteImage& art, uint8_t index) {
    if (index == 0) {
        return '.';
    }
    return art.palette[3 * index] > art.palette[3 * index + 2] ? 'W' : 'F';
}

// The bytes of the PNG's tRNS chunk, empty when it has none.
std::vector<uint8_t> Transparency(const std::vector<uint8_t>& png) {
    const std::string_view name = "tRNS";
    const auto at = std::search(png.begin(), png.end(), name.begin(), name.end());
    if (at == png.end() || at - png.begin() < 4) {
        return {};
    }
    const uint8_t* length = &*(at - 4);
    const size_t size = size_t{length[0]} << 24 | length[1] << 16 | length[2] << 8 | length[3];
    return std::vector<uint8_t>(at + 4, at + 4 + static_cast<std::ptrdiff_t>(size));
}

class IconFiles : public InTempFolder {};

} // namespace

TEST(IconArt, IsPlainWovenClothSeeThroughBetweenTheThreads) {
    const SpriteImage art = DrawIcon(16);
    ASSERT_EQ(art.width, 16);
    ASSERT_EQ(art.height, 16);
    for (int y = 0; y < 16; ++y) {
        std::string row;
        for (int x = 0; x < 16; ++x) {
            row += Thread(art, art.pixels[y * 16 + x]);
        }
        EXPECT_EQ(row, weave[y]) << "row " << y;
    }
    // The larger cloth is the same weave with more threads.
    const SpriteImage large = DrawIcon(24);
    ASSERT_EQ(large.width, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            ASSERT_EQ(large.pixels[y * 24 + x], art.pixels[(y % 8) * 16 + x % 8])
                << "pixel (" << x << ", " << y << ") of the 24-pixel cloth";
        }
    }
}

// Every size a desktop asks for, in the folders of an icon theme: an indexed picture of that
// size, the cloth enlarged by a whole factor without smoothing (24 pixels, which no whole factor
// of 16 reaches, has the cloth drawn at 24), index 0 transparent.
TEST_F(IconFiles, WritesEverySizeAsTheClothEnlargedByAWholeFactor) {
    std::string problem;
    ASSERT_TRUE(WriteIconFiles("icons", problem)) << problem;
    const int sides[] = {16, 24, 32, 48, 64, 128, 256};
    for (const int side : sides) {
        const std::string path =
            "icons/" + std::to_string(side) + "x" + std::to_string(side) + "/apps/pix-weaver.png";
        std::vector<uint8_t> png;
        ASSERT_TRUE(ReadInputFile(path, png, problem)) << path << ": " << problem;
        DecodedPictures picture;
        const PictureRules rules{1, 1, 1};
        ASSERT_TRUE(DecodePng(png.data(), png.size(), rules, picture, problem)) << path << problem;
        ASSERT_TRUE(picture.indexed) << path;
        ASSERT_EQ(picture.width, side) << path;
        ASSERT_EQ(picture.height, side) << path;
        EXPECT_EQ(Transparency(png), std::vector<uint8_t>{0}) << path << ": index 0 see-through";

        const int artSide = side == 24 ? 24 : 16;
        const int scale = side / artSide;
        const SpriteImage art = DrawIcon(artSide);
        int wrong = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                wrong += picture.indices[0][y * side + x] !=
                         art.pixels[(y / scale) * artSide + x / scale];
            }
        }
        EXPECT_EQ(wrong, 0) << path << ": pixels that are not the cloth's enlarged";
        for (int i = 0; i < 3 * 11; ++i) {
            ASSERT_EQ(picture.colourTable[i], WidenColour(art.palette[i]))
                << path << " entry " << i / 3;
        }
    }
}

// A folder that cannot be made stops the writing with the path in the problem.
TEST_F(IconFiles, SaysWhereItCannotWrite) {
    WriteBytes("icons", {'x'});
    std::string problem;
    EXPECT_FALSE(WriteIconFiles("icons", problem));
    EXPECT_NE(problem.find("icons/16x16/apps"), std::string::npos) << problem;
}
