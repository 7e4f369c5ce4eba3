/*
 * Takes sample sprites and palettes through pwtool's export, import and palette commands and
 * checks that they come back unchanged. The fixture writes the samples into a temporary folder,
 * and the tests find them there by their endings. Sprites are compared field by field after a GIF,
 * a PNG sheet and a GIF with a transparent colour; palettes run through a chain of conversions in
 * which each step reads the output of the one before. The output names are used again for every
 * sample, so a step that fails has to stop the test before an older file is compared.
 */
#include <gtest/gtest.h>

#include "exchange/png_export.h"
#include "platform/files.h"
#include "samples/sample_files.h"
#include "tests/exchange/exchange_helpers.h"
#include "tests/support/editor_fixture.h"

namespace {

class SampleRoundTrips : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // samples.
        ASSERT_FALSE(WriteSampleFiles().empty());
    }
};

// Compares with EXPECT so that one run shows every field that differs; the text passed as the last
// argument says which sample took which way.
void ExpectSameSprite(const SpriteImage& back, const SpriteImage& sample, const std::string& how) {
    EXPECT_EQ(back.width, sample.width) << how;
    EXPECT_EQ(back.height, sample.height) << how;
    EXPECT_EQ(back.frameCount, sample.frameCount) << how;
    EXPECT_EQ(back.palette, sample.palette) << how;
    EXPECT_EQ(back.pixels, sample.pixels) << how;
}

} // namespace

// Every sample animation exported to a GIF and to a PNG sheet and imported back is the same
// sprite: size, frames and palette.
TEST_F(SampleRoundTrips, EverySampleThroughGifAndPngSheet) {
    const std::vector<std::string> samples = FindFiles("*.SPR");
    // The exact number guards the loop, which would pass without testing anything if no file were
    // found.
    ASSERT_EQ(samples.size(), 4u);
    for (const std::string& name : samples) {
        const SpriteImage sample = ReadSprite(name);
        // With a single frame, the order and number of frames would not be put to the test.
        ASSERT_GT(sample.frameCount, 1) << name;

        ASSERT_EQ(Pwtool({"export", name, "anim.gif"}).status, 0) << name;
        // No cell size is needed here, because a GIF keeps its frames as separate images.
        const ToolRun gif = Pwtool({"import", "anim.gif", "from-gif.spr"});
        ASSERT_EQ(gif.status, 0) << name << ": " << gif.err;
        ExpectSameSprite(ReadSprite("from-gif.spr"), sample, name + " through GIF");

        // Sheets of 16 columns leave cells empty at the end: the count says how many are frames.
        ASSERT_EQ(Pwtool({"export", name, "sheet.png"}).status, 0) << name;
        // A sheet does not say how it is divided; without --frame the whole picture would be taken
        // as one frame.
        const std::string cell = std::to_string(sample.width) + "x" + std::to_string(sample.height);
        const ToolRun png = Pwtool({"import", "sheet.png", "from-png.spr", "--frame", cell,
                                    "--count", std::to_string(sample.frameCount)});
        ASSERT_EQ(png.status, 0) << name << ": " << png.err;
        ExpectSameSprite(ReadSprite("from-png.spr"), sample, name + " through a PNG sheet");

        // A transparent colour changes nothing either.
        ASSERT_EQ(Pwtool({"export", name, "clear.gif", "--transparent", "0"}).status, 0);
        // Pixels of index 0 are now marked as clear, and must still come back as index 0 with the
        // palette entry they had.
        ASSERT_EQ(Pwtool({"import", "clear.gif", "from-clear.spr"}).status, 0);
        ExpectSameSprite(ReadSprite("from-clear.spr"), sample,
                         name + " through a GIF with 0 clear");
    }
}

// A sample palette converted through every format, and from a sprite file, comes back the same,
// byte for byte.
TEST_F(SampleRoundTrips, EveryPaletteThroughEveryFormat) {
    // The list is made once, before the loop writes .pal files of its own, so these cannot become
    // inputs.
    for (const std::string& name : FindFiles("*.PAL")) {
        // The chain ends in the format it began with. Two steps need --to: .pal alone would not
        // give JASC, and .txt names no format.
        const std::vector<std::vector<std::string>> steps = {
            {"palette", name, "a.gpl"},
            {"palette", "a.gpl", "b.act"},
            {"palette", "b.act", "c.pal", "--to", "jasc"},
            {"palette", "c.pal", "d.txt", "--to", "gpl"},
            {"palette", "d.txt", "e.pal"},
        };
        for (const auto& step : steps) {
            const ToolRun run = Pwtool(step);
            ASSERT_EQ(run.status, 0) << step[1] << " -> " << step[2] << ": " << run.err;
        }
        const std::vector<uint8_t> jasc = ReadBytes("c.pal");
        // The shorter of 8 and the file's size keeps the range inside a file that came out too
        // short.
        EXPECT_EQ(std::string(jasc.begin(), jasc.begin() + std::min<size_t>(8, jasc.size())),
                  "JASC-PAL")
            << ".pal with --to jasc writes JASC";
        EXPECT_EQ(ReadBytes("e.pal"), ReadBytes(name)) << name;
    }
    const std::vector<uint8_t> ball = ReadBytes("BALL.SPR");
    ASSERT_EQ(Pwtool({"palette", "BALL.SPR", "ball.pal"}).status, 0);
    const std::vector<uint8_t> pal = ReadBytes("ball.pal");
    // Four bytes, 256 colours of three bytes each (768) and one byte more make 773. The size must
    // hold before the range up to 772 is taken below.
    ASSERT_EQ(pal.size(), 773u);
    EXPECT_EQ(std::vector<uint8_t>(pal.begin() + 4, pal.begin() + 772),
              std::vector<uint8_t>(ball.begin() + 33, ball.begin() + 801))
        << "the sprite file's palette as it stores it";
}
