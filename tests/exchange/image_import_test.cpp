#include <gtest/gtest.h>

#include <gif_lib.h>

#include "exchange/image_import.h"
#include "fuzz/import_seeds.h"
#include "tests/exchange/exchange_helpers.h"
#include "tests/exchange/picture_builders.h"

namespace {

std::vector<uint8_t> Frame(const SpriteImage& image, int n) {
    return std::vector<uint8_t>(image.Frame(n), image.Frame(n) + image.FrameSize());
}

// The palette entry as red, green, blue.
std::vector<int> Entry(const SpriteImage& image, int i) {
    return {image.palette[3 * i], image.palette[3 * i + 1], image.palette[3 * i + 2]};
}

} // namespace

// An indexed PNG keeps its indices whatever its bit depth; its palette loses the two low bits
// of each value, and entries it does not have are (0, 0, 0).
TEST(ImageImport, IndexedPngKeepsIndicesAndPalette) {
    for (int entries : {2, 4, 16, 200}) {
        std::vector<uint32_t> colours;
        for (int i = 0; i < entries; ++i) {
            colours.push_back(i == 1 ? 0xFF8003u : static_cast<uint32_t>(i * 0x010101));
        }
        std::vector<uint8_t> indices;
        for (int p = 0; p < 15; ++p) {
            indices.push_back(static_cast<uint8_t>((p * 7) % entries));
        }
        const Imported result = Import(IndexedPng(5, 3, indices, colours));
        ASSERT_TRUE(result.good) << entries << " entries: " << result.problem;
        EXPECT_EQ(result.image.width, 5);
        EXPECT_EQ(result.image.height, 3);
        EXPECT_EQ(result.image.frameCount, 1);
        EXPECT_EQ(Frame(result.image, 0), indices) << entries << " entries";
        EXPECT_EQ(Entry(result.image, 1), (std::vector<int>{63, 32, 0}));
        EXPECT_EQ(Entry(result.image, entries), (std::vector<int>{0, 0, 0}))
            << "the entry after the last";
    }
}

// A true-colour picture numbers its colours in order of first appearance, row by row; index 0 is
// kept for fully transparent pixels when there are any.
TEST(ImageImport, TrueColourNumbersColoursInOrderOfFirstAppearance) {
    const uint32_t red = 0xFF0000FF, blue = 0x0000FFFF, grey = 0x808080FF, clear = 0x12345600;
    const std::vector<uint32_t> pixels = {
        blue,  blue, red, // row 0
        clear, grey, red, // row 1
    };
    const Imported withAlpha = Import(TrueColourPng(3, 2, pixels, true));
    ASSERT_TRUE(withAlpha.good) << withAlpha.problem;
    EXPECT_EQ(Frame(withAlpha.image, 0), (std::vector<uint8_t>{1, 1, 2, 0, 3, 2}));
    EXPECT_EQ(Entry(withAlpha.image, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Entry(withAlpha.image, 1), (std::vector<int>{0, 0, 63}));
    EXPECT_EQ(Entry(withAlpha.image, 2), (std::vector<int>{63, 0, 0}));
    EXPECT_EQ(Entry(withAlpha.image, 3), (std::vector<int>{32, 32, 32}));

    // Without alpha the same picture has no transparent pixel, so numbering starts at 0.
    const Imported opaque = Import(TrueColourPng(3, 2, pixels, false));
    ASSERT_TRUE(opaque.good) << opaque.problem;
    EXPECT_EQ(Frame(opaque.image, 0), (std::vector<uint8_t>{0, 0, 1, 2, 3, 1}));
    EXPECT_EQ(Entry(opaque.image, 2), (std::vector<int>{4, 13, 21})) << "0x123456 narrowed";
}

TEST(ImageImport, TrueColourOfMoreThan256ColoursIsRefusedWithTheirNumber) {
    struct Case {
        int opaque;
        bool transparent;
        bool good;
        const char* named;
    };
    const Case cases[] = {
        {256, false, true, ""},    {257, false, false, "257"}, {255, true, true, ""},
        {256, true, false, "257"}, {300, false, false, "300"},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels;
        for (int i = 0; i < c.opaque; ++i) {
            pixels.push_back(static_cast<uint32_t>(i) << 8 | 0xFF);
        }
        if (c.transparent) {
            pixels.push_back(0);
        }
        // Cut into frames of one pixel, as the picture is wider than a frame.
        const Imported result =
            Import(TrueColourPng(static_cast<int>(pixels.size()), 1, pixels, true), {1, 1, 0});
        EXPECT_EQ(result.good, c.good) << c.opaque << " colours: " << result.problem;
        if (!c.good) {
            EXPECT_NE(result.problem.find(c.named), std::string::npos) << result.problem;
            EXPECT_NE(result.problem.find("colours"), std::string::npos) << result.problem;
            EXPECT_NE(result.problem.find("--colours or --palette"), std::string::npos)
                << result.problem;
        }
    }
}

// Cells are cut row by row; every cell is taken unless a count says otherwise.
TEST(ImageImport, CutsCellsRowByRow) {
    // A 6x4 picture whose pixel is 10 * (cell number) + (position in the 3x2 cell).
    std::vector<uint8_t> indices;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            indices.push_back(
                static_cast<uint8_t>(10 * ((y / 2) * 2 + x / 3) + (y % 2) * 3 + x % 3));
        }
    }
    std::vector<uint32_t> colours(64, 0);
    const auto png = IndexedPng(6, 4, indices, colours);
    const Imported all = Import(png, {3, 2, 0});
    ASSERT_TRUE(all.good) << all.problem;
    EXPECT_EQ(all.image.width, 3);
    EXPECT_EQ(all.image.height, 2);
    ASSERT_EQ(all.image.frameCount, 4);
    for (int n = 0; n < 4; ++n) {
        std::vector<uint8_t> expected;
        for (int k = 0; k < 6; ++k) {
            expected.push_back(static_cast<uint8_t>(10 * n + k));
        }
        EXPECT_EQ(Frame(all.image, n), expected) << "cell " << n;
    }
    const Imported first = Import(png, {3, 2, 3});
    ASSERT_TRUE(first.good) << first.problem;
    EXPECT_EQ(first.image.frameCount, 3);
    EXPECT_EQ(Frame(first.image, 2), Frame(all.image, 2));
}

TEST(ImageImport, RefusesPicturesThatDoNotMakeUsableFrames) {
    struct Case {
        int width, height;
        ImportOptions options;
        const char* named;
    };
    const Case cases[] = {
        {61, 10, {0, 0, 0}, "frame too large (61x10"},
        {10, 61, {0, 0, 0}, "frame too large (10x61"},
        {10, 10, {3, 5, 0}, "do not fit"},
        {10, 10, {5, 3, 0}, "do not fit"},
        {40, 25, {1, 1, 0}, "too many frames (1000"},
        {6, 4, {3, 2, 5}, "holds only 4 frames"},
        {5000, 4000, {1, 1, 1}, "image too large (5000x4000)"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> indices(static_cast<size_t>(c.width) * c.height, 1);
        const Imported result =
            Import(IndexedPng(c.width, c.height, indices, {0, 0xFFFFFF}), c.options);
        EXPECT_FALSE(result.good) << c.named;
        EXPECT_NE(result.problem.find(c.named), std::string::npos)
            << "expected '" << c.named << "', got '" << result.problem << "'";
    }
    // Exactly 999 frames and exactly 60x60 are fine.
    EXPECT_TRUE(Import(IndexedPng(37, 27, std::vector<uint8_t>(999, 1), {0, 1}), {1, 1, 0}).good);
    EXPECT_TRUE(Import(IndexedPng(60, 60, std::vector<uint8_t>(3600, 1), {0, 1})).good);
}

// Each image of a GIF is drawn over what the ones before left, as a viewer shows it: its
// transparent index leaves the picture as it was; after it is shown, its area stays, is cleared,
// or returns to what it was before it.
TEST(ImageImport, GifImagesComposeAsAViewerShowsThem) {
    const std::vector<uint32_t> table = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                         0xFFFF00, 0xFFFFFF, 0x808080, 0x404040};
    // A 4x2 screen. Image 1 paints it all 1; image 2 paints 2 at the left two columns, with index
    // 7 transparent, and asks for its area to be restored; image 3 paints 3 at the right column
    // and asks to be cleared; image 4 paints one pixel of 4, transparent index 0.
    GifImagePart whole = Part(0, 0, 4, 2, std::vector<uint8_t>(8, 1));
    GifImagePart left = Part(0, 0, 2, 2, {2, 7, 7, 2});
    left.transparent = 7;
    left.disposal = DISPOSE_PREVIOUS;
    GifImagePart right = Part(3, 0, 1, 2, {3, 3});
    right.disposal = DISPOSE_BACKGROUND;
    GifImagePart dot = Part(1, 1, 2, 1, {4, 0});
    dot.transparent = 0;
    const Imported result = Import(BuildGif(4, 2, table, {whole, left, right, dot}));
    ASSERT_TRUE(result.good) << result.problem;
    ASSERT_EQ(result.image.frameCount, 4);
    EXPECT_EQ(Frame(result.image, 0), (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Frame(result.image, 1), (std::vector<uint8_t>{2, 1, 1, 1, 1, 2, 1, 1}));
    EXPECT_EQ(Frame(result.image, 2), (std::vector<uint8_t>{1, 1, 1, 3, 1, 1, 1, 3}))
        << "image 2's area back as before it";
    // The right column was cleared: nothing is painted there, which reads as the image's own
    // transparent index, 0.
    EXPECT_EQ(Frame(result.image, 3), (std::vector<uint8_t>{1, 1, 1, 0, 1, 4, 1, 0}));
    EXPECT_EQ(Entry(result.image, 5), (std::vector<int>{63, 63, 63}));
}

TEST(ImageImport, GifInterlacedAndPartlyOutsideImages) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < 10; ++y) {
        rows.insert(rows.end(), {static_cast<uint8_t>(y), static_cast<uint8_t>(y + 20)});
    }
    GifImagePart interlaced = Part(0, 0, 2, 10, rows);
    interlaced.interlaced = true;
    // Half of it lies beyond the screen's right and bottom edges.
    GifImagePart beyond = Part(1, 8, 2, 3, {50, 51, 52, 53, 54, 55});
    const std::vector<uint32_t> table(64, 0x102030);
    const Imported result = Import(BuildGif(2, 10, table, {interlaced, beyond}));
    ASSERT_TRUE(result.good) << result.problem;
    ASSERT_EQ(result.image.frameCount, 2);
    EXPECT_EQ(Frame(result.image, 0), rows);
    std::vector<uint8_t> second = rows;
    second[8 * 2 + 1] = 50;
    second[9 * 2 + 1] = 52;
    EXPECT_EQ(Frame(result.image, 1), second);
}

// Every composed GIF picture is cut into cells when asked.
TEST(ImageImport, GifPicturesCutIntoCells) {
    const std::vector<uint32_t> table(4, 0);
    GifImagePart first = Part(0, 0, 4, 1, {0, 1, 2, 3});
    GifImagePart second = Part(2, 0, 1, 1, {0});
    const Imported result = Import(BuildGif(4, 1, table, {first, second}), {2, 1, 0});
    ASSERT_TRUE(result.good) << result.problem;
    ASSERT_EQ(result.image.frameCount, 4);
    EXPECT_EQ(Frame(result.image, 0), (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(Frame(result.image, 1), (std::vector<uint8_t>{2, 3}));
    EXPECT_EQ(Frame(result.image, 2), (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(Frame(result.image, 3), (std::vector<uint8_t>{0, 3}));
}

// Local colour tables make the GIF's pictures colours, numbered like a true-colour picture's;
// tables that together hold more than 256 colours are refused.
TEST(ImageImport, GifLocalColourTables) {
    GifImagePart first = Part(0, 0, 2, 1, {1, 0});
    first.localTable = {0x000000, 0xFC0000};
    GifImagePart second = Part(1, 0, 1, 1, {2});
    second.localTable = {0x000000, 0x111111, 0x00FC00, 0x222222};
    const Imported result = Import(BuildGif(2, 1, {}, {first, second}));
    ASSERT_TRUE(result.good) << result.problem;
    EXPECT_EQ(Frame(result.image, 0), (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(Frame(result.image, 1), (std::vector<uint8_t>{0, 2}));
    EXPECT_EQ(Entry(result.image, 0), (std::vector<int>{63, 0, 0}));
    EXPECT_EQ(Entry(result.image, 2), (std::vector<int>{0, 63, 0}));

    std::vector<GifImagePart> images;
    for (int n = 0; n < 3; ++n) {
        GifImagePart part = Part(0, 0, 1, 1, {0});
        for (int i = 0; i < 128; ++i) {
            part.localTable.push_back(static_cast<uint32_t>(n * 128 + i) * 3);
        }
        images.push_back(part);
    }
    const Imported tooMany = Import(BuildGif(1, 1, {}, images));
    EXPECT_FALSE(tooMany.good);
    EXPECT_NE(tooMany.problem.find("384"), std::string::npos) << tooMany.problem;
    EXPECT_NE(tooMany.problem.find("--colours or --palette"), std::string::npos) << tooMany.problem;
}

// Damaged, cut-off and foreign files are refused with a reason, never half read.
TEST(ImageImport, RefusesDamagedFiles) {
    std::vector<uint8_t> indices(48, 3);
    const auto png = IndexedPng(8, 6, indices, std::vector<uint32_t>(8, 0x336699));
    GifImagePart part = Part(0, 0, 8, 6, indices);
    const auto gif = BuildGif(8, 6, std::vector<uint32_t>(8, 0x336699), {part, part});
    for (const auto* file : {&png, &gif}) {
        ASSERT_TRUE(Import(*file).good) << "the whole file reads";
        for (size_t size = 0; size < file->size(); ++size) {
            const std::vector<uint8_t> cut(file->begin(), file->begin() + size);
            const Imported result = Import(cut);
            EXPECT_FALSE(result.good) << "cut at " << size << " of " << file->size();
            EXPECT_FALSE(result.problem.empty());
        }
    }
    std::vector<uint8_t> crc = png;
    crc[20] ^= 0x55; // inside the header chunk, whose check sum no longer matches
    EXPECT_FALSE(Import(crc).good);
    const std::string garbage = "this is not a picture at all";
    const Imported foreign = Import(std::vector<uint8_t>(garbage.begin(), garbage.end()));
    EXPECT_FALSE(foreign.good);
    EXPECT_NE(foreign.problem.find("unknown format"), std::string::npos) << foreign.problem;
}

// Files whose fields claim more than the file holds are refused on the claim, before the work or
// the memory it would take (the real program's peak is measured in tests/real, its time in the
// benchmark). With --fit, a large picture is read row by row and only its kept pixels are held.
TEST(ImageImport, RefusesClaimsTheFileCannotHold) {
    ImportOptions fit;
    fit.cut.fit = true;
    for (const ImportSeed& seed : HostileImportSeeds()) {
        for (const ImportOptions& options : {ImportOptions{}, fit}) {
            const Imported result = Import(seed.bytes, options);
            EXPECT_FALSE(result.good) << seed.name;
            EXPECT_FALSE(result.problem.empty()) << seed.name;
        }
    }
    EXPECT_EQ(ChunkClaimingAGigabyte().size(), 57u);
    EXPECT_EQ(Import(ChunkClaimingAGigabyte()).problem, "damaged PNG file (the file ends early)");

    // A chunk one byte longer than what is left, after a whole picture.
    std::vector<uint8_t> png = IndexedPng(3, 2, {0, 1, 1, 0, 1, 0}, {0, 0xFFFFFF});
    ASSERT_TRUE(Import(png).good);
    png[png.size() - 12 + 3] = 1; // IEND's length: 1, with no byte of data after it
    EXPECT_EQ(Import(png).problem, "damaged PNG file (the file ends early)");
}

// Chunks that change no pixel are passed over unread, whatever they hold.
TEST(ImageImport, PassesOverChunksOfNoUseHere) {
    const std::vector<uint8_t> png = IndexedPng(3, 2, {0, 1, 1, 0, 1, 0}, {0, 0xFFFFFF});
    std::vector<uint8_t> withText(png.begin(), png.begin() + 33); // signature and head
    // A zTXt chunk whose check sum is wrong and whose data is no compressed text at all.
    const std::vector<uint8_t> text = {0,   0, 0, 8, 'z', 'T', 'X',  't',  'k',  'e',
                                       'y', 0, 0, 1, 2,   3,   0xDE, 0xAD, 0xBE, 0xEF};
    withText.insert(withText.end(), text.begin(), text.end());
    withText.insert(withText.end(), png.begin() + 33, png.end());
    const Imported result = Import(withText);
    ASSERT_TRUE(result.good) << result.problem;
    EXPECT_EQ(Frame(result.image, 0), (std::vector<uint8_t>{0, 1, 1, 0, 1, 0}));
}

// A GIF's images are decoded only while their frames are wanted: the pixels they claim count
// against a budget, and the images after the wanted ones are passed over undecoded.
TEST(ImageImport, GifDecodesOnlyTheWantedImagesWithinABudget) {
    const std::vector<uint32_t> table = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00};
    const std::vector<uint8_t> small = BuildGif(2, 2, table, {Part(0, 0, 2, 2, {1, 2, 3, 1})});
    // The same file with a second image that claims 6000 x 6000 pixels but holds one block of
    // data, between the first image and the trailer.
    std::vector<uint8_t> claiming(small.begin(), small.end() - 1);
    claiming.insert(claiming.end(),
                    {',', 0, 0, 0, 0, 0x70, 0x17, 0x70, 0x17, 0, 2, 3, 0x44, 1, 0, 0});
    claiming.push_back(';');
    const Imported refused = Import(claiming);
    EXPECT_FALSE(refused.good);
    EXPECT_NE(refused.problem.find("too large to decode"), std::string::npos) << refused.problem;

    const Imported first = Import(claiming, {0, 0, 1});
    ASSERT_TRUE(first.good) << first.problem;
    EXPECT_EQ(Frame(first.image, 0), (std::vector<uint8_t>{1, 2, 3, 1}));
    EXPECT_EQ(Import(claiming, {0, 0, 2}).problem, refused.problem);
}
