/*
 * Runs the pwtool commands inside a temporary folder and checks their exit status, both output
 * streams and the files they leave. The fixture puts a small sprite and a file of plain text
 * there; a test hands Pwtool a list of arguments and reads results back with ReadSprite, ReadBytes
 * or Delays. Status 2 stands for wrong usage, status 1 for a file that cannot be used. Tests of
 * failing runs compare a Listing from before with one from after, so their own input files must be
 * written before the first Listing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <gif_lib.h>

#include "exchange/tool_files.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/settings_file.h"
#include "tests/exchange/exchange_helpers.h"
#include "tests/exchange/picture_builders.h"
#include "tests/support/editor_fixture.h"

namespace {

class PwtoolCommands : public InTempFolder {
  protected:
    void SetUp() override {
        // The base class comes first: the files below have relative names and must land in the
        // temporary folder, not where the tests were started.
        InTempFolder::SetUp();
        // Three 5x4 frames that use indices 0, 7, 9 and 200.
        WriteSprite("walk.spr", MakeSprite(5, 4, 3, [](int f, int x, int y) -> uint8_t {
                        // The order of the conditions matters. The column of 7s moves one to the
                        // right with each frame and cuts through the bottom row of 9s, because x
                        // == f is asked first. The 200 in the top right corner is in all three
                        // frames, as f never reaches 4. So every frame uses all four indices and
                        // no two frames are alike.
                        return x == f ? 7 : y == 3 ? 9 : x == 4 && y == 0 ? 200 : 0;
                    }));
        PutText("garbage.bin", "nothing a reader knows");
    }

    // The files of the folder, hidden ones too, so that a temporary file left behind shows.
    std::vector<std::string> Listing() {
        std::vector<std::string> names;
        // The walk goes into subfolders and lists folders as well as files. It gathers paths only,
        // so a test that cares about the content of a file has to compare its bytes too.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
            names.push_back(entry.path().string());
        }
        // The iterator promises no order; without sorting, two listings of the same folder could
        // compare as different.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The delay of every image of a GIF file, in hundredths.
std::vector<int> Delays(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    std::vector<int> delays;
    // A file that does not open gives an empty list, which then fails the caller's comparison with
    // three delays.
    if (gif == nullptr) {
        return delays;
    }
    // The images and their extension blocks are in memory only after the slurp, so ImageCount and
    // the lookup below depend on it.
    if (DGifSlurp(gif) == GIF_OK) {
        for (int i = 0; i < gif->ImageCount; ++i) {
            // An image without a graphics control block counts as delay 0, so the list still has
            // one entry for every image and its length can serve as the number of frames.
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            delays.push_back(control.DelayTime);
        }
    }
    // The handle is closed even when the slurp failed, since opening had succeeded by then.
    DGifCloseFile(gif, &error);
    return delays;
}

} // namespace

TEST_F(PwtoolCommands, InfoNamesSizeFramesAndColoursUsed) {
    const ToolRun run = Pwtool({"info", "walk.spr"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole text is compared, so the order of the lines and the last newline count too. The
    // four colours are the indices that the pixels use, 0, 7, 9 and 200, not the 256 entries of
    // the palette.
    EXPECT_EQ(run.out, "size: 5x4\nframes: 3\ncolours: 4\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(PwtoolCommands, HelpAndVersion) {
    // The first element is written out as a vector so that the type of the list can be deduced;
    // the others merely convert to it. The last one asks for help after a command name, without
    // the files that command needs, and is still no wrong usage.
    for (const auto& args : {std::vector<std::string>{"--help"}, {"-h"}, {"export", "--help"}}) {
        const ToolRun run = Pwtool(args);
        EXPECT_EQ(run.status, 0);
        // A single line of the usage is looked for, so that the rest of the help can change
        // without touching this test.
        EXPECT_NE(run.out.find("pwtool export FILE.SPR OUT.gif"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
    const ToolRun version = Pwtool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "pwtool (Pix-Weaver) " + std::string(pixWeaverVersion) + "\n");
}

// Wrong usage: status 2, one line saying what is wrong and then the usage, no file written.
TEST_F(PwtoolCommands, WrongUsageShowsTheUsage) {
    // Most rows have one thing wrong: a missing or extra argument, an ending that names no format,
    // an option of another command, a value out of range or two options that exclude each other.
    // The files in.png and in.pal do not exist here. Status 2 for them shows that the arguments
    // are judged before a file is opened, because a missing input alone would give status 1. A new
    // row needs a fault that shows without reading any file.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"info"},
        {"info", "walk.spr", "extra"},
        {"info", "walk.spr", "--scale", "2"},
        {"export", "walk.spr", "out.bmp"},
        {"export", "walk.spr", "out"},
        {"export", "walk.spr", "out.gif", "--columns", "2"},
        {"export", "walk.spr", "out.png", "--delay", "100"},
        {"export", "walk.spr", "out.gif", "--frames", "3-2"},
        {"export", "walk.spr", "out.gif", "--frames", "0"},
        {"export", "walk.spr", "out.gif", "--frames", "1-"},
        {"export", "walk.spr", "out.gif", "--frames"},
        {"export", "walk.spr", "out.gif", "--scale", "0"},
        {"export", "walk.spr", "out.gif", "--scale", "65"},
        {"export", "walk.spr", "out.gif", "--scale", "2x"},
        {"export", "walk.spr", "out.gif", "--transparent", "256"},
        {"export", "walk.spr", "out.gif", "--delay", "-1"},
        {"export", "walk.spr", "out.gif", "--loop", "1"},
        {"import", "in.png", "out.gif"},
        {"import", "in.png", "out.spr", "--frame", "61x2"},
        {"import", "in.png", "out.spr", "--frame", "10"},
        {"import", "in.png", "out.spr", "--frame", "0x5"},
        {"import", "in.png", "out.spr", "--count", "0"},
        {"import", "in.png", "out.spr", "--count", "1000"},
        {"import", "in.png", "out.spr", "--frame", "120x60"},
        {"import", "in.png", "out.spr", "--frame", "16777217x1", "--fit"},
        {"import", "in.png", "out.spr", "--crop", "1,2,3"},
        {"import", "in.png", "out.spr", "--crop", "1,2,3,4,5"},
        {"import", "in.png", "out.spr", "--crop", "-1,0,4,4"},
        {"import", "in.png", "out.spr", "--crop", "0,0,0,4"},
        {"import", "in.png", "out.spr", "--crop", "0,0,4,"},
        {"import", "in.png", "out.spr", "--fit=yes"},
        {"import", "in.png", "out.spr", "--dither"},
        {"import", "in.png", "out.spr", "--colours", "1"},
        {"import", "in.png", "out.spr", "--colours", "257"},
        {"import", "in.png", "out.spr", "--colours", "16", "--palette", "walk.spr"},
        {"import", "in.png", "out.spr", "--palette"},
        {"import", "in.png", "out.spr", "--palette="},
        {"import", "in.png", "out.spr", "--transparent", "0"},
        {"import", "in.png", "out.spr", "--colours", "16", "--transparent", "256"},
        {"export", "walk.spr", "out.gif", "--colours", "16"},
        {"export", "walk.spr", "out.png", "--fit"},
        {"info", "walk.spr", "--crop", "0,0,1,1"},
        {"palette", "in.pal", "out.txt"},
        {"palette", "in.pal", "out.pal", "--to", "png"},
        {"palette", "in.pal", "out.pal", "--frames", "1"},
        {"recover"},
        {"recover", "1"},
        {"recover", "0", "out.spr"},
        {"recover", "one", "out.spr"},
        {"recover", "1", "out.gif"},
        {"recover", "--list", "extra"},
        {"recover", "1", "out.spr", "--list"},
        {"recover", "--list", "--frames", "1"},
        {"info", "walk.spr", "--list"},
    };
    const auto before = Listing();
    for (const auto& args : cases) {
        // The arguments joined by spaces tell which row failed, as all rows share the same checks.
        std::string line;
        for (const std::string& arg : args) {
            line += arg + " ";
        }
        const ToolRun run = Pwtool(args);
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.out, "") << line;
        // With 0 as its second argument rfind can match at the start only, so this asks whether
        // the text begins with the prefix.
        EXPECT_EQ(run.err.rfind("pwtool: ", 0), 0u) << line << ": " << run.err;
        const size_t usage = run.err.find("\nUsage:\n");
        EXPECT_NE(usage, std::string::npos) << line;
        // The first newline of the text has to be the one in front of "Usage:", which leaves
        // exactly one line for the message.
        EXPECT_EQ(run.err.find('\n'), usage) << line << ": one line before the usage";
    }
    EXPECT_EQ(Listing(), before);
}

// A file that cannot be read or written: status 1 and one line naming it; no file is written.
TEST_F(PwtoolCommands, FileProblemsNameTheFileInOneLine) {
    std::vector<uint8_t> cut = ReadBytes("walk.spr");
    // Three bytes less leave the start of the file as it was, so it is still known as a sprite
    // file and reported as damaged, where garbage.bin is "not a sprite file".
    cut.resize(cut.size() - 3);
    WriteBytes("cut.spr", cut);
    // These first bytes are enough to be taken for a palette file, hence "cut short" below and not
    // "unknown format".
    PutText("short.pal", "*PAL\x01\x02");
    // This has to succeed, because the import rows would otherwise fail for want of walk.png and
    // not for the reason they test.
    ASSERT_EQ(Pwtool({"export", "walk.spr", "walk.png"}).status, 0); // a 15x4 sheet
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // The arguments are well formed here; only the files or their sizes are wrong. The crop
    // 2,0,14,4 ends at column 2 + 14 = 16 of an image 15 wide. Cells of 4x4 do not fit a width of
    // 15 either, since three of them cover 12 columns and leave 3 over. A range is reported as
    // "frames 2-4" and a single number as "frame 9".
    const Case cases[] = {
        {{"info", "missing.spr"}, "pwtool: missing.spr: no such file\n"},
        {{"info", "garbage.bin"}, "pwtool: garbage.bin: not a sprite file\n"},
        {{"info", "cut.spr"}, "pwtool: cut.spr: damaged sprite file\n"},
        {{"info", "."}, "pwtool: .: is a folder\n"},
        {{"export", "walk.spr", "out.gif", "--frames", "2-4"},
         "pwtool: walk.spr: frames 2-4 outside its 3 frames\n"},
        {{"export", "walk.spr", "out.png", "--frames", "9"},
         "pwtool: walk.spr: frame 9 outside its 3 frames\n"},
        {{"export", "missing.spr", "out.gif"}, "pwtool: missing.spr: no such file\n"},
        {{"export", "walk.spr", "no/such/folder/out.gif"},
         "pwtool: no/such/folder/out.gif: cannot write: No such file or directory\n"},
        {{"import", "garbage.bin", "out.spr"},
         "pwtool: garbage.bin: unknown format (not a PNG or GIF file)\n"},
        {{"import", "walk.png", "out.spr", "--crop", "2,0,14,4"},
         "pwtool: walk.png: crop 2,0,14,4 reaches outside the 15x4 image\n"},
        {{"import", "walk.png", "out.spr", "--crop", "0,0,15,4", "--frame", "4x4"},
         "pwtool: walk.png: cells of 4x4 do not fit the 15x4 crop\n"},
        {{"import", "walk.png", "out.spr", "--palette", "missing.pal"},
         "pwtool: missing.pal: no such file\n"},
        {{"import", "walk.png", "out.spr", "--palette", "garbage.bin"},
         "pwtool: garbage.bin: unknown format (not a palette file pwtool knows)\n"},
        {{"import", "missing.png", "out.spr", "--palette", "walk.spr"},
         "pwtool: missing.png: no such file\n"},
        {{"palette", "short.pal", "out.gpl"}, "pwtool: short.pal: palette file cut short\n"},
        {{"palette", "garbage.bin", "out.gpl"},
         "pwtool: garbage.bin: unknown format (not a palette file pwtool knows)\n"},
    };
    const auto before = Listing();
    for (const Case& c : cases) {
        const ToolRun run = Pwtool(c.args);
        EXPECT_EQ(run.status, 1) << c.line;
        // The full text is compared, so this also proves that there is one line and no usage after
        // it.
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(Listing(), before);
}

// A failed run never touches a file already there: not when the input is bad, and not when
// writing fails half-way; no temporary file stays behind.
TEST_F(PwtoolCommands, AFailedRunLeavesAnExistingOutputAsItWas) {
    PutText("out.gif", "an older animation");
    PutText("out.spr", "an older sprite");
    // The sprite has frames 1 to 3, so asking for frame 4 fails because of the input, before the
    // write failures further down are tried.
    EXPECT_EQ(Pwtool({"export", "walk.spr", "out.gif", "--frames", "4"}).status, 1);
    EXPECT_EQ(Pwtool({"import", "garbage.bin", "out.spr"}).status, 1);
    const auto before = Listing();
    // The failures come at the first byte and at two later points, so that both an untouched and a
    // partly written output are covered.
    for (int64_t after : {0, 10, 700}) {
        injectedWriteFailureAfter = after;
        const ToolRun run = Pwtool({"export", "walk.spr", "out.gif"});
        // The setting is global and stays until it is changed. Taking it back right after the run
        // keeps it from breaking the export at the end, which must succeed.
        injectedWriteFailureAfter = -1;
        EXPECT_EQ(run.status, 1) << "failing after " << after << " bytes";
        EXPECT_EQ(run.err.rfind("pwtool: out.gif: cannot write", 0), 0u) << run.err;
    }
    EXPECT_EQ(Listing(), before);
    const std::string older = "an older animation";
    // Listing compares names only, so the bytes have to show that the old content is still there.
    EXPECT_EQ(ReadBytes("out.gif"), std::vector<uint8_t>(older.begin(), older.end()));

    // A run that succeeds replaces it.
    EXPECT_EQ(Pwtool({"export", "walk.spr", "out.gif"}).status, 0);
    // Three images prove that the text was replaced by a real GIF file with a frame for each of
    // the sprite's.
    EXPECT_EQ(Delays("out.gif").size(), 3u);
}

TEST_F(PwtoolCommands, WritesIntoOtherFolders) {
    std::filesystem::create_directories("sub/deeper");
    EXPECT_EQ(Pwtool({"export", "walk.spr", "sub/deeper/walk.png"}).status, 0);
    // The sheet is one row of three cells, 15x4, so cells of 5x4 give the three frames back in
    // their order.
    EXPECT_EQ(Pwtool({"import", "sub/deeper/walk.png", "sub/back.spr", "--frame", "5x4"}).status,
              0);
    EXPECT_EQ(ReadSprite("sub/back.spr").pixels, ReadSprite("walk.spr").pixels);
    for (const std::string& name : Listing()) {
        // Listing goes into sub/deeper as well, so a temporary file left beside the output would
        // be found there.
        EXPECT_EQ(name.find(".pw-save"), std::string::npos) << name;
    }
}

// The delay: --delay, else the speed of PIXWEAVE.INI in the current folder, else 150 ms; in
// hundredths, to the nearest, halves up.
TEST_F(PwtoolCommands, DelayComesFromTheOptionOrTheSettingsFile) {
    struct Case {
        int speed; // in the settings file, or -1 for none
        const char* option;
        int hundredths;
    };
    // Examples of the rounding: 155 ms are 15.5 hundredths and become 16, 154 become 15, 4 become
    // 0 and 5 become 1. The rows with both a speed and an option expect the option to win; with
    // the speed of 150 they would all give 15. The last row, 655350 ms, gives 65535, the largest
    // delay that the 16 bits of a GIF file can hold.
    const Case cases[] = {
        {-1, nullptr, 15}, {155, nullptr, 16}, {154, nullptr, 15}, {0, nullptr, 0},
        {150, "4", 0},     {150, "5", 1},      {150, "155", 16},   {-1, "655350", 65535},
    };
    for (const Case& c : cases) {
        // The file of the row before has to go, or a row with speed -1 would pick up its speed.
        // Removing a file that is not there is no error.
        std::filesystem::remove("PIXWEAVE.INI");
        if (c.speed >= 0) {
            SettingsRecord record;
            record.speed = static_cast<uint16_t>(c.speed);
            ASSERT_TRUE(WriteSettingsFile(record));
        }
        std::vector<std::string> args = {"export", "walk.spr", "out.gif"};
        if (c.option != nullptr) {
            args.insert(args.end(), {"--delay", c.option});
        }
        ASSERT_EQ(Pwtool(args).status, 0);
        // All three frames must have the same delay. An unreadable GIF gives an empty list and
        // fails here too.
        EXPECT_EQ(Delays("out.gif"), std::vector<int>(3, c.hundredths))
            << "speed " << c.speed << ", --delay " << (c.option ? c.option : "none");
    }
}

// --frames N makes a picture of that one frame; A-B a sheet of those frames.
TEST_F(PwtoolCommands, OneFrameOrASheet) {
    // One frame makes a 5x4 picture in spite of --columns 4; no empty cells are added. Importing
    // it without --frame takes the whole picture as one frame, so the size checks below would
    // notice any padding.
    ASSERT_EQ(Pwtool({"export", "walk.spr", "one.png", "--frames", "2", "--columns", "4"}).status,
              0);
    ASSERT_EQ(Pwtool({"import", "one.png", "one.spr"}).status, 0);
    const SpriteImage one = ReadSprite("one.spr");
    const SpriteImage walk = ReadSprite("walk.spr");
    EXPECT_EQ(one.width, 5);
    EXPECT_EQ(one.height, 4);
    // The command line counts frames from 1 and Frame() from 0, so --frames 2 is Frame(1). The
    // pointer to the next frame serves as the end of the range.
    EXPECT_EQ(std::vector<uint8_t>(one.pixels), std::vector<uint8_t>(walk.Frame(1), walk.Frame(2)));

    ASSERT_EQ(Pwtool({"export", "walk.spr", "two.png", "--frames", "2-3", "--columns", "4"}).status,
              0);
    ASSERT_EQ(Pwtool({"import", "two.png", "two.spr", "--frame", "5x4"}).status, 0);
    const SpriteImage two = ReadSprite("two.spr");
    // Without --count every cell of the sheet becomes a frame, the two unused ones included.
    ASSERT_EQ(two.frameCount, 4) << "four cells, two of them empty";
    EXPECT_EQ(std::vector<uint8_t>(two.Frame(0), two.Frame(2)),
              std::vector<uint8_t>(walk.Frame(1), walk.Frame(3)));
    // Two empty cells of 5x4 are 40 pixels, and they come back as index 0.
    EXPECT_EQ(std::vector<uint8_t>(two.Frame(2), two.Frame(4)), std::vector<uint8_t>(40, 0));
}

// Bad input of every kind: pictures cut short, too large or not pictures at all, and palette
// files of every format cut short. Each gives one line naming it, status 1, and no output.
TEST_F(PwtoolCommands, BadInputGivesOneLineAndNoOutput) {
    // The pixels use index 2, the last of the three colours, so the uncut pictures would be valid.
    const std::vector<uint8_t> indices(16 * 8, 2);
    const auto png = IndexedPng(16, 8, indices, {0, 0xFF0000, 0x00FF00});
    const auto gif = BuildGif(16, 8, {0, 0xFF0000, 0x00FF00, 0}, {Part(0, 0, 16, 8, indices)});
    // The number of bytes to keep must not exceed the size, as nothing here checks it.
    const auto cut = [](const std::vector<uint8_t>& bytes, size_t keep) {
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + keep);
    };
    WriteBytes("half.png", cut(png, png.size() / 2));
    // One byte less is enough to test the very end: a PNG loses part of its closing chunk's
    // checksum, a GIF its trailer.
    WriteBytes("nearly.png", cut(png, png.size() - 1));
    WriteBytes("half.gif", cut(gif, gif.size() / 2));
    WriteBytes("nearly.gif", cut(gif, gif.size() - 1));
    // This picture is whole, but without --frame it counts as a single frame, 61 wide, which is
    // too large.
    WriteBytes("wide.png", IndexedPng(61, 8, std::vector<uint8_t>(61 * 8, 1), {0, 1}));
    // The file itself is tiny: a screen of 4100x4100 that holds one image of 1x1. Its row asks for
    // 1x1 cells, so the size of the image has to be the reason for refusing it, not the size of a
    // frame.
    WriteBytes("huge.gif", BuildGif(4100, 4100, {0, 1}, {Part(0, 0, 1, 1, {1})}));
    std::vector<uint8_t> garbage = png;
    // The first 40 bytes stay, which covers the signature (8 bytes) and the header chunk (25). The
    // file is thus still known as a PNG and fails later, as damaged. The filling is cut to a byte:
    // 40 * 31 = 1240 gives 216.
    for (size_t i = 40; i < garbage.size(); ++i) {
        garbage[i] = static_cast<uint8_t>(i * 31);
    }
    WriteBytes("garbage.png", garbage);
    ASSERT_EQ(Pwtool({"palette", "walk.spr", "whole.gpl"}).status, 0);
    ASSERT_EQ(Pwtool({"palette", "walk.spr", "whole.jasc.pal", "--to", "jasc"}).status, 0);
    ASSERT_EQ(Pwtool({"palette", "walk.spr", "whole.pal"}).status, 0);
    ASSERT_EQ(Pwtool({"palette", "walk.spr", "whole.act"}).status, 0);
    for (const char* name : {"whole.gpl", "whole.jasc.pal", "whole.pal", "whole.act"}) {
        const std::vector<uint8_t> bytes = ReadBytes(name);
        // Five bytes less get "cut short" from the formats that can be told by how they begin,
        // while the .act file is no longer recognised at all.
        WriteBytes(std::string("cut-") + name, cut(bytes, bytes.size() - 5));
    }
    // The palette of a sprite file takes bytes 33 to 800, so this cut falls inside it.
    WriteBytes("cut-walk.spr", cut(ReadBytes("walk.spr"), 500));

    struct Case {
        std::vector<std::string> args;
        const char* what;
    };
    const Case cases[] = {
        {{"import", "half.png", "out.spr"}, "damaged PNG file"},
        {{"import", "nearly.png", "out.spr"}, "damaged PNG file"},
        {{"import", "half.gif", "out.spr"}, "damaged GIF file"},
        {{"import", "nearly.gif", "out.spr"}, "damaged GIF file"},
        {{"import", "garbage.png", "out.spr"}, "damaged PNG file"},
        {{"import", "wide.png", "out.spr"}, "frame too large (61x8"},
        {{"import", "huge.gif", "out.spr", "--frame", "1x1"}, "image too large (4100x4100)"},
        {{"import", "walk.spr", "out.spr"}, "unknown format"},
        {{"palette", "cut-whole.gpl", "out.pal"}, "GIMP palette cut short"},
        {{"palette", "cut-whole.jasc.pal", "out.pal"}, "JASC palette cut short"},
        {{"palette", "cut-whole.pal", "out.gpl"}, "palette file cut short"},
        {{"palette", "cut-whole.act", "out.pal"}, "unknown format"},
        {{"palette", "cut-walk.spr", "out.pal"}, "damaged sprite file"},
    };
    const auto before = Listing();
    for (const Case& c : cases) {
        const ToolRun run = Pwtool(c.args);
        EXPECT_EQ(run.status, 1) << c.args[1];
        // The input file is the second argument in every row, and the message has to name it, not
        // the output.
        const std::string start = "pwtool: " + c.args[1] + ": ";
        EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.what), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(Listing(), before);
}

// The import options on the command line: --palette read from any palette format, --crop and
// --frame, --colours, --fit.
TEST_F(PwtoolCommands, ImportOptionsOnTheCommandLine) {
    const SpriteImage walk = ReadSprite("walk.spr");
    ASSERT_EQ(Pwtool({"export", "walk.spr", "sheet.png", "--scale", "2"}).status, 0); // 30x8
    ASSERT_EQ(Pwtool({"palette", "walk.spr", "walk.gpl"}).status, 0);

    // Every frame's colours stand in walk's palette, which has no colour twice: the indices come
    // back, whichever file the palette is read from.
    for (const char* palette : {"walk.spr", "walk.gpl"}) {
        const ToolRun run = Pwtool(
            {"import", "sheet.png", "back.spr", "--frame", "10x8", "--fit", "--palette", palette});
        ASSERT_EQ(run.status, 0) << run.err;
        // A run that succeeds prints nothing on either stream.
        EXPECT_EQ(run.out + run.err, "");
        const SpriteImage back = ReadSprite("back.spr");
        EXPECT_EQ(back.palette, walk.palette) << palette;
        EXPECT_EQ(back.frameCount, 3);
        // --fit would keep 10x8 cells as they are; the scale of 2 stays.
        EXPECT_EQ(back.width, 10);
        for (int n = 0; n < 3; ++n) {
            for (int p = 0; p < 80; ++p) {
                // Each pixel of walk.spr became a block of 2x2, so row and column are halved to
                // find the source. Pixel 37 is row 3, column 7 of the large frame; that is row 1,
                // column 3 of the small one, index 1 * 5 + 3 = 8.
                ASSERT_EQ(back.Frame(n)[p], walk.Frame(n)[(p / 10 / 2) * 5 + p % 10 / 2])
                    << palette << " frame " << n << " pixel " << p;
            }
        }
    }

    // The middle frame alone, its 4 colours (0, 7, 9 and 200) made 2.
    ASSERT_EQ(Pwtool({"import", "sheet.png", "two.spr", "--crop", "10,0,10,8", "--colours", "2",
                      "--dither"})
                  .status,
              0);
    const SpriteImage two = ReadSprite("two.spr");
    EXPECT_EQ(two.width, 10);
    EXPECT_EQ(two.frameCount, 1);
    for (uint8_t index : two.pixels) {
        // The reduced palette is numbered from 0, so with two colours none of the old indices 7, 9
        // and 200 may remain.
        EXPECT_LT(index, 2);
    }
}
