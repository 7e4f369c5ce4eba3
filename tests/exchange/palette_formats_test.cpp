#include <gtest/gtest.h>

#include <string>

#include "exchange/palette_formats.h"

namespace {

struct Read {
    bool good = false;
    PaletteBytes palette{};
    PaletteFormat format = PaletteFormat::editor;
    std::string problem;
};

Read ReadBytes(const std::vector<uint8_t>& bytes) {
    Read r;
    r.good = ReadPalette(bytes.data(), bytes.size(), r.palette, r.format, r.problem);
    return r;
}

Read ReadText(const std::string& text) {
    return ReadBytes(std::vector<uint8_t>(text.begin(), text.end()));
}

// Every entry different, all values 0..63.
PaletteBytes Ramp() {
    PaletteBytes palette{};
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<uint8_t>(i % 64);
        palette[3 * i + 1] = static_cast<uint8_t>(63 - i / 4);
        palette[3 * i + 2] = static_cast<uint8_t>((i * 5) % 64);
    }
    return palette;
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

const PaletteFormat writable[] = {PaletteFormat::editor, PaletteFormat::jasc, PaletteFormat::gimp,
                                  PaletteFormat::act};

} // namespace

// A palette taken through every format, in every order of two, comes back the same.
TEST(PaletteFormats, ConversionsThroughEveryFormatComeBackTheSame) {
    const PaletteBytes start = Ramp();
    for (PaletteFormat first : writable) {
        for (PaletteFormat second : writable) {
            const Read one = ReadBytes(EncodePalette(start, first, "ramp"));
            ASSERT_TRUE(one.good) << PaletteFormatName(first) << ": " << one.problem;
            EXPECT_EQ(one.format, first);
            const Read two = ReadBytes(EncodePalette(one.palette, second, "ramp"));
            ASSERT_TRUE(two.good) << PaletteFormatName(second) << ": " << two.problem;
            EXPECT_EQ(two.palette, start)
                << PaletteFormatName(first) << " then " << PaletteFormatName(second);
        }
    }
}

// What each format writes: 6-bit values widened as the editor's window widens them (0 -> 0,
// 1 -> 4, 32 -> 130, 63 -> 255).
TEST(PaletteFormats, WritesEachFormatsLayout) {
    PaletteBytes palette{};
    palette[0] = 63;
    palette[1] = 32;
    palette[2] = 1;
    const std::string jasc = Text(EncodePalette(palette, PaletteFormat::jasc, "x"));
    EXPECT_EQ(jasc.substr(0, 32), "JASC-PAL\r\n0100\r\n256\r\n255 130 4\r\n");
    EXPECT_EQ(jasc.size(), 32u + 255 * 7) << "255 more lines of \"0 0 0\\r\\n\"";

    const std::string gimp = Text(EncodePalette(palette, PaletteFormat::gimp, "Sunset"));
    EXPECT_EQ(gimp.rfind("GIMP Palette\nName: Sunset\n", 0), 0u) << gimp.substr(0, 40);
    EXPECT_NE(gimp.find("\n255 130   4\t"), std::string::npos);

    const std::vector<uint8_t> act = EncodePalette(palette, PaletteFormat::act, "x");
    ASSERT_EQ(act.size(), 768u);
    EXPECT_EQ(act[0], 255);
    EXPECT_EQ(act[1], 130);
    EXPECT_EQ(act[2], 4);

    const std::vector<uint8_t> editor = EncodePalette(palette, PaletteFormat::editor, "x");
    ASSERT_EQ(editor.size(), 773u);
    EXPECT_EQ(Text(editor).substr(0, 4), "*PAL");
    EXPECT_EQ(editor[4], 63);
    EXPECT_EQ(editor[772], '*');
}

// Files written by other programs: values lose their two low bits, missing entries are (0, 0, 0).
TEST(PaletteFormats, ReadsFilesOfOtherPrograms) {
    const Read jasc = ReadText("JASC-PAL\n0100\n3\n255 128 3\n  4 8 12  \r\n0 0 255\n");
    ASSERT_TRUE(jasc.good) << jasc.problem;
    EXPECT_EQ(jasc.format, PaletteFormat::jasc);
    EXPECT_EQ(std::vector<int>(jasc.palette.begin(), jasc.palette.begin() + 12),
              (std::vector<int>{63, 32, 0, 1, 2, 3, 0, 0, 63, 0, 0, 0}));

    const Read gimp = ReadText("GIMP Palette\nName: Warm\nColumns: 4\n# made by hand\n"
                               "\n255   0   0\tRed\n 64 64 64 Dark grey\n");
    ASSERT_TRUE(gimp.good) << gimp.problem;
    EXPECT_EQ(gimp.format, PaletteFormat::gimp);
    EXPECT_EQ(std::vector<int>(gimp.palette.begin(), gimp.palette.begin() + 9),
              (std::vector<int>{63, 0, 0, 16, 16, 16, 0, 0, 0}));

    // The longer Adobe form: a count of 2 entries and a transparent index after the colours.
    std::vector<uint8_t> act(772, 200);
    act[768] = 0;
    act[769] = 2;
    const Read counted = ReadBytes(act);
    ASSERT_TRUE(counted.good) << counted.problem;
    EXPECT_EQ(counted.format, PaletteFormat::act);
    EXPECT_EQ(counted.palette[5], 50);
    EXPECT_EQ(counted.palette[6], 0) << "entries past the count are (0, 0, 0)";
    act.resize(768);
    EXPECT_EQ(ReadBytes(act).palette[767], 50);
}

// A palette cut short in any format is refused whole, with a reason.
TEST(PaletteFormats, RefusesEveryFormatCutShort) {
    const PaletteBytes palette = Ramp();
    for (PaletteFormat format : writable) {
        const std::vector<uint8_t> whole = EncodePalette(palette, format, "ramp");
        ASSERT_TRUE(ReadBytes(whole).good) << PaletteFormatName(format);
        for (size_t size = 0; size < whole.size(); ++size) {
            const Read r = ReadBytes(std::vector<uint8_t>(whole.begin(), whole.begin() + size));
            if (format == PaletteFormat::gimp && size > 0 && whole[size - 1] == '\n') {
                continue; // a GIMP palette cut after a whole line is a shorter palette
            }
            if (format == PaletteFormat::editor && size == 772) {
                EXPECT_TRUE(r.good) << "the editor never reads the end mark";
                continue;
            }
            EXPECT_FALSE(r.good) << PaletteFormatName(format) << " cut at " << size;
            EXPECT_FALSE(r.problem.empty());
        }
    }
}

TEST(PaletteFormats, RefusesMalformedAndUnknownFiles) {
    struct Case {
        std::string text;
        const char* named;
    };
    const Case cases[] = {
        {"JASC-PAL\n0100\n2\n1 2 3\n1 2\n", "line 5"},
        {"JASC-PAL\n0100\n2\n1 2 3\n1 2 256\n", "line 5"},
        {"JASC-PAL\n0100\n2\n1 2 3\n1 2 3 4\n", "line 5"},
        {"JASC-PAL\n0200\n1\n1 2 3\n", "line 2"},
        {"JASC-PAL\n0100\n300\n", "300"},
        {"JASC-PAL\n0100\n0\n", "without colours"},
        {"GIMP Palette\n1 2 x\n", "line 2"},
        {"GIMP Palette\n-1 2 3\n", "line 2"},
        {"GIMP Palette\nName: none\n", "without colours"},
        {"*pal lower case is not the editor's magic", "unknown format"},
        {"", "unknown format"},
        {std::string(700, 'x'), "unknown format"},
    };
    for (const Case& c : cases) {
        const Read r = ReadText(c.text);
        EXPECT_FALSE(r.good) << c.text;
        EXPECT_NE(r.problem.find(c.named), std::string::npos)
            << "expected '" << c.named << "', got '" << r.problem << "'";
    }
    std::string many = "GIMP Palette\n";
    for (int i = 0; i < 257; ++i) {
        many += "1 2 3\n";
    }
    EXPECT_NE(ReadText(many).problem.find("257"), std::string::npos);
}
