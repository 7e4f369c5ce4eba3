#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include <png.h>

#include <csetjmp>
#include <cstring>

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

// An indexed PNG's pixels, one palette index a byte, read with libpng as it stands; empty when
// the file is no indexed PNG.
struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint8_t> colourTable; // red, green, blue of each palette entry
};

struct MemoryInput {
    const uint8_t* bytes;
    size_t left;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (count > in->left) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, in->bytes, count);
    in->bytes += count;
    in->left -= count;
}

PngPixels IndexedPixels(const std::vector<uint8_t>& file) {
    PngPixels pixels;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryInput in{file.data(), file.size()};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &in, ReadFromMemory);
        png_read_info(png, info);
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
            png_set_packing(png);
            png_read_update_info(png, info);
            pixels.width = static_cast<int>(png_get_image_width(png, info));
            pixels.height = static_cast<int>(png_get_image_height(png, info));
            pixels.indices.resize(static_cast<size_t>(pixels.width) * pixels.height);
            for (int y = 0; y < pixels.height; ++y) {
                rows.push_back(pixels.indices.data() + static_cast<size_t>(y) * pixels.width);
            }
            png_read_image(png, rows.data());
            png_colorp palette = nullptr;
            int entries = 0;
            if (png_get_PLTE(png, info, &palette, &entries) != 0) {
                for (int i = 0; i < entries; ++i) {
                    pixels.colourTable.insert(pixels.colourTable.end(),
                                              {palette[i].red, palette[i].green, palette[i].blue});
                }
            }
        }
    } else {
        pixels = {};
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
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
        const PngPixels picture = IndexedPixels(png);
        ASSERT_FALSE(picture.indices.empty()) << path << ": an indexed PNG";
        ASSERT_EQ(picture.width, side) << path;
        ASSERT_EQ(picture.height, side) << path;
        EXPECT_EQ(Transparency(png), std::vector<uint8_t>{0}) << path << ": index 0 see-through";

        const int artSide = side == 24 ? 24 : 16;
        const int scale = side / artSide;
        const SpriteImage art = DrawIcon(artSide);
        int wrong = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                wrong += picture.indices[y * side + x] !=
                         art.pixels[(y / scale) * artSide + x / scale];
            }
        }
        EXPECT_EQ(wrong, 0) << path << ": pixels that are not the cloth's enlarged";
        ASSERT_GE(picture.colourTable.size(), 3u * 11) << path;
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
