/*
 * Drives the editor's disk menu with scripted clicks and keys, and checks saving, loading and
 * merging of sprite files. A test writes its files first, builds a Script and passes it to
 * RunEditor together with a function that prepares the frames; afterwards it looks at the global
 * editor state, the screen and the folder. Tests of refused or cancelled actions take a Snapshot
 * inside that function and compare it with one taken after the run. The limits that tests change
 * are global and are put back in TearDown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "files/sprite_file.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "tests/files/disk_scripts.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/sprite_bytes.h"

namespace {

class DiskMenu : public InTempFolder {
  protected:
    void TearDown() override {
        // Put back here and not in the tests, so that a failed ASSERT, which leaves a test early,
        // cannot carry a small store or a write failure into the next one.
        frameStoreBlockLimit = maxBlocks;
        injectedWriteFailureAfter = -1;
        InTempFolder::TearDown();
    }
};

// A sprite file built byte by byte: frame n (from 1) has pixel i = pixel(n, i); palette entry 7
// is (1, 2, 3).
std::vector<uint8_t> SpriteBytes(int width, int height, int frames,
                                 const std::function<uint8_t(int, int)>& pixel) {
    std::vector<uint8_t> bytes = SpriteImageOf(width, height, frames, pixel).bytes;
    // The palette starts at byte 33 with three bytes an entry, so entry 7 is at 33 + 7 * 3. Its
    // colour lets a test see whether the file's palette was taken over.
    bytes[33 + 21] = 1;
    bytes[33 + 22] = 2;
    bytes[33 + 23] = 3;
    return bytes;
}

// Reads the frame store, not the screen, so an edit shows up here only once it has been stored.
// Frames count from 1, pixels from 0 row by row.
uint8_t FramePixel(uint16_t frame, int index) {
    return StoredFrameSlot(frame)[index];
}

void FillStoredFrame(uint16_t frame, uint8_t value) {
    // LocateFrame works on the current frame, so this has to be set first. It stays set
    // afterwards: a caller that needs another current frame must set it after the last fill.
    editor.currentFrame = frame;
    LocateFrame();
    std::memset(LocatedSlot(), value, editor.frameSize);
}

// Everything a rejected file must leave as it was.
struct EditorSnapshot {
    int width, height, maxFrames;
    std::array<PaletteEntry, 256> palette;
    std::vector<uint8_t> store;
    // The comparison covers every member, so a field added here is checked by all the tests that
    // use a snapshot.
    bool operator==(const EditorSnapshot&) const = default;
};

EditorSnapshot Snapshot() {
    EditorSnapshot s{editor.spriteWidth, editor.spriteHeight, editor.maxFrames, shadowPalette, {}};
    for (int b = 0; b < editor.blockCount; ++b) {
        // The blocks are copied whole, not just the frames in use, so a stray write anywhere in
        // the store makes two snapshots differ. The current frame is not recorded.
        s.store.insert(s.store.end(), editor.frameBlocks[b], editor.frameBlocks[b] + blockSize);
    }
    return s;
}

// OK of the message line.
constexpr int messageOkX = 296, messageOkY = 129;

// AllHave gives an empty text when every pixel of the label has the value 10, so true means that
// the message can be read at its place on the screen.
bool MessageShown(const char* text) {
    return AllHave(LabelPixels(text, 240, 127), 10).empty();
}

} // namespace

TEST_F(DiskMenu, SaveWritesTheRangeBetweenThePromptsAndLeavesTheEndFrameCurrent) {
    Script script;
    Disk(script, saveX, saveY).Polls(4).Keys("AB1\r").Keys("5\r").Keys("3\r").Polls(60);
    RunEditor(script, [] {
        for (uint16_t f = 1; f <= 6; ++f) {
            FillStoredFrame(f, static_cast<uint8_t>(10 * f));
        }
        // Filling has left frame 6 current; the editor is to start from frame 1.
        editor.currentFrame = 1;
    });
    const std::vector<uint8_t> bytes = ReadBytes("AB1.SPR");
    ASSERT_GT(bytes.size(), 803u);
    // The prompts were answered with 5 and then 3, so the range runs backwards. The file still
    // holds three frames in rising order, while the frame named last, 3, becomes the current one.
    EXPECT_EQ(bytes[17], 3) << "frames 3, 4 and 5";
    EXPECT_EQ(bytes[803 + 2], 30) << "the first record is frame 3's";
    EXPECT_EQ(editor.currentFrame, 3);
    EXPECT_EQ(Pixel(240, 40), 30) << "the preview shows frame 3";
}

TEST_F(DiskMenu, SavedFramesLoadBackExactly) {
    Script script;
    Disk(script, saveX, saveY).Polls(4).Keys("ROUND\r").Keys("1\r").Keys("4\r").Polls(60);
    RunEditor(script, [] {
        for (uint16_t f = 1; f <= 4; ++f) {
            editor.currentFrame = f;
            LocateFrame();
            for (int i = 0; i < editor.frameSize; ++i) {
                // The pattern differs from frame to frame: pixel 1234 of frame 2 is 2468 / 7 =
                // 352, which leaves 96 after taking off 256.
                LocatedSlot()[i] = static_cast<uint8_t>((i * f / 7) % 256);
            }
        }
        ShowFrame(1);
        SetPaletteEntry(100, 5, 6, 7);
    });
    const EditorSnapshot saved = Snapshot();
    ASSERT_EQ(FindFiles("*"), std::vector<std::string>{"ROUND.SPR"});
    Script load;
    Disk(load, loadX, loadY).Click(selectorOkX, selectorOkY).Polls(10);
    RunEditor(load);
    EXPECT_EQ(GetPaletteEntry(100), (PaletteEntry{5, 6, 7}));
    for (uint16_t f = 1; f <= 4; ++f) {
        // At a width of 60 these are the first two pixels, the end of row 0, the start of row 1,
        // one in the middle and the very last.
        for (int i : {0, 1, 59, 60, 1234, 3599}) {
            EXPECT_EQ(FramePixel(f, i), static_cast<uint8_t>((i * f / 7) % 256)) << f << ":" << i;
        }
    }
    EXPECT_EQ(saved.maxFrames, editor.maxFrames);
}

TEST_F(DiskMenu, LoadTakesTheSizePaletteAndFramesOfTheFile) {
    WriteBytes("WIDE.SPR", SpriteBytes(30, 20, 5, [](int n, int i) { return n * 3 + i % 2; }));
    Script script;
    Disk(script, loadX, loadY).Click(selectorOkX, selectorOkY).Polls(10);
    RunEditor(script);
    EXPECT_EQ(editor.spriteWidth, 30);
    EXPECT_EQ(editor.spriteHeight, 20);
    EXPECT_EQ(editor.frameSize, 600);
    // Smaller frames leave room for more of them: 106 frames of 600 bytes to a block, 954 in all.
    EXPECT_EQ(editor.maxFrames, 9 * 106);
    EXPECT_EQ(editor.currentFrame, 5) << "the last frame of the file";
    // Frame 5 has 5 * 3 = 15 at even and 16 at odd pixels, and the preview starts at (240, 40).
    EXPECT_EQ(Pixel(240, 40), 15);
    EXPECT_EQ(Pixel(241, 40), 16);
    // The new width ends at column 240 + 29, so 270 is the first one outside it.
    EXPECT_EQ(Pixel(270, 40), 243) << "outside the new size";
    EXPECT_EQ(Pixel(6, 6), 15) << "the grid shows the frame";
    EXPECT_EQ(Pixel(100, 100), 243) << "the grid area beyond 30x20";
    EXPECT_EQ(GetPaletteEntry(7), (PaletteEntry{1, 2, 3}));
    EXPECT_EQ(FramePixel(2, 1), 7);
    EXPECT_EQ(FramePixel(6, 0), 0) << "frames beyond the file are blank";
}

TEST_F(DiskMenu, LoadReadsOnlyTheFramesThatFit) {
    // One block has room for 17 frames of 60x60, so the last three of the file's 20 cannot be
    // read.
    frameStoreBlockLimit = 1;
    WriteBytes("LONG.SPR", SpriteBytes(60, 60, 20, [](int n, int) { return n; }));
    Script script;
    Disk(script, loadX, loadY).Click(selectorOkX, selectorOkY).Polls(10);
    RunEditor(script);
    EXPECT_EQ(editor.maxFrames, 17);
    EXPECT_EQ(editor.currentFrame, 17);
    EXPECT_EQ(FramePixel(17, 0), 17);
}

TEST_F(DiskMenu, LoadOfAFileWithoutFramesLeavesABlankFrameOneOfItsSize) {
    WriteBytes("NONE.SPR", SpriteBytes(10, 12, 0, [](int, int) { return 0; }));
    Script script;
    Disk(script, loadX, loadY).Click(selectorOkX, selectorOkY).Polls(10);
    // The 9s are there to be cleared; without them a blank frame 1 would prove nothing.
    RunEditor(script, [] { FillStoredFrame(1, 9); });
    EXPECT_EQ(editor.spriteWidth, 10);
    EXPECT_EQ(editor.spriteHeight, 12);
    EXPECT_EQ(editor.currentFrame, 1);
    EXPECT_EQ(FramePixel(1, 0), 0);
    EXPECT_EQ(Pixel(240, 40), 0);
}

TEST_F(DiskMenu, MergeFillsTheFramesFromTheStartFrame) {
    // The editor has to start with the size of the file, since a merge of another size is refused.
    WriteSettingsForSize(16, 16);
    WriteBytes("TEN.SPR", SpriteBytes(16, 16, 10, [](int n, int) { return 100 + n; }));
    Script script;
    // The number has three digits and is typed without Enter; the merge is expected to go on all
    // the same.
    Disk(script, mergeX, mergeY).Click(selectorOkX, selectorOkY).Keys("995").Polls(20);
    RunEditor(script, [] {
        // These two frames are witnesses: 994 lies just before the start, and 2 far away from it.
        FillStoredFrame(994, 1);
        FillStoredFrame(2, 2);
        editor.currentFrame = 1;
    });
    EXPECT_EQ(editor.maxFrames, 999);
    for (uint16_t f = 995; f <= 999; ++f) {
        // Frame 995 gets the file's first frame, 100 + 995 - 994 = 101, and 999 gets the fifth,
        // 105. The other five would go past 999 and are dropped.
        EXPECT_EQ(FramePixel(f, 5), 100 + f - 994) << "frame " << f;
    }
    EXPECT_EQ(FramePixel(994, 5), 1) << "before the start";
    EXPECT_EQ(FramePixel(2, 5), 2) << "other frames keep their content";
    EXPECT_EQ(editor.currentFrame, 999);
    EXPECT_EQ(GetPaletteEntry(7), (PaletteEntry{1, 2, 3}));
}

TEST_F(DiskMenu, MergeKeepsTheEditsOfTheFrameItDoesNotWriteOver) {
    WriteSettingsForSize(16, 16);
    WriteBytes("TWO.SPR", SpriteBytes(16, 16, 2, [](int n, int) { return 100 + n; }));
    Script script;
    Disk(script, mergeX, mergeY).Click(selectorOkX, selectorOkY).Keys("7\r").Polls(20);
    // This draws on the preview only. Column 241 - 240 = 1 and row 41 - 40 = 1 make pixel 1 * 16 +
    // 1 = 17, which the merge has to store before it moves on to other frames.
    RunEditor(script, [] { PutPixel(241, 41, 55); });
    EXPECT_EQ(FramePixel(1, 17), 55) << "the unstored pixel of frame 1";
    EXPECT_EQ(FramePixel(7, 0), 101);
    EXPECT_EQ(editor.currentFrame, 8);
}

TEST_F(DiskMenu, MergeOfAnotherSizeChangesNothing) {
    WriteBytes("SMALL.SPR", SpriteBytes(20, 20, 3, [](int n, int) { return n; }));
    Script script;
    Disk(script, mergeX, mergeY).Click(selectorOkX, selectorOkY).Polls(10);
    EditorSnapshot before{};
    RunEditor(script, [&] {
        FillStoredFrame(1, 4);
        editor.currentFrame = 1;
        // Taken inside the function, when the editor has started and its store is filled, but
        // before the script acts.
        before = Snapshot();
    });
    EXPECT_TRUE(MessageShown("NO MATCH"));
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(DiskMenu, AFileThatIsNoSpriteIsRefusedByLoadAndIgnoredByMerge) {
    WriteBytes("NOTES.SPR", {'h', 'e', 'l', 'l', 'o', '\n'});
    Script load;
    Disk(load, loadX, loadY).Click(selectorOkX, selectorOkY).Polls(10);
    EditorSnapshot before{};
    RunEditor(load, [&] { before = Snapshot(); });
    EXPECT_TRUE(MessageShown("NO SPRITE"));
    EXPECT_TRUE(Snapshot() == before);

    Script merge;
    Disk(merge, mergeX, mergeY).Click(selectorOkX, selectorOkY).Polls(10);
    // The second run gets a snapshot of its own, so that the merge is measured against its own
    // start.
    RunEditor(merge, [&] { before = Snapshot(); });
    EXPECT_FALSE(MessageShown("NO SPRITE"));
    EXPECT_EQ(BoxHas(239, 126, 288, 132, 243), "") << "nothing is shown";
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(DiskMenu, ADamagedFileIsRefusedWhole) {
    std::vector<uint8_t> bytes = SpriteBytes(30, 20, 5, [](int n, int i) { return n + i % 3; });
    // The cut falls in the record of the last frame. The four before it are whole, and still none
    // of them may be taken over.
    bytes.resize(bytes.size() - 3);
    WriteBytes("CUT.SPR", bytes);
    for (int x : {loadX, mergeX}) {
        Script script;
        Disk(script, x, x == loadX ? loadY : mergeY).Click(selectorOkX, selectorOkY).Polls(10);
        EditorSnapshot before{};
        if (x == mergeX) {
            // Without the matching size the merge would stop with NO MATCH and never get as far as
            // the damage.
            WriteSettingsForSize(30, 20);
        }
        RunEditor(script, [&] { before = Snapshot(); });
        EXPECT_TRUE(MessageShown("BAD FILE")) << (x == loadX ? "LOAD" : "MERGE");
        EXPECT_TRUE(Snapshot() == before) << (x == loadX ? "LOAD" : "MERGE");
    }
}

TEST_F(DiskMenu, CancellingChangesNothing) {
    WriteBytes("WIDE.SPR", SpriteBytes(30, 20, 5, [](int n, int) { return n; }));
    Script load;
    Disk(load, loadX, loadY).Click(100, 145).Polls(10); // CHANCEL
    EditorSnapshot before{};
    RunEditor(load, [&] { before = Snapshot(); });
    EXPECT_TRUE(Snapshot() == before);

    Script save;
    // Enter on an empty name ends the save.
    Disk(save, saveX, saveY).Polls(4).Key('\r').Polls(10);
    RunEditor(save);
    EXPECT_EQ(FindFiles("*"), std::vector<std::string>{"WIDE.SPR"}) << "no file was written";
}

TEST_F(DiskMenu, AFailedSaveKeepsTheOldFileAndTheFrames) {
    const std::vector<uint8_t> old = SpriteBytes(60, 60, 2, [](int n, int) { return n; });
    WriteBytes("KEEP.SPR", old);
    // The name typed in another case still means the same file.
    Script script;
    Disk(script, saveX, saveY).Polls(4).Keys("keep\r").Keys("1\r").Keys("2\r").Polls(60);
    EditorSnapshot before{};
    RunEditor(script, [&] {
        FillStoredFrame(1, 77);
        FillStoredFrame(2, 78);
        ShowFrame(1);
        before = Snapshot();
        // Set as the last step, so that just the save meets the failure. The limit lies beyond
        // byte 803, where the frame records start, so part of the new file has been written when
        // it strikes.
        injectedWriteFailureAfter = 850; // within the second frame's record
    });
    EXPECT_TRUE(MessageShown("SAVE FAILED"));
    EXPECT_EQ(ReadBytes("KEEP.SPR"), old);
    EXPECT_EQ(FindFiles("*"), std::vector<std::string>{"KEEP.SPR"});
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(DiskMenu, ASaveIntoAFolderThatVanishedSaysSo) {
    std::filesystem::create_directory("gone");
    std::filesystem::current_path("gone");
    Script script;
    Disk(script, saveX, saveY).Polls(4).Keys("X\r").Keys("1\r").Keys("1\r").Polls(60);
    EditorSnapshot before{};
    RunEditor(script, [&] {
        FillStoredFrame(1, 77);
        ShowFrame(1);
        before = Snapshot();
        // The folder goes only after the editor has started in it, and is named by its full path
        // because it is the current one.
        std::filesystem::remove_all(folder / "gone");
    });
    // Back to a folder that exists, before anything else uses a relative path.
    std::filesystem::current_path(folder);
    EXPECT_TRUE(MessageShown("SAVE FAILED"));
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(DiskMenu, TheClickThatClosesTheSelectorDrawsNothing) {
    WriteBytes("WIDE.SPR", SpriteBytes(60, 60, 1, [](int, int) { return 0; }));
    Script script;
    Disk(script, loadX, loadY).Click(selectorOkX, selectorOkY, 60).Polls(10);
    // The frame is all 0, so a dot drawn by mistake would stand out as 12.
    RunEditor(script, [] { editor.currentColor = 12; });
    // Row 26, column 31 of the grid lies under the button. The store and the preview are both
    // checked, since a dot might reach just one of them.
    EXPECT_EQ(FramePixel(1, 26 * 60 + 31), 0);
    EXPECT_EQ(Pixel(240 + 31, 40 + 26), 0) << "no pen dot under the selector's OK";
}
