// --crop, --frame and --fit on small pictures: which source pixel each frame pixel is.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include "exchange/image_import.h"
#include "tests/exchange/exchange_helpers.h"
#include "tests/exchange/picture_builders.h"

namespace {

ImportOptions Options(CropRectangle crop, int cellWidth, int cellHeight, bool fit, int count = 0) {
    ImportOptions options(cellWidth, cellHeight, count);
    options.cut.crop = crop;
    options.cut.fit = fit;
    return options;
}

// A colour table of 256 greys: entry i is (i, i, i).
std::vector<uint32_t> Greys() {
    std::vector<uint32_t> greys;
    for (uint32_t i = 0; i < 256; ++i) {
        greys.push_back(i * 0x010101);
    }
    return greys;
}

// An indexed picture whose pixel (x, y) is value(x, y), with a palette of 256 greys.
std::vector<uint8_t> Picture(int width, int height, uint8_t (*value)(int x, int y)) {
    std::vector<uint8_t> indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            indices.push_back(value(x, y));
        }
    }
    return IndexedPng(width, height, indices, Greys());
}

uint8_t TenYPlusX(int x, int y) {
    return static_cast<uint8_t>(10 * y + x);
}

uint8_t Mixed(int x, int y) {
    return static_cast<uint8_t>((x * 7 + y * 13) % 251);
}

} // namespace

// The crop's pixels alone are the picture; cells are cut from it, row by row.
TEST(PictureLayout, CropTakesItsRectangleBeforeCellsAreCut) {
    const auto png = Picture(7, 5, TenYPlusX);
    const SpriteImage whole = ImportOrFail(png, Options({1, 1, 4, 2}, 0, 0, false));
    EXPECT_EQ(whole.width, 4);
    EXPECT_EQ(whole.height, 2);
    EXPECT_EQ(whole.pixels, (std::vector<uint8_t>{11, 12, 13, 14, 21, 22, 23, 24}));

    const SpriteImage cells = ImportOrFail(png, Options({1, 1, 4, 2}, 2, 2, false));
    ASSERT_EQ(cells.frameCount, 2);
    EXPECT_EQ(cells.pixels, (std::vector<uint8_t>{11, 12, 21, 22, 13, 14, 23, 24}));

    // The bottom right corner, and the whole picture as a crop.
    EXPECT_EQ(ImportOrFail(png, Options({6, 4, 1, 1}, 0, 0, false)).pixels,
              (std::vector<uint8_t>{46}));
    EXPECT_EQ(ImportOrFail(png, Options({0, 0, 7, 5}, 0, 0, false)).pixels,
              ImportOrFail(png, ImportOptions{}).pixels);
}

// A frame of W x H above 60x60 shrinks by f = max(ceil(W / 60), ceil(H / 60)) to
// ceil(W / f) x ceil(H / f); frame pixel (x, y) is source pixel (x * f, y * f).
TEST(PictureLayout, FitKeepsEveryFthPixelOfEveryFthRow) {
    struct Case {
        int width, height;
        int factor;
        int frameWidth, frameHeight;
    };
    const Case cases[] = {
        {61, 61, 2, 31, 31},  // the last frame pixel is source (60, 60)
        {130, 61, 3, 44, 21}, // the wider side decides
        {60, 200, 4, 15, 50}, // and the taller
        {121, 1, 3, 41, 1},   //
        {60, 60, 1, 60, 60},  // a frame that fits stays as it is
        {180, 180, 3, 60, 60},
    };
    for (const Case& c : cases) {
        const SpriteImage image =
            ImportOrFail(Picture(c.width, c.height, Mixed), Options({}, 0, 0, true));
        ASSERT_EQ(image.width, c.frameWidth) << c.width << "x" << c.height;
        ASSERT_EQ(image.height, c.frameHeight) << c.width << "x" << c.height;
        for (int y = 0; y < c.frameHeight; ++y) {
            for (int x = 0; x < c.frameWidth; ++x) {
                ASSERT_EQ(image.pixels[static_cast<size_t>(y * c.frameWidth + x)],
                          Mixed(x * c.factor, y * c.factor))
                    << c.width << "x" << c.height << " at " << x << "," << y;
            }
        }
    }
}

// Crop first, then cells, then each cell fitted: a 240x120 crop from (10, 5) in cells of
// 120x120 gives two frames of 60x60 (f = 2), frame n's pixel (x, y) being source pixel
// (10 + 120n + 2x, 5 + 2y).
TEST(PictureLayout, CropThenCellsThenFit) {
    const auto value = [](int x, int y) { return static_cast<uint8_t>((x + 3 * y) % 256); };
    std::vector<uint8_t> indices;
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 260; ++x) {
            indices.push_back(value(x, y));
        }
    }
    std::vector<uint32_t> colours(256);
    for (uint32_t i = 0; i < 256; ++i) {
        colours[i] = i * 0x010203;
    }
    const auto png = IndexedPng(260, 130, indices, colours);
    for (int count : {0, 1}) {
        const SpriteImage image =
            ImportOrFail(png, Options({10, 5, 240, 120}, 120, 120, true, count));
        ASSERT_EQ(image.width, 60);
        ASSERT_EQ(image.height, 60);
        ASSERT_EQ(image.frameCount, count == 0 ? 2 : 1);
        for (int n = 0; n < image.frameCount; ++n) {
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 60; ++x) {
                    ASSERT_EQ(image.Frame(n)[y * 60 + x], value(10 + 120 * n + 2 * x, 5 + 2 * y))
                        << "frame " << n << " at " << x << "," << y;
                }
            }
        }
    }
}

// An interlaced picture sends its pixels in seven passes; every kept pixel comes from the right
// one. The same picture written without interlacing gives the same frames.
TEST(PictureLayout, InterlacedPicturesGiveTheSameFrames) {
    const int width = 131, height = 37;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            indices.push_back(Mixed(x, y));
            // 128 colours, so that the plain import takes them; transparent on the diagonal.
            rgba.push_back(static_cast<uint32_t>(x % 16 * 16) << 24 |
                           static_cast<uint32_t>(y % 8 * 32) << 16 | 0x4000 | (x == y ? 0 : 0xFF));
        }
    }
    const std::vector<uint32_t> greys = Greys();
    const std::pair<std::vector<uint8_t>, std::vector<uint8_t>> pairs[] = {
        {IndexedPng(width, height, indices, greys),
         InterlacedIndexedPng(width, height, indices, greys)},
        {TrueColourPng(width, height, rgba, true), InterlacedTrueColourPng(width, height, rgba)},
    };
    const ImportOptions choices[] = {
        Options({}, 0, 0, true),              // every third pixel: f = 3
        Options({3, 1, 35, 33}, 0, 0, false), // odd corners meet every pass
        Options({1, 2, 130, 35}, 65, 35, true),
        Options({5, 0, 7, 7}, 1, 1, false, 49),
    };
    for (const auto& [plain, interlaced] : pairs) {
        ASSERT_GT(interlaced.size(), 28u);
        ASSERT_EQ(interlaced[28], 1) << "the head says Adam7";
        for (const ImportOptions& options : choices) {
            const SpriteImage expected = ImportOrFail(plain, options);
            const SpriteImage got = ImportOrFail(interlaced, options);
            EXPECT_EQ(got.width, expected.width);
            EXPECT_EQ(got.frameCount, expected.frameCount);
            EXPECT_EQ(got.palette, expected.palette);
            EXPECT_EQ(got.pixels, expected.pixels);
        }
    }
}

// The composed GIF frames are cropped and cut, and a fitted GIF keeps the right pixels through
// images that clear or restore their area.
TEST(PictureLayout, GifFramesAreCroppedCutAndFitted) {
    const std::vector<uint32_t> table(64, 0x336699);
    // A 6x2 screen: image 1 paints every pixel 10 * y + x; image 2 paints 50 over (2, 0)-(3, 1).
    std::vector<uint8_t> first;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) {
            first.push_back(static_cast<uint8_t>(10 * y + x));
        }
    }
    const auto gif =
        BuildGif(6, 2, table, {Part(0, 0, 6, 2, first), Part(2, 0, 2, 2, {50, 50, 50, 50})});
    const SpriteImage cut = ImportOrFail(gif, Options({2, 0, 4, 2}, 2, 2, false));
    ASSERT_EQ(cut.frameCount, 4);
    EXPECT_EQ(cut.pixels, (std::vector<uint8_t>{2, 3, 12, 13, 4, 5, 14, 15, // picture 1
                                                50, 50, 50, 50, 4, 5, 14, 15}));

    // A 122x1 screen fits by 3 to 41x1. Image 1 paints x % 60; image 2 paints 61 over columns
    // 30..39 and is cleared after it is shown; image 3, one transparent pixel, shows what is
    // left: nothing where image 2 was.
    std::vector<uint8_t> wide;
    for (int x = 0; x < 122; ++x) {
        wide.push_back(static_cast<uint8_t>(x % 60));
    }
    GifImagePart over = Part(30, 0, 10, 1, std::vector<uint8_t>(10, 61));
    over.disposal = DISPOSE_BACKGROUND;
    GifImagePart clear = Part(0, 0, 1, 1, {63});
    clear.transparent = 63;
    const SpriteImage fitted = ImportOrFail(
        BuildGif(122, 1, table, {Part(0, 0, 122, 1, wide), over, clear}), Options({}, 0, 0, true));
    ASSERT_EQ(fitted.width, 41);
    ASSERT_EQ(fitted.frameCount, 3);
    for (int x = 0; x < 41; ++x) {
        const uint8_t below = static_cast<uint8_t>((3 * x) % 60);
        const bool covered = 3 * x >= 30 && 3 * x < 40; // x = 10..13
        EXPECT_EQ(fitted.Frame(0)[x], below) << x;
        EXPECT_EQ(fitted.Frame(1)[x], covered ? 61 : below) << x;
        // Cleared pixels read as the image's transparent index, 63.
        EXPECT_EQ(fitted.Frame(2)[x], covered ? 63 : below) << x;
    }
}

TEST(PictureLayout, RefusesCropsAndCellsThatDoNotFit) {
    const auto png = Picture(8, 5, TenYPlusX);
    struct Case {
        ImportOptions options;
        const char* named;
    };
    const Case cases[] = {
        {Options({5, 0, 4, 5}, 0, 0, false), "crop 5,0,4,5 reaches outside the 8x5 image"},
        {Options({0, 1, 8, 5}, 0, 0, false), "crop 0,1,8,5 reaches outside the 8x5 image"},
        {Options({0, 0, 4, 2}, 3, 2, false), "cells of 3x2 do not fit the 4x2 crop"},
        {Options({}, 3, 2, false), "cells of 3x2 do not fit the 8x5 image"},
        // Rules a caller builds by hand, not from a command line: refused, never a division by 0.
        {Options({1, 1, 1, 0}, 0, 0, false), "nothing to keep of the 8x5 image"},
    };
    for (const Case& c : cases) {
        const Imported refused = Import(png, c.options);
        EXPECT_FALSE(refused.good) << c.named;
        EXPECT_EQ(refused.problem, c.named);
    }
    // A frame too large names the ways to make it smaller.
    const Imported tooLarge = Import(Picture(61, 5, TenYPlusX));
    EXPECT_FALSE(tooLarge.good);
    const std::string& large = tooLarge.problem;
    EXPECT_NE(large.find("frame too large (61x5"), std::string::npos) << large;
    EXPECT_NE(large.find("--crop"), std::string::npos) << large;
    EXPECT_NE(large.find("--fit"), std::string::npos) << large;
}
