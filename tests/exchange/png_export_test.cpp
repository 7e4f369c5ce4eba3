#include <gtest/gtest.h>

#include <map>
#include <string>

#include "exchange/image_import.h"
#include "exchange/png_export.h"
#include "exchange/tool_files.h"
#include "tests/exchange/exchange_helpers.h"

namespace {

std::vector<uint8_t> Png(const SpriteImage& image, const PngExportOptions& options) {
    MemoryOutput output;
    std::string problem;
    EXPECT_TRUE(WritePngSheet(output.file(), image, options, problem)) << problem;
    return output.Bytes();
}

uint32_t BigEndian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
}

// The PNG's chunks by type: their data.
std::map<std::string, std::vector<uint8_t>> Chunks(const std::vector<uint8_t>& png) {
    std::map<std::string, std::vector<uint8_t>> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = BigEndian(&png[at]);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        auto& data = chunks[type];
        data.insert(data.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    return chunks;
}

} // namespace

TEST(PngExport, LaysOutSheetsRowByRowUpTo16Columns) {
    struct Case {
        int count, columns, expectColumns, expectRows;
    };
    const Case cases[] = {
        {1, 0, 1, 1},   {12, 0, 12, 1},   {16, 0, 16, 1}, {17, 0, 16, 2},
        {24, 0, 16, 2}, {999, 0, 16, 63}, {5, 2, 2, 3},   {3, 10, 10, 1},
    };
    for (const Case& c : cases) {
        const SheetLayout layout = LayOutSheet(c.count, c.columns);
        EXPECT_EQ(layout.columns, c.expectColumns) << c.count << " frames, " << c.columns;
        EXPECT_EQ(layout.rows, c.expectRows) << c.count << " frames, " << c.columns;
    }
}

// An indexed PNG (colour type 3, 8 bits) with all 256 entries widened, cells of the frame size
// times the scale, and index 0 in the cells no frame fills.
TEST(PngExport, WritesAnIndexedSheetOfTheFrames) {
    const SpriteImage image = MakeSprite(3, 2, 5, [](int f, int x, int y) {
        return static_cast<uint8_t>(10 * (f + 1) + 3 * y + x);
    });
    PngExportOptions options;
    options.first = 1;
    options.count = 4;
    options.columns = 3;
    options.scale = 2;
    const std::vector<uint8_t> png = Png(image, options);
    auto chunks = Chunks(png);
    const std::vector<uint8_t>& header = chunks["IHDR"];
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(BigEndian(&header[0]), 3u * 3 * 2) << "width: 3 columns of 3 pixels, scale 2";
    EXPECT_EQ(BigEndian(&header[4]), 2u * 2 * 2) << "height: 2 rows of 2 pixels, scale 2";
    EXPECT_EQ(header[8], 8) << "bit depth";
    EXPECT_EQ(header[9], 3) << "colour type: indexed";
    ASSERT_EQ(chunks["PLTE"].size(), 768u);
    EXPECT_EQ(chunks["PLTE"][3 * 63], 255) << "6-bit 63 widened";
    EXPECT_EQ(chunks["PLTE"][3 * 33], 134) << "6-bit 33 widened";
    EXPECT_EQ(chunks.count("tRNS"), 0u);

    // Read back as 18x8 pixels: cell (c, r) holds frame 2 + r * 3 + c, each pixel 2x2.
    SpriteImage back;
    std::string problem;
    ASSERT_TRUE(ImportImage(png.data(), png.size(), ImportOptions{1, 1, 0}, back, problem))
        << problem;
    ASSERT_EQ(back.frameCount, 18 * 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 18; ++x) {
            const int cell = (y / 4) * 3 + x / 6;
            const int expected = cell < 4 ? 10 * (cell + 2) + 3 * ((y % 4) / 2) + (x % 6) / 2 : 0;
            EXPECT_EQ(back.pixels[static_cast<size_t>(y * 18 + x)], expected)
                << "at " << x << "," << y;
        }
    }
}

TEST(PngExport, MarksTheTransparentIndexAlone) {
    const SpriteImage image = MakeSprite(2, 2, 1, [](int, int x, int) { return x; });
    PngExportOptions options;
    options.transparent = 4;
    auto chunks = Chunks(Png(image, options));
    EXPECT_EQ(chunks["tRNS"], (std::vector<uint8_t>{255, 255, 255, 255, 0}));
}

TEST(PngExport, RefusesASheetLargerThanAPngHolds) {
    const SpriteImage image = MakeSprite(60, 1, 999, [](int, int, int) { return 0; });
    PngExportOptions options;
    options.count = 999;
    options.columns = 999;
    options.scale = 64;
    MemoryOutput output;
    std::string problem;
    EXPECT_FALSE(WritePngSheet(output.file(), image, options, problem));
    EXPECT_NE(problem.find("too large"), std::string::npos) << problem;
}
