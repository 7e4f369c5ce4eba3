// --palette: every pixel becomes the index of its nearest colour of a given palette.
#include <gtest/gtest.h>

#include "exchange/decoded_pictures.h"
#include "exchange/image_import.h"
#include "exchange/palette_mapping.h"
#include "platform/screen.h"
#include "tests/exchange/exchange_helpers.h"
#include "tests/exchange/picture_builders.h"

namespace {

void SetEntry(PaletteBytes& palette, int i, uint8_t red, uint8_t green, uint8_t blue) {
    palette[3 * i] = red;
    palette[3 * i + 1] = green;
    palette[3 * i + 2] = blue;
}

// 256 different colours: entry i is (i % 64, i / 4, 63 - i % 64).
PaletteBytes DistinctPalette() {
    PaletteBytes palette{};
    for (int i = 0; i < 256; ++i) {
        SetEntry(palette, i, static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 4),
                 static_cast<uint8_t>(63 - i % 64));
    }
    return palette;
}

// Entry i's colour as a picture shows it: each value widened to 8 bits.
uint32_t Shown(const PaletteBytes& palette, int i) {
    return static_cast<uint32_t>(WidenColour(palette[3 * i]) << 16 |
                                 WidenColour(palette[3 * i + 1]) << 8 |
                                 WidenColour(palette[3 * i + 2]));
}

SpriteImage ImportWith(const std::vector<uint8_t>& bytes, const PaletteBytes& palette,
                       int transparent = 0) {
    ImportOptions options;
    options.palette = palette;
    options.transparent = transparent;
    return ImportOrFail(bytes, options);
}

} // namespace

// The distance is counted in the 6 bits the editor shows: 8-bit values lose their two low bits,
// an entry counts by its low six bits. Ties go to the lowest index.
TEST(PaletteMapping, NearestIn6BitColoursTiesToTheLowestIndex) {
    PaletteBytes palette{}; // every entry not set below is (0, 0, 0), the same as entry 0
    SetEntry(palette, 1, 63, 0, 0);
    SetEntry(palette, 2, 0, 63, 0);
    SetEntry(palette, 3, 63, 0, 0); // the same as entry 1
    SetEntry(palette, 4, 10, 20, 30);
    SetEntry(palette, 5, 12, 20, 30);
    SetEntry(palette, 6, 70, 0, 0); // shows as (6, 0, 0)
    struct Case {
        uint32_t colour;
        uint8_t index;
        const char* why;
    };
    const Case cases[] = {
        {0xFC0000, 1, "exactly entries 1 and 3: the lower"},
        {0xFF0000, 1, "255 is 63 in six bits"},
        {0x00FC00, 2, "exact"},
        {0x285078, 4, "(10, 20, 30) exactly"},
        {0x2C5078, 4, "(11, 20, 30): one away from 4 and from 5"},
        {0x2F5078, 4, "(11, 20, 30) too, its two low bits dropped"},
        {0x305078, 5, "(12, 20, 30) exactly"},
        {0x180000, 6, "(6, 0, 0): entry 6's value 70 shows as 6"},
        {0x0C0000, 0, "(3, 0, 0): 9 from entry 0 and from entry 6"},
        {0x000000, 0, "black, which 250 entries have"},
        {0x20FC00, 2, "(8, 63, 0): nearest to green"},
        {transparentColour, 9, "fully transparent: the index asked for"},
    };
    std::vector<uint32_t> colours;
    for (const Case& c : cases) {
        colours.push_back(c.colour);
    }
    const std::vector<uint8_t> indices = MapToPalette(colours, palette, 9);
    ASSERT_EQ(indices.size(), colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        EXPECT_EQ(indices[i], cases[i].index) << cases[i].why;
    }
}

// A picture whose colours all stand in the palette keeps them: an indexed PNG or GIF made from
// the palette imports with its own indices, and the output's palette is the one given.
TEST(PaletteMapping, AnIndexedPictureOfThePalettesColoursKeepsItsIndices) {
    const PaletteBytes palette = DistinctPalette();
    std::vector<uint32_t> table;
    for (int i = 0; i < 256; ++i) {
        table.push_back(Shown(palette, i));
    }
    std::vector<uint8_t> indices;
    for (int p = 0; p < 32 * 16; ++p) {
        indices.push_back(static_cast<uint8_t>((p * 37) % 256));
    }
    for (const auto& bytes : {IndexedPng(32, 16, indices, table),
                              BuildGif(32, 16, table, {Part(0, 0, 32, 16, indices)})}) {
        const SpriteImage image = ImportWith(bytes, palette);
        EXPECT_EQ(image.pixels, indices);
        EXPECT_EQ(image.palette, palette);
    }
}

// Any number of colours maps; fully transparent pixels take index 0 or the one asked for, in a
// true-colour PNG and where a GIF paints nothing.
TEST(PaletteMapping, ManyColoursAndTransparentPixels) {
    const PaletteBytes palette = DistinctPalette();
    std::vector<uint32_t> rgba;
    for (uint32_t i = 0; i < 1000; ++i) {
        rgba.push_back((i * 0x9E3779u) << 8 | (i % 10 == 3 ? 0x00 : 0xFF));
    }
    const auto png = TrueColourPng(40, 25, rgba, true);
    for (int transparent : {0, 7}) {
        const SpriteImage image = ImportWith(png, palette, transparent);
        ASSERT_EQ(image.pixels.size(), 1000u);
        std::vector<uint32_t> opaque;
        for (uint32_t p : rgba) {
            opaque.push_back((p & 0xFF) == 0 ? transparentColour : p >> 8);
        }
        EXPECT_EQ(image.pixels, MapToPalette(opaque, palette, static_cast<uint8_t>(transparent)));
        for (size_t p = 3; p < 1000; p += 10) {
            EXPECT_EQ(image.pixels[p], transparent) << p;
        }
    }

    // A GIF whose one image leaves its transparent index (3) over the right half.
    GifImagePart part = Part(0, 0, 4, 1, {1, 2, 3, 3});
    part.transparent = 3;
    const std::vector<uint32_t> table = {0, Shown(palette, 200), Shown(palette, 17), 0x123456};
    EXPECT_EQ(ImportWith(BuildGif(4, 1, table, {part}), palette, 250).pixels,
              (std::vector<uint8_t>{200, 17, 250, 250}));
}
