#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/settings_file.h"
#include "setup/form.h"
#include "setup/headless_backend.h"
#include "setup/setup_program.h"
#include "tests/setup/screen_helpers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each test runs in a fresh folder of its own, the current directory while it runs.
class SetupProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pwsetup-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::current_path(folder);
        injectedWriteFailureAfter = -1;
    }
    void TearDown() override {
        injectedWriteFailureAfter = -1;
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;

  private:
    std::filesystem::path previous;
};

void WriteFile(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::optional<Bytes> ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The record's bytes written by hand: width, height, max frames and speed little-endian, the
// name as a length byte and 255 bytes, zero behind the name.
Bytes RecordBytes(uint8_t width, uint8_t height, uint16_t maxFrames, uint16_t speed,
                  const std::string& name) {
    Bytes bytes(262, 0);
    bytes[0] = width;
    bytes[1] = height;
    bytes[2] = static_cast<uint8_t>(maxFrames & 0xFF);
    bytes[3] = static_cast<uint8_t>(maxFrames >> 8);
    bytes[4] = static_cast<uint8_t>(speed & 0xFF);
    bytes[5] = static_cast<uint8_t>(speed >> 8);
    bytes[6] = static_cast<uint8_t>(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        bytes[7 + i] = static_cast<uint8_t>(name[i]);
    }
    return bytes;
}

std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

struct Outcome {
    bool keysRanOut = false;
    int code = -1;
    std::string message;
};

Outcome RunWith(const KeyScript& keys) {
    StartKeys(keys);
    Outcome outcome;
    try {
        outcome.code = RunSetup(outcome.message);
    } catch (const KeysRanOut&) {
        outcome.keysRanOut = true;
    }
    return outcome;
}

// The five values as the form shows them: each field's cells from column 46 on.
std::array<std::string, 5> ShownValues() {
    const int rows[] = {10, 12, 14, 16, 18};
    const int lengths[] = {2, 2, 3, 3, 8};
    std::array<std::string, 5> shown;
    for (size_t i = 0; i < 5; ++i) {
        shown[i] = TextAt(46, rows[i], lengths[i]);
    }
    return shown;
}

const std::string widthLabel = "Gr\x94\xe1"
                               "e in X-Richtung: ";
const std::string heightLabel = "Gr\x94\xe1"
                                "e in Y-Richtung: ";

} // namespace

TEST_F(SetupProgram, ShowsTheFormAsLaidOut) {
    const Outcome outcome = RunWith(KeyScript());
    ASSERT_TRUE(outcome.keysRanOut);

    // The full-screen window, double lines in scheme 0 (frame 7, 15; title bar 7, 1).
    EXPECT_EQ(CellAt(1, 1), (TextCell{0xC9, 0x7F}));
    EXPECT_EQ(CellAt(80, 1), (TextCell{0xBB, 0x7F}));
    EXPECT_EQ(CellAt(1, 25), (TextCell{0xC8, 0x7F}));
    EXPECT_EQ(CellAt(80, 25), (TextCell{0xBC, 0x7F}));
    EXPECT_EQ(CellAt(1, 3).character, 0xCC);
    EXPECT_EQ(TextAt(30, 2, 21), "Pix-Weaver SETUP V1.0");
    EXPECT_TRUE(AttributeRunIs(30, 2, 21, 0x71));

    // The form's window at (20, 6), inner 40 x 12, scheme 5 (frame 3, 1; title bar 3, 14).
    EXPECT_EQ(CellAt(20, 6), (TextCell{0xC9, 0x31}));
    EXPECT_EQ(CellAt(61, 6), (TextCell{0xBB, 0x31}));
    EXPECT_EQ(CellAt(20, 8), (TextCell{0xCC, 0x31}));
    EXPECT_EQ(CellAt(20, 21), (TextCell{0xC8, 0x31}));
    EXPECT_EQ(CellAt(61, 21), (TextCell{0xBC, 0x31}));
    EXPECT_EQ(TextAt(28, 7, 25), "Startwerte f\x81r Pix-Weaver");
    EXPECT_TRUE(AttributeRunIs(21, 7, 40, 0x3E));
    // Its shadow darkens the full-screen window's interior (7, 15) to 0, 7.
    EXPECT_EQ(CellAt(62, 7), (TextCell{' ', 0x07}));
    EXPECT_EQ(CellAt(40, 22), (TextCell{' ', 0x07}));

    // Labels in (3, 1), values in (7, 0), the first field being edited in (1, 14).
    const std::string labels[] = {widthLabel, heightLabel, "Max. Anzahl Bilder : ",
                                  "Animations-SPEED   : ", "Paletten-File      : "};
    const int rows[] = {10, 12, 14, 16, 18};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(TextAt(25, rows[i], 21), labels[i]) << "label " << i + 1;
        EXPECT_TRUE(AttributeRunIs(25, rows[i], 21, 0x31)) << "label " << i + 1;
    }
    EXPECT_EQ(CellAt(27, 10).character, 0x94) << "o umlaut";
    EXPECT_EQ(CellAt(28, 10).character, 0xE1) << "sharp s";
    EXPECT_EQ(CellAt(40, 7).character, 0x81) << "u umlaut";
    EXPECT_TRUE(AttributeRunIs(46, 10, 2, 0x1E));
    EXPECT_TRUE(AttributeRunIs(46, 12, 2, 0x70));
    EXPECT_TRUE(AttributeRunIs(46, 18, 8, 0x70));
    EXPECT_EQ(TextAt(22, 20, 6), "  OK  ");
    EXPECT_TRUE(AttributeRunIs(22, 20, 6, 0x4E));

    EXPECT_EQ(ShownValues(), (std::array<std::string, 5>{"60", "60", "999", "150", "        "}))
        << "the defaults without a file";
    const CursorSeen& cursor = CursorLog().back();
    EXPECT_TRUE(cursor.visible && cursor.block) << "a block while a field is edited";
    EXPECT_EQ(cursor.column, 47) << "on the last cell of the full field";
    EXPECT_EQ(cursor.row, 10);
    EXPECT_TRUE(FolderEntries().empty()) << "nothing written while the form runs";
}

TEST_F(SetupProgram, ConfirmingAtOnceWritesTheDefaultRecord) {
    const Outcome outcome = RunWith(KeyScript().Enter(6));
    EXPECT_FALSE(outcome.keysRanOut);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.message, "");
    Bytes expected(262, 0);
    const uint8_t head[] = {0x3C, 0x3C, 0xE7, 0x03, 0x96, 0x00, 0x00};
    std::copy(std::begin(head), std::end(head), expected.begin());
    EXPECT_EQ(ReadFile(settingsFileName), expected);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"PIXWEAVE.INI"}) << "no temporary left";
}

TEST_F(SetupProgram, WritesWhatTheFieldsHold) {
    struct Case {
        const char* what;
        std::optional<Bytes> file;               // PIXWEAVE.INI before the run
        KeyScript keys;                          // up to the OK button
        std::array<std::string, 5> shown;        // the fields then
        std::array<uint8_t, 262> expectedRecord; // written after Enter on the button
    };
    const auto record = [](uint8_t w, uint8_t h, uint16_t m, uint16_t s, const std::string& n) {
        const Bytes b = RecordBytes(w, h, m, s, n);
        std::array<uint8_t, 262> a{};
        std::copy(b.begin(), b.end(), a.begin());
        return a;
    };
    const std::string noName(8, ' ');
    const Case cases[] = {
        {"nothing typed",
         std::nullopt,
         KeyScript().Enter(5),
         {"60", "60", "999", "150", noName},
         record(60, 60, 999, 150, "")},
        {"8 typed into 60 gives 68, stored as 60",
         std::nullopt,
         KeyScript().Keys("8").Enter(5),
         {"68", "60", "999", "150", noName},
         record(60, 60, 999, 150, "")},
        {"75 into the cleared width is stored as 60",
         std::nullopt,
         KeyScript().Backspace(2).Keys("75").Enter(5),
         {"75", "60", "999", "150", noName},
         record(60, 60, 999, 150, "")},
        {"0 into the cleared width is kept",
         std::nullopt,
         KeyScript().Backspace(2).Keys("0").Enter(5),
         {"0 ", "60", "999", "150", noName},
         record(0, 60, 999, 150, "")},
        {"0 into the cleared height is kept",
         std::nullopt,
         KeyScript().Enter().Backspace(2).Keys("0").Enter(4),
         {"60", "0 ", "999", "150", noName},
         record(60, 0, 999, 150, "")},
        {"1 2 . 5 into the cleared max frames leaves 125",
         std::nullopt,
         KeyScript().Enter(2).Backspace(3).Keys("12.5").Enter(3),
         {"60", "60", "125", "150", noName},
         record(60, 60, 125, 150, "")},
        {"1 . 5 into the cleared max frames is 1.5, stored as 0",
         std::nullopt,
         KeyScript().Enter(2).Backspace(3).Keys("1.5").Enter(3),
         {"60", "60", "1.5", "150", noName},
         record(60, 60, 0, 150, "")},
        {"a stored 1500 shows as 150 and is written so",
         RecordBytes(60, 60, 1500, 150, ""),
         KeyScript().Enter(5),
         {"60", "60", "150", "150", noName},
         record(60, 60, 150, 150, "")},
        {"numbers show right-aligned until their field is edited",
         RecordBytes(5, 7, 12, 40, "ABC"),
         KeyScript().Up(),
         {"5 ", " 7", " 12", " 40", "ABC     "},
         record(5, 7, 12, 40, "ABC")},
        {"minus one is the low bits: width 255 becomes 60, speed 65535",
         std::nullopt,
         KeyScript().Backspace(2).Keys("-1").Enter(3).Backspace(3).Keys("-1").Enter(2),
         {"-1", "60", "999", "-1 ", noName},
         record(60, 60, 999, 65535, "")},
        {"a palette name typed",
         std::nullopt,
         KeyScript().Enter(4).Keys("MYPAL").Enter(),
         {"60", "60", "999", "150", "MYPAL   "},
         record(60, 60, 999, 150, "MYPAL")},
        {"a long stored name is cut to eight characters",
         RecordBytes(60, 60, 999, 150, "ABCDEFGHIJK"),
         KeyScript().Enter(5),
         {"60", "60", "999", "150", "ABCDEFGH"},
         record(60, 60, 999, 150, "ABCDEFGH")},
        {"a name with an umlaut keeps its code page 437 byte",
         std::nullopt,
         KeyScript()
             .Enter(4)
             .Keys("GR\x9a"
                   "N")
             .Enter(),
         {"60", "60", "999", "150",
          "GR\x9a"
          "N    "},
         record(60, 60, 999, 150, "GR\x9aN")},
        {"a file shorter than a record keeps the defaults of the missing fields",
         Bytes{10, 20, 0xE8, 0x03, 0x2C},
         KeyScript().Enter(5),
         {"10", "20", "100", "150", noName},
         record(10, 20, 100, 150, "")},
        {"cleared speed is 0",
         std::nullopt,
         KeyScript().Enter(3).Backspace(3).Enter(2),
         {"60", "60", "999", "0  ", noName},
         record(60, 60, 999, 0, "")},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(settingsFileName);
        if (c.file) {
            WriteFile(settingsFileName, *c.file);
        }
        const Outcome atButton = RunWith(c.keys);
        ASSERT_TRUE(atButton.keysRanOut) << c.what;
        EXPECT_TRUE(AttributeRunIs(22, 20, 6, 0x1E)) << c.what << ": the button has the focus";
        EXPECT_EQ(ShownValues(), c.shown) << c.what;

        KeyScript confirmed = c.keys;
        confirmed.Enter();
        const Outcome done = RunWith(confirmed);
        EXPECT_FALSE(done.keysRanOut) << c.what;
        EXPECT_EQ(done.code, 0) << c.what;
        const std::optional<Bytes> written = ReadFile(settingsFileName);
        ASSERT_TRUE(written.has_value()) << c.what;
        EXPECT_EQ(*written, Bytes(c.expectedRecord.begin(), c.expectedRecord.end())) << c.what;
    }
}

TEST_F(SetupProgram, WidthAndHeight16AreReadBackByTheSharedDecoder) {
    const Outcome outcome =
        RunWith(KeyScript().Backspace(2).Keys("16").Enter().Backspace(2).Keys("16").Enter(5));
    ASSERT_FALSE(outcome.keysRanOut);
    ASSERT_EQ(outcome.code, 0);
    const std::optional<Bytes> bytes = ReadFile(settingsFileName);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 262u);
    const SettingsRecord decoded = DecodeSettingsRecord(bytes->data(), bytes->size());
    EXPECT_EQ(decoded.width, 16);
    EXPECT_EQ(decoded.height, 16);
    EXPECT_EQ(decoded.maxFrames, 999);
    EXPECT_EQ(decoded.speed, 150);
    EXPECT_EQ(decoded.paletteName, "");
    EXPECT_EQ(ReadSettingsFile(), decoded) << "and by the reader both programs use";
}

TEST_F(SetupProgram, EscWritesWhatTheFormShows) {
    struct Case {
        const char* what;
        KeyScript keys;
        Bytes expected;
    };
    const Case cases[] = {
        {"Esc on the first field", KeyScript().Escape(), RecordBytes(12, 34, 150, 200, "ABC")},
        {"Esc after typing a new width", KeyScript().Backspace(2).Keys("33").Escape(),
         RecordBytes(33, 34, 150, 200, "ABC")},
        {"Esc on the button after editing the speed",
         KeyScript().Enter(3).Backspace(3).Keys("75").Enter(2).Escape(),
         RecordBytes(12, 34, 150, 75, "ABC")},
        {"Esc in the name field keeps what was typed", KeyScript().Enter(4).Backspace().Escape(),
         RecordBytes(12, 34, 150, 200, "AB")},
    };
    for (const Case& c : cases) {
        WriteFile(settingsFileName, RecordBytes(12, 34, 1500, 200, "ABC"));
        const Outcome outcome = RunWith(c.keys);
        EXPECT_FALSE(outcome.keysRanOut) << c.what;
        EXPECT_EQ(outcome.code, 0) << c.what;
        EXPECT_EQ(ReadFile(settingsFileName), c.expected) << c.what;
    }
}

TEST_F(SetupProgram, GivesTheScreenBackAsItWas) {
    StartKeys(KeyScript().Enter(6));
    FillWithPattern();
    const auto before = textScreen.cells;
    std::string message;
    EXPECT_EQ(RunSetup(message), 0);
    EXPECT_TRUE(textScreen.cells == before);
    EXPECT_FALSE(TerminalIsOpen());
    EXPECT_TRUE(CursorVisible()) << "the cursor is shown again at the end";
    EXPECT_FALSE(CursorIsBlock()) << "in its normal shape";
}

TEST_F(SetupProgram, AFailedWriteLeavesTheOldFileAndEndsWithAMessage) {
    const Bytes old = RecordBytes(20, 30, 40, 50, "OLD");
    WriteFile(settingsFileName, old);
    injectedWriteFailureAfter = 0;
    const Outcome outcome = RunWith(KeyScript().Backspace(2).Keys("16").Enter(6));
    EXPECT_FALSE(outcome.keysRanOut);
    EXPECT_NE(outcome.code, 0);
    EXPECT_NE(outcome.message.find("PIXWEAVE.INI"), std::string::npos) << outcome.message;
    EXPECT_EQ(outcome.message.find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(TerminalIsOpen()) << "the terminal is given back before the message";
    EXPECT_EQ(ReadFile(settingsFileName), old) << "byte for byte";
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"PIXWEAVE.INI"}) << "no temporary left";
}

TEST_F(SetupProgram, WithoutAUsableTerminalNothingIsReadOrWritten) {
    for (const bool withFile : {false, true}) {
        std::filesystem::remove(settingsFileName);
        const Bytes old = RecordBytes(20, 30, 40, 50, "OLD");
        if (withFile) {
            WriteFile(settingsFileName, old);
        }
        StartKeys(KeyScript().Enter(6));
        RefuseTerminal("the terminal is 60x20; pwsetup needs at least 80x25");
        std::string message;
        EXPECT_NE(RunSetup(message), 0);
        EXPECT_EQ(message, "the terminal is 60x20; pwsetup needs at least 80x25");
        EXPECT_EQ(KeysLeft(), 6u) << "no key read";
        if (withFile) {
            EXPECT_EQ(ReadFile(settingsFileName), old);
        } else {
            EXPECT_TRUE(FolderEntries().empty());
        }
        EXPECT_TRUE(AttributeRunIs(1, 1, 80, plainAttribute)) << "nothing drawn";
    }
}
