/*
 * Checks how the editor takes its settings from disk: the record's encoding and decoding on their
 * own, then ReadSettings working on real files in a temporary folder. The file tests build their
 * input with Record and WritePaletteFile, call ReadSettings, and look at the shared editor state
 * and palette afterwards. That state outlives a call, so a test running several cases has to clear
 * what an earlier case could have left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/settings.h"
#include "platform/screen.h"
#include "platform/settings_file.h"
#include "tests/support/editor_fixture.h"

namespace {

class Settings : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        // A fatal assertion in SetUp makes gtest skip the test body, so no test runs without a
        // frame store.
        ASSERT_TRUE(AllocateFrameStore());
        SetDefaultPalette();
    }
};

// Takes plain ints so that the case tables need no casts. The values are narrowed without a check:
// a width of 256 would be written as 0.
std::vector<uint8_t> Record(int width, int height, int maxFrames, int speed,
                            const std::string& name = "") {
    SettingsRecord record;
    record.width = static_cast<uint8_t>(width);
    record.height = static_cast<uint8_t>(height);
    record.maxFrames = static_cast<uint16_t>(maxFrames);
    record.speed = static_cast<uint16_t>(speed);
    record.paletteName = name;
    const auto bytes = EncodeSettingsRecord(record);
    return {bytes.begin(), bytes.end()};
}

// A palette file whose entry i is (i % 64, 63 - i % 64, 5).
void WritePaletteFile(const std::string& name) {
    // Four signature bytes, 256 entries of three bytes and the closing star make 773 bytes. Entry
    // 243 comes out as (51, 12, 5), since 243 % 64 is 51 and 63 - 51 is 12; the tests below rely
    // on it.
    std::vector<uint8_t> bytes = {'*', 'P', 'A', 'L'};
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<uint8_t>(i % 64));
        bytes.push_back(static_cast<uint8_t>(63 - i % 64));
        bytes.push_back(5);
    }
    bytes.push_back('*');
    WriteBytes(name, bytes);
}

} // namespace

TEST_F(Settings, RecordsGiveGeometrySpeedAndFrameLimit) {
    struct Case {
        const char* what;
        bool present;
        std::vector<uint8_t> file;
        int width, height, maxFrames, speed;
    };
    // The limit in the file can lower the frame count but not raise it above what the frame size
    // allows: 153 for 60x60, and 594 for both 60x16 and 16x60, which are 960 bytes a frame. In the
    // last row 0x2C, 0x01 is 300, while the lone 0x22 is only half a speed, so 150 stays.
    const Case cases[] = {
        {"no file", false, {}, 60, 60, 153, 150},
        {"an empty file", true, {}, 60, 60, 153, 150},
        {"16x16, 999", true, Record(16, 16, 999, 150), 16, 16, 999, 150},
        {"16x16, 100", true, Record(16, 16, 100, 80), 16, 16, 100, 80},
        {"60x60, 999 does not raise the limit", true, Record(60, 60, 999, 150), 60, 60, 153, 150},
        {"speed above 999 kept as read", true, Record(20, 10, 999, 1500), 20, 10, 999, 1500},
        {"width 0 takes the default", true, Record(0, 16, 999, 150), 60, 16, 594, 150},
        {"height above 60 becomes 60", true, Record(16, 75, 999, 150), 16, 60, 594, 150},
        {"a frame limit of 0 is no limit", true, Record(16, 16, 0, 150), 16, 16, 999, 150},
        {"one byte: width 255 becomes 60", true, {0xFF}, 60, 60, 153, 150},
        {"cut in the speed", true, {10, 12, 0x2C, 0x01, 0x22}, 10, 12, 300, 150},
    };
    for (const Case& c : cases) {
        // Keeps the file of one case from being read by the next. Removing a file that does not
        // exist just returns false, so the first case needs no check.
        std::filesystem::remove(settingsFileName);
        if (c.present) {
            WriteBytes(settingsFileName, c.file);
        }
        ReadSettings();
        EXPECT_EQ(editor.spriteWidth, c.width) << c.what;
        EXPECT_EQ(editor.spriteHeight, c.height) << c.what;
        EXPECT_EQ(editor.frameSize, c.width * c.height) << c.what;
        EXPECT_EQ(editor.maxFrames, c.maxFrames) << c.what;
        EXPECT_EQ(editor.speed, c.speed) << c.what;
    }
}

TEST(SettingsRecord, ReadsTheLittleEndianBytes) {
    // Low byte first: 0xE7, 0x03 is 0x03E7 = 999 and 0x96, 0x00 is 150. The seventh byte is the
    // length of the name, here 0.
    std::vector<uint8_t> bytes = {0x3C, 0x3C, 0xE7, 0x03, 0x96, 0x00, 0x00};
    // Fills the name field with non-zero bytes, which must not show up in the name because its
    // length is 0.
    for (int i = 0; i < 255; ++i) {
        bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
    }
    const SettingsRecord record = DecodeSettingsRecord(bytes.data(), bytes.size());
    EXPECT_EQ(record.width, 60);
    EXPECT_EQ(record.height, 60);
    EXPECT_EQ(record.maxFrames, 999);
    EXPECT_EQ(record.speed, 150);
    EXPECT_EQ(record.paletteName, "");
}

TEST(SettingsRecord, EncodesWhatItDecodes) {
    SettingsRecord record;
    record.width = 16;
    record.height = 33;
    record.maxFrames = 500;
    record.speed = 1234;
    record.paletteName = "MYPAL";
    const auto bytes = EncodeSettingsRecord(record);
    // Two size bytes, two words, the length byte and 255 bytes for the name: the size is fixed,
    // however short the name is.
    EXPECT_EQ(bytes.size(), 262u);
    // 500 is 0x01F4, so F4 comes before 01.
    EXPECT_EQ(bytes[2], 0xF4);
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[6], 5);
    EXPECT_EQ(bytes[7], 'M');
    EXPECT_EQ(DecodeSettingsRecord(bytes.data(), bytes.size()), record);
}

TEST(SettingsRecord, ACutOffFileKeepsTheDefaultsOfWhatIsMissing) {
    struct Case {
        std::vector<uint8_t> bytes;
        SettingsRecord expected;
    };
    // A field counts only when all of it is there: 0x10 alone leaves the limit at 999, and a name
    // of length 3 with two letters left stays empty.
    const std::vector<Case> cases = {
        {{}, SettingsRecord{}},
        {{20}, SettingsRecord{20, 60, 999, 150, ""}},
        {{20, 30, 0x10}, SettingsRecord{20, 30, 999, 150, ""}},
        {{20, 30, 0x10, 0, 0x20, 0}, SettingsRecord{20, 30, 16, 32, ""}},
        {{20, 30, 0x10, 0, 0x20, 0, 3, 'A', 'B'}, SettingsRecord{20, 30, 16, 32, ""}},
        {{20, 30, 0x10, 0, 0x20, 0, 3, 'A', 'B', 'C'}, SettingsRecord{20, 30, 16, 32, "ABC"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeSettingsRecord(c.bytes.data(), c.bytes.size()), c.expected)
            << c.bytes.size() << " bytes";
    }
}

TEST_F(Settings, TheFileNameIsFoundWhateverItsCase) {
    WriteBytes("pixweave.ini", Record(16, 16, 999, 150));
    ReadSettings();
    // The default width is 60, so 16 can only come from the file.
    EXPECT_EQ(editor.spriteWidth, 16);
}

TEST_F(Settings, AStartPaletteSetsTheInterfaceColoursThatKeyCRestores) {
    WritePaletteFile("MYPALX.pal");
    // The record names the palette without its extension; the file on disk has it.
    WriteBytes(settingsFileName, Record(60, 60, 999, 150, "MYPALX"));
    ReadSettings();
    EXPECT_EQ(GetPaletteEntry(1), (PaletteEntry{1, 62, 5}));
    EXPECT_EQ(GetPaletteEntry(243), (PaletteEntry{51, 12, 5}));
    // savedUiColors starts at entry 240, so entry 243 is its element 3.
    EXPECT_EQ(editor.savedUiColors[243 - 240], (PaletteEntry{51, 12, 5}));
    // Overwrites the entry first, so that the last check passes only if RestoreUiColors really
    // brings the colour back.
    SetPaletteEntry(243, 0, 0, 0);
    RestoreUiColors();
    EXPECT_EQ(GetPaletteEntry(243), (PaletteEntry{51, 12, 5}));
}

TEST_F(Settings, TheStartPaletteIsFoundWhateverItsCase) {
    WritePaletteFile("mypal.PAL");
    WriteBytes(settingsFileName, Record(60, 60, 999, 150, "MYPAL"));
    ReadSettings();
    EXPECT_EQ(GetPaletteEntry(243), (PaletteEntry{51, 12, 5}));
}

TEST_F(Settings, AMissingOrForeignStartPaletteKeepsTheDefault) {
    // In turn: no such file, a signature in the wrong case, a good signature with the entries cut
    // off, and a valid file whose name holds a folder.
    const char* cases[] = {"missing", "foreign", "short", "sub/inside"};
    WriteBytes("foreign.pal", {'*', 'p', 'a', 'l', 1, 2, 3});
    WriteBytes("short.pal", {'*', 'P', 'A', 'L', 1, 2, 3});
    std::filesystem::create_directory("sub");
    WritePaletteFile("sub/inside.pal");
    for (const char* name : cases) {
        // Starts each case from the default colours, so that a palette wrongly loaded by one case
        // is not blamed on the next.
        SetDefaultPalette();
        WriteBytes(settingsFileName, Record(60, 60, 999, 150, name));
        ReadSettings();
        // Had sub/inside.pal been loaded, entry 1 would be (1, 62, 5).
        EXPECT_EQ(GetPaletteEntry(1), (PaletteEntry{0, 0, 42})) << name;
        EXPECT_EQ(editor.savedUiColors[3], (PaletteEntry{30, 30, 30})) << name;
    }
}
