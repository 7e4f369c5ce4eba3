#include <gtest/gtest.h>

#include <cstring>
#include <gif_lib.h>
#include <memory>

#include "exchange/gif_export.h"
#include "exchange/image_import.h"
#include "exchange/tool_files.h"
#include "tests/exchange/exchange_helpers.h"

namespace {

std::vector<uint8_t> Gif(const SpriteImage& image, GifExportOptions options) {
    if (options.count == 0) {
        options.count = image.frameCount - options.first;
    }
    MemoryOutput output;
    std::string problem;
    EXPECT_TRUE(WriteAnimatedGif(output.file(), image, options, problem)) << problem;
    return output.Bytes();
}

// The GIF as giflib reads it whole, apart from our own reader.
struct Slurped {
    GifFileType* gif = nullptr;
    std::vector<uint8_t> bytes;
    size_t at = 0;
    ~Slurped() {
        int error = 0;
        if (gif != nullptr) {
            DGifCloseFile(gif, &error);
        }
    }
};

std::unique_ptr<Slurped> Slurp(const std::vector<uint8_t>& bytes) {
    auto slurped = std::make_unique<Slurped>();
    slurped->bytes = bytes;
    int error = 0;
    slurped->gif = DGifOpen(
        slurped.get(),
        [](GifFileType* gif, GifByteType* out, int length) {
            auto* s = static_cast<Slurped*>(gif->UserData);
            const size_t n = std::min(static_cast<size_t>(length), s->bytes.size() - s->at);
            std::memcpy(out, s->bytes.data() + s->at, n);
            s->at += n;
            return static_cast<int>(n);
        },
        &error);
    EXPECT_NE(slurped->gif, nullptr);
    if (slurped->gif != nullptr) {
        EXPECT_EQ(DGifSlurp(slurped->gif), GIF_OK);
    }
    return slurped;
}

} // namespace

// Whatever the frames, the images of the file composed as a viewer composes them give back every
// frame exactly: changed rectangles, unchanged pixels made transparent, a transparent colour
// turning painted pixels clear, all 256 indices in use, and the loop back to the first frame
// (the last frame is exported first in a second file and must not show through), and animations
// long enough to be encoded in several runs at once.
TEST(GifExport, FramesComposeBackExactly) {
    struct Case {
        int width, height, frames, colours, transparent;
    };
    const Case cases[] = {
        {1, 1, 1, 2, -1},
        {1, 1, 5, 2, 0},
        {16, 16, 30, 4, -1},
        {16, 16, 30, 4, 0},
        {16, 16, 30, 4, 3},
        {60, 60, 12, 256, -1},
        {60, 60, 12, 256, 7},
        {7, 3, 40, 2, 1},
        {30, 20, 25, 16, -1},
        {30, 20, 25, 16, 15},
        {60, 5, 9, 256, 255},
        {5, 60, 9, 3, -1},
        // Long enough to be encoded in several runs side by side, a run's first frame building
        // on the last of the run before.
        {16, 16, 131, 4, 0},
        {12, 9, 97, 6, -1},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        const SpriteImage image = RandomSprite(c.width, c.height, c.frames, seed++, c.colours);
        GifExportOptions options;
        options.transparent = c.transparent;
        const SpriteImage back = ImportOrFail(Gif(image, options));
        EXPECT_EQ(back.frameCount, image.frameCount) << c.width << "x" << c.height;
        EXPECT_EQ(back.pixels, image.pixels) << c.width << "x" << c.height << " frames " << c.frames
                                             << " transparent " << c.transparent;
        EXPECT_EQ(back.palette, image.palette);
    }
}

TEST(GifExport, FramesFromTheMiddleAndScaledUp) {
    const SpriteImage image = RandomSprite(20, 15, 10, 99, 5);
    GifExportOptions options;
    options.first = 3;
    options.count = 4;
    options.scale = 3;
    const SpriteImage back = ImportOrFail(Gif(image, options));
    ASSERT_EQ(back.width, 60);
    ASSERT_EQ(back.height, 45);
    ASSERT_EQ(back.frameCount, 4);
    for (int f = 0; f < 4; ++f) {
        for (int y = 0; y < 45; ++y) {
            for (int x = 0; x < 60; ++x) {
                ASSERT_EQ(back.Frame(f)[y * 60 + x], image.Frame(3 + f)[(y / 3) * 20 + x / 3])
                    << "frame " << f << " at " << x << "," << y;
            }
        }
    }
}

// The file's structure as giflib sees it: a GIF89a that loops for ever, the palette widened from
// 6 to 8 bits as the editor's window widens it, every image with the delay.
TEST(GifExport, LoopsForEverWithThePaletteWidenedAndEveryDelay) {
    SpriteImage image = MakeSprite(4, 3, 3, [](int f, int x, int) { return f == 1 && x == 0; });
    const uint8_t sixBits[] = {0, 1, 2, 31, 32, 62, 63};
    const uint8_t eightBits[] = {0, 4, 8, 125, 130, 251, 255};
    for (size_t i = 0; i < std::size(sixBits); ++i) {
        image.palette[3 * i] = sixBits[i];
    }
    GifExportOptions options;
    options.delay = 37;
    options.scale = 2;
    const auto bytes = Gif(image, options);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");

    const auto slurped = Slurp(bytes);
    GifFileType* gif = slurped->gif;
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->SWidth, 8);
    EXPECT_EQ(gif->SHeight, 6);
    ASSERT_NE(gif->SColorMap, nullptr);
    ASSERT_EQ(gif->SColorMap->ColorCount, 256);
    for (size_t i = 0; i < std::size(sixBits); ++i) {
        EXPECT_EQ(gif->SColorMap->Colors[i].Red, eightBits[i]) << "6-bit " << int(sixBits[i]);
    }
    ASSERT_EQ(gif->ImageCount, 3);

    bool loops = false;
    const SavedImage& first = gif->SavedImages[0];
    for (int e = 0; e + 1 < first.ExtensionBlockCount; ++e) {
        const ExtensionBlock& block = first.ExtensionBlocks[e];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
            const ExtensionBlock& next = first.ExtensionBlocks[e + 1];
            loops = next.ByteCount == 3 && next.Bytes[0] == 1 && next.Bytes[1] == 0 &&
                    next.Bytes[2] == 0;
        }
    }
    EXPECT_TRUE(loops) << "a NETSCAPE2.0 block with loop count 0";
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK) << "image " << i;
        EXPECT_EQ(control.DelayTime, 37) << "image " << i;
    }
}

// Only what changed is written: a 3x2 block that changes gives an image of that block (at the
// scale), and a frame that repeats the one before gives a single pixel.
TEST(GifExport, WritesOnlyTheChangedRectangle) {
    const SpriteImage image = MakeSprite(40, 30, 3, [](int f, int x, int y) -> uint8_t {
        const bool block = x >= 10 && x < 13 && y >= 5 && y < 7;
        return f >= 1 && block ? 9 : static_cast<uint8_t>((x * 7 + y * 3) % 11);
    });
    for (int scale : {1, 2}) {
        GifExportOptions options;
        options.scale = scale;
        const auto slurped = Slurp(Gif(image, options));
        GifFileType* gif = slurped->gif;
        ASSERT_NE(gif, nullptr);
        ASSERT_EQ(gif->ImageCount, 3);
        const GifImageDesc& whole = gif->SavedImages[0].ImageDesc;
        EXPECT_EQ(whole.Width, 40 * scale);
        EXPECT_EQ(whole.Height, 30 * scale);
        const GifImageDesc& changed = gif->SavedImages[1].ImageDesc;
        EXPECT_EQ(changed.Left, 10 * scale);
        EXPECT_EQ(changed.Top, 5 * scale);
        EXPECT_EQ(changed.Width, 3 * scale);
        EXPECT_EQ(changed.Height, 2 * scale);
        const GifImageDesc& same = gif->SavedImages[2].ImageDesc;
        EXPECT_EQ(same.Width * same.Height, scale * scale) << "one pixel, scaled";
    }
}

// With a transparent colour, a frame that turns painted pixels transparent makes the frame before
// it clear its area; nothing else is cleared. The last frame is followed by the first.
TEST(GifExport, ClearsOnlyBeforeAFrameThatTurnsPixelsTransparent) {
    // Each frame paints pixel A, pixel B, both, or neither, over transparent index 0.
    enum Paint { a = 1, b = 2 };
    struct Case {
        std::vector<int> frames;
        std::vector<int> disposals;
    };
    const Case cases[] = {
        {{a, a | b, a}, {DISPOSE_DO_NOT, DISPOSE_BACKGROUND, DISPOSE_DO_NOT}},
        {{a, a | b}, {DISPOSE_DO_NOT, DISPOSE_BACKGROUND}},
        {{0, a, a | b, b},
         {DISPOSE_DO_NOT, DISPOSE_DO_NOT, DISPOSE_BACKGROUND, DISPOSE_BACKGROUND}},
        {{a | b}, {DISPOSE_DO_NOT}},
    };
    for (const Case& c : cases) {
        const SpriteImage image =
            MakeSprite(6, 4, static_cast<int>(c.frames.size()), [&](int f, int x, int y) {
                const int paint = c.frames[static_cast<size_t>(f)];
                return static_cast<uint8_t>((x == 1 && y == 1 && (paint & a))   ? 5
                                            : (x == 4 && y == 2 && (paint & b)) ? 6
                                                                                : 0);
            });
        GifExportOptions options;
        options.transparent = 0;
        const auto bytes = Gif(image, options);
        const auto slurped = Slurp(bytes);
        GifFileType* gif = slurped->gif;
        ASSERT_NE(gif, nullptr);
        ASSERT_EQ(gif->ImageCount, image.frameCount);
        for (int i = 0; i < image.frameCount; ++i) {
            GraphicsControlBlock control{};
            ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
            EXPECT_EQ(control.DisposalMode, c.disposals[static_cast<size_t>(i)])
                << "frames of case " << &c - cases << ", image " << i;
            EXPECT_EQ(control.TransparentColor, 0) << "image " << i;
        }
        EXPECT_EQ(ImportOrFail(bytes).pixels, image.pixels);
    }
}

TEST(GifExport, RefusesAPictureLargerThanAGifHolds) {
    const SpriteImage image = MakeSprite(60, 1, 1, [](int, int, int) { return 0; });
    GifExportOptions options;
    options.count = 1;
    options.scale = 1100;
    MemoryOutput output;
    std::string problem;
    EXPECT_FALSE(WriteAnimatedGif(output.file(), image, options, problem));
    EXPECT_NE(problem.find("too large"), std::string::npos) << problem;
}
