/*
 * Tests the command line of the editor in two steps. TakeEditorOptions turns the arguments into
 * options, sets the global list of intro folders, and gives an exit code when the program should
 * not go on. OpenStartFile then opens the file named in the options, or shows a message that waits
 * for a click. The tests run in a temporary folder, and the file test checks that it stays the
 * current one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/main_loop.h"
#include "editor/pwedit_options.h"
#include "system/intro.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/sprite_bytes.h"

namespace {

class PweditOptions : public InTempFolder {
  protected:
    // introFolders is global and the options change it, so it goes back to the current folder
    // alone before the next test.
    void TearDown() override {
        introFolders = {""};
        InTempFolder::TearDown();
    }
};

// Puts the program name in front, as argument 0 of a real command line, and sends both output
// streams to nowhere. An empty result means that the program goes on; a number is its exit code.
std::optional<int> Take(std::vector<const char*> arguments, EditorOptions& options) {
    arguments.insert(arguments.begin(), "pwedit");
    std::FILE* sink = std::fopen("/dev/null", "w");
    const auto code = TakeEditorOptions(static_cast<int>(arguments.size()), arguments.data(),
                                        options, sink, sink);
    std::fclose(sink);
    return code;
}

bool MessageShown(const char* text) {
    return AllHave(LabelPixels(text, 240, 127), 10).empty();
}

} // namespace

TEST_F(PweditOptions, TheIntroIsLookedForHereFirstThenBesideTheProgramOrNotAtAll) {
    EditorOptions options;
    ASSERT_FALSE(Take({}, options).has_value());
    EXPECT_TRUE(options.intro);
    EXPECT_TRUE(options.startFile.empty());
    // An ASSERT, because the lines below index the list up to 2.
    ASSERT_GE(introFolders.size(), 3u);
    EXPECT_EQ(introFolders[0], "") << "the current folder comes first";
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(introFolders[1], program.parent_path().string());
    // Both sides are normalised, so a path spelled with dots still compares equal to the plain
    // one.
    EXPECT_EQ(std::filesystem::path(introFolders[2]).lexically_normal(),
              (program.parent_path().parent_path() / "share" / "pix-weaver").lexically_normal());

    ASSERT_FALSE(Take({"--no-intro", "WALK.SPR"}, options).has_value());
    EXPECT_FALSE(options.intro);
    EXPECT_EQ(options.startFile, "WALK.SPR");
    EXPECT_TRUE(introFolders.empty());

    // A wrong command line gives code 2, while a request that is simply answered, such as the
    // version, gives 0.
    EXPECT_EQ(Take({"A.SPR", "B.SPR"}, options), 2) << "one file at most";
    EXPECT_EQ(Take({"--intro"}, options), 2);
    EXPECT_EQ(Take({"--version"}, options), 0);
}

// A file named on the command line opens as LOAD opens it, with LOAD's messages; the working
// folder stays the current one.
TEST_F(PweditOptions, TheStartFileOpensAsLoadWouldOpenIt) {
    std::filesystem::create_directories("art");
    WriteBytes("art/WALK.SPR", SpriteImageOf(10, 8, 3, [](int n, int) { return n; }).bytes);
    WriteBytes("RUN.SPR", SpriteImageOf(12, 6, 2, [](int n, int) { return n; }).bytes);
    WriteBytes("NOTES.SPR", {'h', 'e', 'l', 'l', 'o'});
    std::vector<uint8_t> cut = SpriteImageOf(10, 8, 3, [](int n, int) { return n; }).bytes;
    // Four bytes short, the file still begins like a sprite but ends too early, which has to read
    // as BAD FILE and not as NO SPRITE.
    cut.resize(cut.size() - 4);
    WriteBytes("CUT.SPR", cut);

    struct Case {
        std::string name;
        const char* message; // nullptr: the file opens
        int width;
        int frame;
    };
    // A desktop's file manager hands the full path, whatever the folder the editor starts in.
    const std::string fullPath = (folder / "art" / "WALK.SPR").string();
    // A file that opens leaves its last frame current, 3 of 3 or 2 of 2. After a failure the width
    // 60 and frame 1 of a fresh editor must still stand.
    const Case cases[] = {
        {"art/WALK.SPR", nullptr, 10, 3},
        {fullPath, nullptr, 10, 3},
        {(folder / "art" / "walk.spr").string(), "NOT FOUND", 60, 1}, // a path is taken as given
        {"run.spr", nullptr, 12, 2}, // a plain name is found whatever its case
        {"art/MISSING.SPR", "NOT FOUND", 60, 1},
        {"art", "NOT FOUND", 60, 1},
        {"NOTES.SPR", "NO SPRITE", 60, 1},
        {"CUT.SPR", "BAD FILE", 60, 1},
    };
    for (const Case& c : cases) {
        EditorOptions options;
        options.startFile = c.name;
        bool answered = false;
        // The script has polls but no click, so a message can't be answered and OpenStartFile is
        // left by ScriptEnded. Only a file that opens lets the call return and sets answered.
        StartEditor(Script().Polls(20));
        try {
            OpenStartFile(options);
            answered = true;
        } catch (const ScriptEnded&) {
        }
        if (c.message == nullptr) {
            EXPECT_TRUE(answered) << c.name;
            EXPECT_EQ(BoxHas(239, 126, 288, 132, 243), "") << c.name << ": no message";
        } else {
            EXPECT_FALSE(answered) << c.name << ": the message waits for its OK";
            EXPECT_TRUE(MessageShown(c.message)) << c.name;
        }
        EXPECT_EQ(editor.spriteWidth, c.width) << c.name;
        EXPECT_EQ(editor.currentFrame, c.frame) << c.name;
        EXPECT_EQ(std::filesystem::current_path(), folder) << c.name;
    }
}
