// --colours N: pictures of more colours reduced to N with one palette for every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "exchange/image_import.h"
#include "platform/screen.h"
#include "tests/exchange/exchange_helpers.h"
#include "tests/exchange/picture_builders.h"

namespace {

constexpr uint32_t clear = 0x00000000;

// The 1000 colours of a 10x10x10 lattice, each value a multiple of 28 (0 .. 252), in a 40x25
// picture, opaque (0xRRGGBBAA).
std::vector<uint32_t> Lattice() {
    std::vector<uint32_t> rgba;
    for (uint32_t i = 0; i < 1000; ++i) {
        rgba.push_back((i / 100 * 28) << 24 | (i / 10 % 10 * 28) << 16 | (i % 10 * 28) << 8 | 0xFF);
    }
    return rgba;
}

SpriteImage Reduced(const std::vector<uint8_t>& bytes, int colours, int transparent = 0,
                    bool dither = false, ImportOptions options = {}) {
    options.colours = colours;
    options.transparent = transparent;
    options.dither = dither;
    return ImportOrFail(bytes, options);
}

std::set<uint8_t> IndicesUsed(const SpriteImage& image) {
    return std::set<uint8_t>(image.pixels.begin(), image.pixels.end());
}

// The distance between a source pixel (0xRRGGBBAA) and the colour its index shows, in 8-bit
// red, green and blue.
double Error(uint32_t source, const SpriteImage& image, uint8_t index) {
    double sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int shown = WidenColour(image.palette[3 * index + c]);
        const int wanted = static_cast<int>(source >> (24 - 8 * c) & 0xFF);
        sum += (shown - wanted) * (shown - wanted);
    }
    return std::sqrt(sum);
}

double MeanError(const std::vector<uint32_t>& source, const SpriteImage& image) {
    double sum = 0;
    for (size_t p = 0; p < source.size(); ++p) {
        sum += Error(source[p], image, image.pixels[p]);
    }
    return sum / static_cast<double>(source.size());
}

} // namespace

// The lattice of 1000 colours in N colours. The bounds are those of the best choice of N
// colours, worked out for the lattice, with room for the library's own weighting and the 6-bit
// palette: 8 colours as 2x2x2 blocks of 5x5x5 points have a mean square of 2 steps per value,
// sqrt(3 * 2) * 28 = 69 in all; 64 colours (4x4x4 blocks of 3, 2, 2, 3 points) 0.5 steps, 34;
// 256 colours leave about 4 points to a colour, about 23. A palette written in the wrong place
// or remapped to other entries is off by more than 100.
TEST(ColourReduction, AtMostNColoursEachCloseToItsSource) {
    const std::vector<uint32_t> lattice = Lattice();
    const auto png = TrueColourPng(40, 25, lattice, false);
    struct Case {
        int colours;
        double bound;
    };
    for (const Case& c : {Case{8, 78}, Case{64, 40}, Case{256, 28}}) {
        const SpriteImage image = Reduced(png, c.colours);
        ASSERT_EQ(image.pixels.size(), 1000u);
        const std::set<uint8_t> used = IndicesUsed(image);
        EXPECT_LE(used.size(), static_cast<size_t>(c.colours));
        EXPECT_LT(*used.rbegin(), c.colours) << "indices from 0 up";
        EXPECT_LT(MeanError(lattice, image), c.bound) << c.colours << " colours";
    }
}

// Fully transparent pixels take index 0, or the one asked for; the N colours count it, and no
// other colour takes it.
TEST(ColourReduction, TheTransparentIndexIsOneOfTheNAndOnlyTransparent) {
    std::vector<uint32_t> pixels = Lattice();
    for (size_t p = 0; p < pixels.size(); p += 7) {
        pixels[p] = clear;
    }
    const auto png = TrueColourPng(40, 25, pixels, true);
    struct Case {
        int colours;
        int transparent;
        int highest; // the highest index a colour may take
    };
    for (const Case& c : {Case{16, 0, 15}, Case{16, 5, 15}, Case{16, 200, 14}, Case{2, 0, 1},
                          Case{256, 255, 254}}) {
        const SpriteImage image = Reduced(png, c.colours, c.transparent);
        std::set<uint8_t> opaque;
        for (size_t p = 0; p < pixels.size(); ++p) {
            if (pixels[p] == clear) {
                ASSERT_EQ(image.pixels[p], c.transparent) << "pixel " << p;
            } else {
                ASSERT_NE(image.pixels[p], c.transparent) << "pixel " << p;
                opaque.insert(image.pixels[p]);
            }
        }
        EXPECT_LE(opaque.size(), static_cast<size_t>(c.colours - 1)) << c.colours;
        EXPECT_LE(*opaque.rbegin(), c.highest) << c.colours << " colours, " << c.transparent;
    }
}

// Two colours with transparency leave one colour for every opaque pixel: near their mean.
TEST(ColourReduction, OneColourLeftIsNearTheMean) {
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 100; ++i) {
        pixels.push_back(i < 10 ? clear
                                : (0x60 + i % 16) << 24 | 0x80 << 16 | (0xA0 - i % 8) << 8 | 0xFF);
    }
    const SpriteImage image = Reduced(TrueColourPng(10, 10, pixels, true), 2);
    EXPECT_EQ(IndicesUsed(image), (std::set<uint8_t>{0, 1}));
    // The opaque pixels' mean is about (0x67, 0x80, 0x9D); each value within 8 of it.
    EXPECT_NEAR(WidenColour(image.palette[3]), 0x67, 8);
    EXPECT_NEAR(WidenColour(image.palette[4]), 0x80, 8);
    EXPECT_NEAR(WidenColour(image.palette[5]), 0x9D, 8);
}

// A picture of no more colours than N loses none: they are numbered as the plain import numbers
// them, in order of first appearance, around the transparent index.
TEST(ColourReduction, FewColoursAreKeptExactly) {
    const uint32_t red = 0xFF0000FF, blue = 0x0000FCFF, grey = 0x808080FF;
    const std::vector<uint32_t> pixels = {blue, clear, red, blue, grey, red};
    const auto png = TrueColourPng(3, 2, pixels, true);
    const SpriteImage four = Reduced(png, 4);
    EXPECT_EQ(four.pixels, (std::vector<uint8_t>{1, 0, 2, 1, 3, 2}));
    const SpriteImage around = Reduced(png, 4, 2);
    EXPECT_EQ(around.pixels, (std::vector<uint8_t>{0, 2, 1, 0, 3, 1}));
    EXPECT_EQ(std::vector<uint8_t>(around.palette.begin(), around.palette.begin() + 12),
              (std::vector<uint8_t>{0, 0, 63, 63, 0, 0, 0, 0, 0, 32, 32, 32}));
}

// One palette serves every frame: cut from a sheet of four frames, each the lattice in another
// order, every colour has one index wherever it appears.
TEST(ColourReduction, OnePaletteForAllFrames) {
    const std::vector<uint32_t> lattice = Lattice();
    std::vector<uint32_t> sheet(80 * 50);
    for (int frame = 0; frame < 4; ++frame) {
        for (int p = 0; p < 1000; ++p) {
            const int x = (frame % 2) * 40 + p % 40;
            const int y = (frame / 2) * 25 + p / 40;
            sheet[static_cast<size_t>(y * 80 + x)] =
                lattice[static_cast<size_t>((p * (2 * frame + 1)) % 1000)];
        }
    }
    const SpriteImage image =
        Reduced(TrueColourPng(80, 50, sheet, false), 32, 0, false, {40, 25, 0});
    ASSERT_EQ(image.frameCount, 4);
    std::map<uint32_t, uint8_t> indexOf;
    for (int frame = 0; frame < 4; ++frame) {
        for (int p = 0; p < 1000; ++p) {
            const uint32_t colour = lattice[static_cast<size_t>((p * (2 * frame + 1)) % 1000)];
            const auto [at, added] = indexOf.try_emplace(colour, image.Frame(frame)[p]);
            ASSERT_EQ(at->second, image.Frame(frame)[p]) << "frame " << frame << " pixel " << p;
        }
    }
    EXPECT_LE(IndicesUsed(image).size(), 32u);
}

// Dithering mixes neighbouring colours so that an area's mean comes nearer the source's: on a
// grey ramp in four colours, the means of 8x8 blocks are clearly closer with it than without.
TEST(ColourReduction, DitherBringsAreaMeansNearer) {
    std::vector<uint32_t> ramp;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 256; ++x) {
            ramp.push_back(static_cast<uint32_t>(x) * 0x01010100u | 0xFF);
        }
    }
    const auto png = TrueColourPng(256, 16, ramp, false);
    ImportOptions cells(8, 8, 0);
    const auto blockError = [&](bool dither) {
        const SpriteImage image = Reduced(png, 4, 0, dither, cells);
        double error = 0;
        for (int n = 0; n < image.frameCount; ++n) {
            double shown = 0;
            double wanted = 0;
            for (int p = 0; p < 64; ++p) {
                shown += WidenColour(image.palette[3 * image.Frame(n)[p]]);
                wanted += (n % 32) * 8 + p % 8;
            }
            error += std::fabs(shown - wanted) / 64;
        }
        return error / image.frameCount;
    };
    const double flat = blockError(false);
    const double dithered = blockError(true);
    EXPECT_LT(dithered, flat * 0.7);
}

// An indexed picture too is taken as its colours: 200 colours become 16.
TEST(ColourReduction, IndexedPicturesAreReducedToo) {
    std::vector<uint32_t> table;
    for (uint32_t i = 0; i < 200; ++i) {
        table.push_back(i * 0x010203);
    }
    std::vector<uint8_t> indices;
    for (int p = 0; p < 400; ++p) {
        indices.push_back(static_cast<uint8_t>(p % 200));
    }
    for (const auto& bytes : {IndexedPng(20, 20, indices, table),
                              BuildGif(20, 20, table, {Part(0, 0, 20, 20, indices)})}) {
        EXPECT_LE(IndicesUsed(Reduced(bytes, 16)).size(), 16u);
    }
}
