/*
 * Checks the file layer on a real folder: wildcard matching, lookup that ignores case, searches,
 * deletion and the way an output file comes into being. Tests place files in the current folder
 * with WriteText, run one operation, and read the result back with ReadWhole or a listing. Output
 * goes through CreateFile and WriteBlock, then ends in CommitFile, which puts it in place, or
 * AbandonFile, which drops it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/editor_fixture.h"

namespace {

class Files : public InTempFolder {};

// Reads one block of at most 4096 bytes and cuts the buffer to the count ReadBlock returns, so
// longer content would come back shortened. The "<missing>" result keeps a name that can't be
// opened apart from an empty file.
std::string ReadWhole(const std::string& name) {
    InputFile file;
    if (!OpenForReading(name, file)) {
        return "<missing>";
    }
    std::string text(4096, '\0');
    text.resize(ReadBlock(file, text.data(), text.size()));
    CloseFile(file);
    return text;
}

void WriteText(const std::string& name, const std::string& text) {
    WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

TEST(Wildcard, MatchesWholeNamesWhateverTheirCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A star may stand for nothing, so "*.PAL" takes ".pal", while a question mark needs exactly
    // one character, so "A?C.*" refuses "ac.x". "*a*b" against "xxaxxbxb" needs the matcher to
    // back up: stopping at the first b would leave "xb" over.
    const Case cases[] = {
        {"*.SPR", "walk.spr", true}, {"*.SPR", "WALK.SPR", true}, {"*.SPR", "walk.spr.bak", false},
        {"*.SPR", "walkspr", false}, {"*.PAL", ".pal", true},     {"A?C.*", "abc.x", true},
        {"A?C.*", "ac.x", false},    {"*", "anything", true},     {"*.*", "nodot", false},
        {"**.spr", "x.spr", true},   {"*a*b", "xxaxxbxb", true},  {"*.SPR", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
    }
}

TEST_F(Files, FindsNamesWhateverTheirCaseExactMatchFirst) {
    WriteText("Pixweave.ini", "a");
    EXPECT_EQ(FindExistingName("PIXWEAVE.INI"), "Pixweave.ini");
    WriteText("PIXWEAVE.INI", "b");
    EXPECT_EQ(FindExistingName("PIXWEAVE.INI"), "PIXWEAVE.INI");
    // Neither file has this exact spelling, so order decides: 'I' sorts before 'i', which puts
    // "PIXWEAVE.INI" ahead of "Pixweave.ini".
    EXPECT_EQ(ReadWhole("pixweave.ini"), "b") << "two case-insensitive matches: the sorted first";
    EXPECT_EQ(FindExistingName("other.ini"), "");
}

TEST_F(Files, NamesNeverLeadOutOfTheCurrentFolder) {
    std::filesystem::create_directory("sub");
    WriteText("sub/x.pal", "inside");
    // "sub/x.pal" really exists, so its refusal must come from the rule on names and not from a
    // file that isn't there.
    for (const char* name : {"sub/x.pal", "../x.pal", "/etc/passwd", ".", "..", ""}) {
        EXPECT_FALSE(IsPlainFileName(name)) << name;
        InputFile file;
        EXPECT_FALSE(OpenForReading(name, file)) << name;
        OutputFile out;
        EXPECT_FALSE(CreateFile(name, out)) << name;
    }
    EXPECT_EQ(FindExistingName("sub"), "") << "a directory is not an ordinary file";
}

TEST_F(Files, SearchYieldsOrdinaryVisibleFilesInAStableOrder) {
    WriteText("b.spr", "");
    WriteText("A.SPR", "");
    WriteText("c.Spr", "");
    WriteText(".hidden.spr", "");
    WriteText("d.pal", "");
    std::filesystem::create_directory("dir.spr");
    // The files were made in the order b, A, c, so the result shows sorting rather than creation
    // order. The hidden file and the directory both fit the pattern and are still left out.
    EXPECT_EQ(FindFiles("*.SPR"), (std::vector<std::string>{"A.SPR", "b.spr", "c.Spr"}));
    EXPECT_EQ(FindFiles("*.PAL"), (std::vector<std::string>{"d.pal"}));
}

TEST_F(Files, ANewFileAppearsOnlyWhenCommitted) {
    OutputFile out;
    ASSERT_TRUE(CreateFile("NEW.SPR", out));
    ASSERT_TRUE(WriteBlock(out, "abc", 3));
    EXPECT_EQ(FindFiles("*"), std::vector<std::string>{}) << "the temporary file is hidden";
    ASSERT_TRUE(CommitFile(out));
    EXPECT_EQ(ReadWhole("NEW.SPR"), "abc");
    // FindFiles passes over hidden names, so a leftover temporary file would go unnoticed there;
    // the directory iterator counts it too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

TEST_F(Files, ReplacingKeepsTheExistingNameWhateverItsCase) {
    WriteText("walk.spr", "old");
    OutputFile out;
    ASSERT_TRUE(CreateFile("WALK.SPR", out));
    ASSERT_TRUE(WriteBlock(out, "new", 3));
    ASSERT_TRUE(CommitFile(out));
    EXPECT_EQ(FindFiles("*"), std::vector<std::string>{"walk.spr"});
    EXPECT_EQ(ReadWhole("walk.spr"), "new");
}

TEST_F(Files, AFailedWriteLeavesTheOldFileAsItWas) {
    WriteText("keep.pal", "precious");
    OutputFile out;
    ASSERT_TRUE(CreateFile("keep.pal", out));
    injectedWriteFailureAfter = 2;
    EXPECT_FALSE(WriteBlock(out, "xyz", 3));
    // Put back before the commit, so that the refusal below stems from the write that already
    // failed. The setting is also shared with the tests that follow.
    injectedWriteFailureAfter = -1;
    EXPECT_FALSE(CommitFile(out)) << "a file with a failed write is never put in place";
    EXPECT_EQ(ReadWhole("keep.pal"), "precious");
    EXPECT_EQ(FindFiles("*"), std::vector<std::string>{"keep.pal"});
}

TEST_F(Files, AbandoningLeavesNoTrace) {
    WriteText("keep.pal", "precious");
    OutputFile out;
    ASSERT_TRUE(CreateFile("keep.pal", out));
    ASSERT_TRUE(WriteBlock(out, "half", 4));
    AbandonFile(out);
    EXPECT_EQ(ReadWhole("keep.pal"), "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Files, AFolderThatVanishedFailsTheCommit) {
    std::filesystem::create_directory("gone");
    std::filesystem::current_path("gone");
    OutputFile out;
    ASSERT_TRUE(CreateFile("A.SPR", out));
    ASSERT_TRUE(WriteBlock(out, "x", 1));
    std::filesystem::remove_all(folder / "gone");
    EXPECT_FALSE(CommitFile(out));
    // The process still stands in a folder that no longer exists; without this step later relative
    // paths would have nothing to start from.
    std::filesystem::current_path(folder);
}

TEST_F(Files, DeleteFindsTheNameWhateverItsCase) {
    WriteText("temp.spr", "x");
    EXPECT_TRUE(DeleteFile("TEMP.SPR"));
    EXPECT_FALSE(std::filesystem::exists("temp.spr"));
    EXPECT_FALSE(DeleteFile("TEMP.SPR"));
}
