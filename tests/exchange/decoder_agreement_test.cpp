// ImageMagick as a second, independent reader of what pwtool writes, and as a writer of pictures
// pwtool reads.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/files.h"
#include "samples/sample_files.h"
#include "tests/exchange/exchange_helpers.h"
#include "tests/support/editor_fixture.h"

namespace {

class DecoderAgreement : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        ASSERT_EQ(Shell("convert -version").status, 0) << "ImageMagick's convert is needed";
        ASSERT_FALSE(WriteSampleFiles().empty());
    }
};

// The RGBA bytes ImageMagick reads from a file, every frame composed as a viewer shows it.
std::vector<uint8_t> MagickPixels(const std::string& path) {
    const ToolRun run = Shell("convert " + path + " -coalesce -depth 8 rgba:-");
    EXPECT_EQ(run.status, 0) << path;
    return std::vector<uint8_t>(run.out.begin(), run.out.end());
}

// What a frame's pixel looks like: its palette entry widened from 6 to 8 bits (v * 4 + v / 16),
// or nothing at all for the transparent index.
void ExpectPixel(const uint8_t* rgba, const SpriteImage& image, uint8_t index, int transparent,
                 const std::string& where) {
    if (index == transparent) {
        EXPECT_EQ(rgba[3], 0) << where << ": transparent";
        return;
    }
    for (int c = 0; c < 3; ++c) {
        const int v = image.palette[3 * index + c];
        ASSERT_EQ(rgba[c], v * 4 + v / 16) << where << " index " << int(index) << " channel " << c;
    }
    ASSERT_EQ(rgba[3], 255) << where;
}

} // namespace

// identify sees every frame at the sprite's size times the scale with its delay, the loop for
// ever, and convert composes frames of exactly the sprite's colours.
TEST_F(DecoderAgreement, ImageMagickReadsTheGifsFramesDelaysAndLoop) {
    struct Case {
        const char* sprite;
        std::vector<std::string> options;
        int scale, delay, transparent;
        int firstFrame, lastFrame; // what --frames asks for, from 1; 0: every frame
    };
    const Case cases[] = {
        {"BALL.SPR", {}, 1, 15, -1, 0, 0},
        {"PLASMA.SPR", {"--delay", "70"}, 1, 7, -1, 0, 0},
        {"SPINNER.SPR", {"--scale", "3", "--delay", "45"}, 3, 5, -1, 0, 0},
        {"FLAME.SPR", {"--transparent", "0"}, 1, 15, 0, 0, 0},
        {"SPINNER.SPR",
         {"--transparent", "0", "--frames", "3-20", "--scale", "2"},
         2,
         15,
         0,
         3,
         20},
    };
    for (const Case& c : cases) {
        const SpriteImage image = ReadSprite(c.sprite);
        std::vector<std::string> args = {"export", c.sprite, "out.gif"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Pwtool(args).status, 0) << c.sprite;
        const int first = c.firstFrame > 0 ? c.firstFrame - 1 : 0;
        const int frames = c.firstFrame > 0 ? c.lastFrame - c.firstFrame + 1 : image.frameCount;
        const int width = image.width * c.scale;
        const int height = image.height * c.scale;

        const ToolRun identify = Shell("identify -format '%n %W %H %T\\n' out.gif");
        ASSERT_EQ(identify.status, 0);
        std::istringstream lines(identify.out);
        int seen = 0;
        for (int n, w, h, t; lines >> n >> w >> h >> t; ++seen) {
            EXPECT_EQ(n, frames) << c.sprite;
            EXPECT_EQ(w, width) << c.sprite;
            EXPECT_EQ(h, height) << c.sprite;
            EXPECT_EQ(t, c.delay) << c.sprite;
        }
        EXPECT_EQ(seen, frames) << c.sprite;
        EXPECT_NE(Shell("identify -verbose out.gif").out.find("Iterations: 0"), std::string::npos)
            << c.sprite << " loops for ever";

        const std::vector<uint8_t> rgba = MagickPixels("out.gif");
        ASSERT_EQ(rgba.size(), static_cast<size_t>(frames) * width * height * 4) << c.sprite;
        for (int f = 0; f < frames; ++f) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const uint8_t index =
                        image.Frame(first + f)[(y / c.scale) * image.width + x / c.scale];
                    const size_t at = ((static_cast<size_t>(f) * height + y) * width + x) * 4;
                    ExpectPixel(&rgba[at], image, index, c.transparent,
                                std::string(c.sprite) + " frame " + std::to_string(f) + " at " +
                                    std::to_string(x) + "," + std::to_string(y));
                }
            }
        }
    }
}

TEST_F(DecoderAgreement, ImageMagickReadsTheSheetsColours) {
    const SpriteImage image = ReadSprite("SPINNER.SPR"); // 24 frames of 16x16
    ASSERT_EQ(Pwtool({"export", "SPINNER.SPR", "sheet.png", "--columns", "5", "--scale", "2",
                      "--transparent", "64"})
                  .status,
              0);
    EXPECT_EQ(Shell("identify -format '%w %h' sheet.png").out, "160 160");
    const std::vector<uint8_t> rgba = MagickPixels("sheet.png");
    ASSERT_EQ(rgba.size(), 160u * 160 * 4);
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
            const int cell = (y / 32) * 5 + x / 32;
            const uint8_t index =
                cell < 24 ? image.Frame(cell)[((y % 32) / 2) * 16 + (x % 32) / 2] : 0;
            ExpectPixel(&rgba[(static_cast<size_t>(y) * 160 + x) * 4], image, index, 64,
                        "sheet at " + std::to_string(x) + "," + std::to_string(y));
        }
    }
}

// Pictures ImageMagick makes: true colour with a few colours (with and without alpha), and a GIF
// it makes from one, import with the right colours.
TEST_F(DecoderAgreement, PicturesMadeByImageMagickImportWithTheirColours) {
    // 4x2: two rows of red, green, white, with blue once; the alpha version has one clear pixel.
    const std::vector<uint8_t> rgb = {252, 0, 0,   0, 252, 0, 252, 252, 252, 252, 0, 0,
                                      0,   0, 252, 0, 252, 0, 252, 252, 252, 252, 0, 0};
    WriteBytes("raw.rgb", rgb);
    std::vector<uint8_t> rgba;
    for (size_t p = 0; p < 8; ++p) {
        rgba.insert(rgba.end(), {rgb[3 * p], rgb[3 * p + 1], rgb[3 * p + 2],
                                 static_cast<uint8_t>(p == 5 ? 0 : 255)});
    }
    WriteBytes("raw.rgba", rgba);
    ASSERT_EQ(Shell("convert -size 4x2 -depth 8 rgb:raw.rgb PNG24:true.png").status, 0);
    ASSERT_EQ(Shell("convert -size 4x2 -depth 8 rgba:raw.rgba PNG32:alpha.png").status, 0);
    ASSERT_EQ(Shell("convert true.png made.gif").status, 0);
    // Byte 25 is the PNG's colour type: 2 red-green-blue, 6 with alpha.
    ASSERT_GT(ReadBytes("true.png").size(), 25u);
    EXPECT_EQ(ReadBytes("true.png")[25], 2);
    EXPECT_EQ(ReadBytes("alpha.png")[25], 6);

    ASSERT_EQ(Pwtool({"import", "true.png", "true.spr"}).status, 0);
    const SpriteImage opaque = ReadSprite("true.spr");
    EXPECT_EQ(opaque.pixels, (std::vector<uint8_t>{0, 1, 2, 0, 3, 1, 2, 0}));
    EXPECT_EQ(std::vector<uint8_t>(opaque.palette.begin(), opaque.palette.begin() + 12),
              (std::vector<uint8_t>{63, 0, 0, 0, 63, 0, 63, 63, 63, 0, 0, 63}));

    ASSERT_EQ(Pwtool({"import", "alpha.png", "alpha.spr"}).status, 0);
    const SpriteImage clear = ReadSprite("alpha.spr");
    EXPECT_EQ(clear.pixels, (std::vector<uint8_t>{1, 2, 3, 1, 4, 0, 3, 1}));
    EXPECT_EQ(std::vector<uint8_t>(clear.palette.begin(), clear.palette.begin() + 6),
              (std::vector<uint8_t>{0, 0, 0, 63, 0, 0}));

    // ImageMagick numbers the GIF's colours its own way; every pixel keeps its colour.
    ASSERT_EQ(Pwtool({"import", "made.gif", "made.spr"}).status, 0);
    const SpriteImage made = ReadSprite("made.spr");
    ASSERT_EQ(made.pixels.size(), 8u);
    for (size_t p = 0; p < 8; ++p) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(made.palette[3 * made.pixels[p] + c], rgb[3 * p + c] / 4) << "pixel " << p;
        }
    }
}
