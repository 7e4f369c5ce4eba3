#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/main_loop.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "system/intro.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/sprite_bytes.h"
#include "tests/system/system_scenarios.h"

namespace {

// A screen colour the intro never draws, to see where it did draw.
constexpr uint8_t untouched = 77;

class Intro : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        introFolders = {""};
        frameStoreBlockLimit = maxBlocks;
        ASSERT_TRUE(AllocateFrameStore());
        SetDefaultPalette();
        screen.fill(untouched);
    }
    void TearDown() override {
        introFolders = {""};
        frameStoreBlockLimit = maxBlocks;
        AllocateFrameStore();
        InTempFolder::TearDown();
    }
};

// Frame n is filled with the value n, except its top-left pixel, which is 0.
uint8_t FrameNumber(int n, int i) {
    return i == 0 ? 0 : static_cast<uint8_t>(n);
}

SpriteImage NumberedFrames(int width, int height, int frames) {
    return SpriteImageOf(width, height, frames, FrameNumber);
}

void WriteIntro(const std::vector<uint8_t>& bytes, const std::string& name = "LogoAll.INT") {
    WriteBytes(name, bytes);
}

// One pause of the intro: its length, and which frame each of the three animated places shows
// while it lasts (read one pixel in from the place's corner).
struct Pause {
    uint32_t ms;
    int left, right, closing;
    bool operator==(const Pause&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pause& p) {
    return out << "{" << p.ms << " ms, loop " << p.left << "/" << p.right << ", closing "
               << p.closing << "}";
}

Pause PauseNow(uint32_t ms) {
    return {ms, Pixel(21, 101), Pixel(228, 101), Pixel(169, 121)};
}

// Runs the intro under the script and returns its pauses in order.
std::vector<Pause> PlayIntro(const Script& script) {
    std::vector<Pause> pauses;
    StartScript(script);
    SetWaitObserver([&](uint32_t ms) { pauses.push_back(PauseNow(ms)); });
    RunIntro();
    return pauses;
}

// A key after the given virtual milliseconds ends the loop.
Script KeyAfter(uint32_t ms) {
    Script script;
    script.Ms(ms).Key(' ').Polls(20);
    return script;
}

// The pauses of the loop: those before the closing animation, while frame 6 still shows there.
size_t LoopLength(const std::vector<Pause>& pauses) {
    size_t k = 0;
    while (k < pauses.size() && pauses[k].ms == 120 && pauses[k].closing == 6) {
        ++k;
    }
    return k;
}

// What follows the loop: frames 21..27 at 120 ms, 27..34 at 70 ms, then 2 s; shown(n) is what
// frame n shows, lastLoop the frame the loop ended on.
std::vector<Pause> ClosingPauses(int lastLoop, const std::function<int(int)>& shown) {
    std::vector<Pause> pauses;
    for (int n = 21; n <= 27; ++n) {
        pauses.push_back({120, lastLoop, lastLoop, shown(n)});
    }
    for (int n = 27; n <= 34; ++n) {
        pauses.push_back({70, lastLoop, lastLoop, shown(n)});
    }
    pauses.push_back({2000, lastLoop, lastLoop, shown(34)});
    return pauses;
}

// The last pauses are those of the closing: 7 of 120 ms, 8 of 70 ms, then 2 s.
bool EndsWithClosingPauses(const std::vector<Pause>& pauses) {
    std::vector<uint32_t> expected(7, 120);
    expected.insert(expected.end(), 8, 70);
    expected.push_back(2000);
    if (pauses.size() < expected.size()) {
        return false;
    }
    std::vector<uint32_t> tail;
    for (size_t i = pauses.size() - expected.size(); i < pauses.size(); ++i) {
        tail.push_back(pauses[i].ms);
    }
    return tail == expected;
}

} // namespace

TEST_F(Intro, TheStillPicturesStandAtTheirPlacesInTheirOrder) {
    WriteIntro(NumberedFrames(93, 30, 34).bytes);
    ClearScreen(0);
    PlayIntro(KeyAfter(500));
    struct Spot {
        int x, y, frame;
    };
    // Frames drawn later cover earlier ones, colour 0 included; the closing covers frame 6 from
    // column 168 and the right-hand loop copy in rows 120..129.
    const Spot spots[] = {
        {10, 170, 0},  {11, 170, 7},  {102, 199, 7},  {103, 170, 0},  {9, 199, 0},   {80, 10, 0},
        {81, 10, 1},   {129, 39, 1},  {130, 10, 0},   {131, 10, 2},   {184, 39, 2},  {185, 10, 0},
        {186, 10, 3},  {277, 39, 3},  {278, 10, 0},   {110, 60, 0},   {111, 60, 4},  {169, 89, 4},
        {170, 60, 0},  {171, 60, 5},  {262, 89, 5},   {263, 60, 0},   {130, 120, 0}, {131, 120, 6},
        {167, 149, 6}, {168, 120, 0}, {169, 120, 34}, {260, 149, 34}, {261, 149, 0}, {227, 120, 34},
        {79, 10, 0},   {0, 0, 0},     {319, 0, 0},    {130, 150, 0},  {200, 45, 0},
    };
    for (const Spot& s : spots) {
        EXPECT_EQ(Pixel(s.x, s.y), s.frame) << "at (" << s.x << ", " << s.y << ")";
    }
}

TEST_F(Intro, TheLoopRunsNineToTwentyFromNineThenTheClosingRunsInItsOrderAndPauses) {
    WriteIntro(NumberedFrames(93, 30, 34).bytes);
    const std::vector<Pause> pauses = PlayIntro(KeyAfter(2000));
    const size_t loop = LoopLength(pauses);
    ASSERT_GE(loop, 13u) << "the loop runs until the key, past frame 20";
    for (size_t i = 0; i < loop; ++i) {
        const int frame = 9 + static_cast<int>(i % 12);
        EXPECT_EQ(pauses[i], (Pause{120, frame, frame, 6})) << "loop pause " << i;
    }
    const int last = 9 + static_cast<int>((loop - 1) % 12);
    const std::vector<Pause> closing(pauses.begin() + static_cast<long>(loop), pauses.end());
    EXPECT_EQ(closing, ClosingPauses(last, [](int n) { return n; }));
}

TEST_F(Intro, KeysTypedBeforeTheLoopDoNotEndItAndNoKeyOutlivesTheIntro) {
    WriteIntro(NumberedFrames(93, 30, 34).bytes);
    Script script;
    script.Keys("ab").Ms(1000).Key(' ').Polls(20);
    const std::vector<Pause> pauses = PlayIntro(script);
    EXPECT_GE(LoopLength(pauses), 7u) << "the loop ran until the key after a second";
    EXPECT_FALSE(KeyPressed()) << "the key that ended the loop was discarded";
}

TEST_F(Intro, AButtonHeldAtTheStartDoesNotSkipTheLoop) {
    WriteIntro(NumberedFrames(93, 30, 34).bytes);
    Script script;
    script.Press().Ms(600).Release().Ms(500).Press().Polls(5).Release().Polls(20);
    std::vector<uint32_t> loopStarts;
    StartScript(script);
    SetWaitObserver([&](uint32_t) { loopStarts.push_back(Ticks()); });
    RunIntro();
    ASSERT_GE(loopStarts.size(), 16u + 4u);
    EXPECT_GE(loopStarts.front(), 600u) << "the loop waited for the release";
    // 4 or more loop pauses in the 500 ms between release and press, then the 16 of the closing.
    EXPECT_GE(loopStarts.size() - 16, 4u);
}

TEST_F(Intro, MissingFramesShowAsColourZero) {
    WriteIntro(NumberedFrames(93, 30, 10).bytes);
    const std::vector<Pause> pauses = PlayIntro(KeyAfter(2000));
    const size_t loop = LoopLength(pauses);
    ASSERT_GE(loop, 13u);
    for (size_t i = 0; i < loop; ++i) {
        const int frame = 9 + static_cast<int>(i % 12);
        const int shown = frame <= 10 ? frame : 0;
        EXPECT_EQ(pauses[i], (Pause{120, shown, shown, 6})) << "loop pause " << i;
    }
    const int last = 9 + static_cast<int>((loop - 1) % 12);
    const std::vector<Pause> closing(pauses.begin() + static_cast<long>(loop), pauses.end());
    EXPECT_EQ(closing, ClosingPauses(last <= 10 ? last : 0, [](int) { return 0; }));
    EXPECT_EQ(Pixel(200, 140), 0) << "the last closing frame is a rectangle of colour 0";
}

TEST_F(Intro, AFileWithMoreFramesThanTheStoreHoldsLoadsOnlyThoseThatFit) {
    frameStoreBlockLimit = 1;
    ASSERT_TRUE(AllocateFrameStore());
    // 93 x 30 frames: 64000 div 2790 = 22 fit into one block.
    WriteIntro(NumberedFrames(93, 30, 40).bytes);
    const std::vector<Pause> pauses = PlayIntro(KeyAfter(300));
    EXPECT_EQ(editor.maxFrames, 22);
    const size_t loop = LoopLength(pauses);
    ASSERT_GE(loop, 1u);
    const int last = 9 + static_cast<int>((loop - 1) % 12);
    const std::vector<Pause> closing(pauses.begin() + static_cast<long>(loop), pauses.end());
    EXPECT_EQ(closing, ClosingPauses(last, [](int n) { return n <= 22 ? n : 0; }));
}

TEST_F(Intro, DamagedFilesNeverEndTheProgramAndShowOnlyWhatWasReadWhole) {
    struct Case {
        const char* what;
        std::function<void(SpriteImage&)> damage;
        bool plays;
        int framesRead;
    };
    const auto cutAt = [](size_t size) {
        return [size](SpriteImage& image) { image.bytes.resize(size); };
    };
    const auto setByte = [](size_t at, uint8_t value) {
        return [at, value](SpriteImage& image) { image.bytes[at] = value; };
    };
    const auto recordLength = [](int frame, int length) {
        return [frame, length](SpriteImage& image) {
            const size_t at = image.recordAt[static_cast<size_t>(frame - 1)];
            image.bytes[at] = static_cast<uint8_t>(length >> 8);
            image.bytes[at + 1] = static_cast<uint8_t>(length);
        };
    };
    const Case cases[] = {
        {"cut inside the head", cutAt(20), false, 0},
        {"cut inside the palette", cutAt(500), false, 0},
        {"no palette flag", setByte(32, 0), false, 0},
        {"width 0", setByte(13, 0), false, 0},
        {"width 94", setByte(13, 94), false, 0},
        {"height 0", setByte(15, 0), false, 0},
        {"height 201", setByte(15, 201), false, 0},
        {"no records after the palette", cutAt(803), true, 0},
        {"cut inside record 12",
         [](SpriteImage& image) { image.bytes.resize(image.recordAt[11] + 10); }, true, 11},
        {"cut inside the length of record 12",
         [](SpriteImage& image) { image.bytes.resize(image.recordAt[11] + 1); }, true, 11},
        {"record 5 shorter than its length bytes", recordLength(5, 1), true, 4},
        {"record 5 longer than the record buffer", recordLength(5, 4003), true, 4},
        {"record 5 filling the record buffer exactly",
         [](SpriteImage& image) {
             // 2000 pairs of one pixel each: 4000 pair bytes, the most a record may hold.
             std::vector<uint8_t> record = {4002 >> 8, 4002 & 0xFF};
             for (int i = 0; i < 2000; ++i) {
                 record.insert(record.end(), {5, 1});
             }
             const auto first = image.bytes.begin() + static_cast<long>(image.recordAt[4]);
             const auto last = image.bytes.begin() + static_cast<long>(image.recordAt[5]);
             image.bytes.insert(image.bytes.erase(first, last), record.begin(), record.end());
         },
         true, 34},
        {"record 5 runs past its frame",
         [](SpriteImage& image) { image.bytes[image.recordAt[5] - 1] = 255; }, true, 4},
        {"no magic: the name is enough",
         [](SpriteImage& image) { std::memcpy(image.bytes.data(), "NOT A SPRITE", 12); }, true, 34},
        {"an odd last byte in record 5 is ignored",
         [](SpriteImage& image) {
             const size_t at = image.recordAt[4];
             const int length = image.bytes[at] << 8 | image.bytes[at + 1];
             image.bytes.insert(image.bytes.begin() + static_cast<long>(image.recordAt[5]), 99);
             image.bytes[at] = static_cast<uint8_t>((length + 1) >> 8);
             image.bytes[at + 1] = static_cast<uint8_t>(length + 1);
         },
         true, 34},
    };
    for (const Case& c : cases) {
        SpriteImage image = NumberedFrames(93, 30, 34);
        c.damage(image);
        WriteIntro(image.bytes);
        SetDefaultPalette();
        const auto palette = shadowPalette;
        screen.fill(untouched);
        editor.spriteWidth = editor.spriteHeight = 60;
        std::vector<Pause> pauses;
        EXPECT_NO_THROW(pauses = PlayIntro(KeyAfter(300))) << c.what;
        if (!c.plays) {
            EXPECT_TRUE(pauses.empty()) << c.what;
            EXPECT_EQ(std::count(screen.begin(), screen.end(), untouched), screenSize) << c.what;
            EXPECT_TRUE(shadowPalette == palette) << c.what << ": the palette is untouched";
            EXPECT_EQ(editor.spriteWidth, 60) << c.what;
            continue;
        }
        EXPECT_GT(pauses.size(), 16u) << c.what << ": the loop ran";
        EXPECT_TRUE(EndsWithClosingPauses(pauses)) << c.what;
        for (uint16_t n = 1; n <= 34; ++n) {
            EXPECT_EQ(StoredPixel(n, 1, 0), n <= c.framesRead ? n : 0) << c.what << ", frame " << n;
        }
    }
}

TEST_F(Intro, FramesReachingPastTheScreenAreCut) {
    // Frames 60 high: frame 7 at row 170 would end at row 229.
    WriteIntro(NumberedFrames(93, 60, 34).bytes);
    ClearScreen(0);
    const std::vector<Pause> pauses = PlayIntro(KeyAfter(300));
    EXPECT_TRUE(EndsWithClosingPauses(pauses));
    EXPECT_EQ(Pixel(11, 199), 7) << "frame 7 shows down to the bottom row";
    EXPECT_EQ(Pixel(102, 199), 7);
    EXPECT_EQ(Pixel(200, 179), 34) << "the closing frame's last row";
    EXPECT_EQ(Pixel(200, 180), 0);
    EXPECT_EQ(Pixel(319, 159), Pixel(112, 159)) << "the right-hand loop copy ends at the edge";

    // The tallest frames there may be: as high as the screen.
    WriteIntro(NumberedFrames(93, 200, 34).bytes);
    ClearScreen(0);
    EXPECT_TRUE(EndsWithClosingPauses(PlayIntro(KeyAfter(300))));
    EXPECT_EQ(Pixel(11, 199), 7);
}

TEST_F(Intro, DrawIntroFrameLeavesOutWhatFallsOffTheScreen) {
    // A 10 x 10 frame whose pixel (column c, row r) is 10 r + c + 100.
    WriteIntro(
        SpriteImageOf(10, 10, 2, [](int, int i) { return static_cast<uint8_t>(i + 100); }).bytes);
    ASSERT_TRUE(LoadIntroFile());
    DrawIntroFrame(1, -5, -3);
    EXPECT_EQ(Pixel(0, 0), 135);
    EXPECT_EQ(Pixel(4, 6), 199);
    EXPECT_EQ(Pixel(5, 0), untouched);
    EXPECT_EQ(Pixel(0, 7), untouched);
    DrawIntroFrame(2, 315, 195);
    EXPECT_EQ(Pixel(315, 195), 100);
    EXPECT_EQ(Pixel(319, 199), 144);
    DrawIntroFrame(1, 400, 50);
    DrawIntroFrame(1, 50, -20);
    EXPECT_EQ(std::count(screen.begin(), screen.end(), untouched), screenSize - 35 - 25);
    // Frame 1000 is past the store's 999 frames: it shows as colour 0, whatever lies in the
    // store where its slot would be.
    std::memset(editor.frameBlocks[1], 55, blockSize);
    DrawIntroFrame(1000, 100, 100);
    EXPECT_EQ(Pixel(100, 100), 0);
    EXPECT_EQ(Pixel(109, 109), 0);
}

TEST_F(Intro, TheFileIsLookedForInTheFoldersInTheirOrder) {
    struct Case {
        std::vector<std::string> present; // folders holding a file; its width tells which one
        int width;                        // of the file read, 0 for none
    };
    const Case cases[] = {
        {{"", "a", "b"}, 10},
        {{"a", "b"}, 20},
        {{"b"}, 30},
        {{}, 0},
    };
    const auto widthOf = [](const std::string& folder) {
        return folder.empty() ? 10 : folder == "a" ? 20 : 30;
    };
    introFolders = {"", "a", (folder / "b").string()};
    for (const Case& c : cases) {
        std::filesystem::remove_all("a");
        std::filesystem::remove_all("b");
        std::filesystem::remove("logoall.int");
        std::filesystem::create_directories("a");
        std::filesystem::create_directories("b");
        for (const std::string& where : c.present) {
            // In the current folder the name is found whatever its case.
            const std::string name = where.empty() ? "logoall.int" : where + "/LogoAll.INT";
            WriteIntro(NumberedFrames(widthOf(where), 5, 1).bytes, name);
        }
        editor.spriteWidth = 60;
        EXPECT_EQ(LoadIntroFile(), c.width != 0) << c.width;
        EXPECT_EQ(editor.spriteWidth, c.width != 0 ? c.width : 60);
    }
    introFolders.clear();
    EXPECT_FALSE(LoadIntroFile()) << "no folders, no intro";
}

TEST_F(Intro, StartUpPlaysTheIntroOnTheClearedScreenAndKeepsNothingOfIt) {
    // The editor as it starts without an intro.
    StartEditor(Script().Polls(5));
    const auto plainScreen = screen;
    const auto plainPalette = shadowPalette;
    const EditorState plain = editor;

    WriteIntro(NumberedFrames(93, 30, 34).bytes);
    screen.fill(untouched);
    std::vector<int> cornerAtPauses;
    bool graphicsDuringIntro = false;
    StartScript(KeyAfter(300));
    SetWaitObserver([&](uint32_t) {
        cornerAtPauses.push_back(Pixel(0, 0));
        graphicsDuringIntro = ScriptGraphicsOn();
    });
    StartUp();
    ASSERT_FALSE(cornerAtPauses.empty()) << "the intro played";
    EXPECT_EQ(cornerAtPauses.front(), 0) << "on a screen cleared to colour 0";
    EXPECT_TRUE(graphicsDuringIntro);

    EXPECT_TRUE(screen == plainScreen) << "the editor screen covers the intro";
    EXPECT_TRUE(shadowPalette == plainPalette) << "the editor's palette replaces the intro's";
    EXPECT_EQ(editor.spriteWidth, plain.spriteWidth);
    EXPECT_EQ(editor.spriteHeight, plain.spriteHeight);
    EXPECT_EQ(editor.frameSize, plain.frameSize);
    EXPECT_EQ(editor.maxFrames, plain.maxFrames);
    EXPECT_EQ(editor.currentFrame, 1);
    for (int b = 0; b < editor.blockCount; ++b) {
        EXPECT_EQ(std::count(editor.frameBlocks[b], editor.frameBlocks[b] + blockSize, 0),
                  blockSize)
            << "block " << b << " is cleared";
    }
}

TEST_F(Intro, AClickAndKeysMadeWhileTheIntroClosesDoNotReachTheEditor) {
    WriteIntro(NumberedFrames(93, 30, 34).bytes);
    // The space ends the loop; the C and the press come while the closing plays, and the button
    // is let go only well after the intro's last pause.
    Script script;
    script.Ms(300).Key(' ').Ms(10).Key('C').Press().Ms(5000).Release().Polls(5);
    StartScript(script);
    StartUp();
    EXPECT_GE(Ticks(), 8000u) << "start-up waited for the button to come up";
    EXPECT_EQ(MouseButtons(), 0);
    EXPECT_FALSE(KeyPressed());
}

TEST_F(Intro, WithoutAFileStartUpGoesOnAtOnce) {
    std::vector<uint32_t> pauses;
    StartScript(Script().Polls(5));
    SetWaitObserver([&](uint32_t ms) { pauses.push_back(ms); });
    StartUp();
    EXPECT_TRUE(pauses.empty());
}
