/*
 * Tests the run-length coding of frames and the sprite file layout byte by byte, in both
 * directions. The plain tests call the encoder and decoder on buffers alone. The fixture tests go
 * through the global editor state: the geometry is set first, then frames are filled, then a range
 * is saved and the bytes read back are compared. The reading tests write hand-made or patched
 * files, read the header, and pass it to the body reader on the same open file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "files/sprite_file.h"
#include "files/sprite_save.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/scripted_backend.h"
#include "tests/support/editor_fixture.h"

namespace {

using Pairs = std::vector<RunPair>;

Pairs Runs(const std::vector<uint8_t>& pixels) {
    return EncodeFrameRuns(pixels.data(), pixels.size());
}

std::vector<uint8_t> Repeat(uint8_t value, size_t count) {
    return std::vector<uint8_t>(count, value);
}

std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SpriteFileWriting : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        StartScript(Script());
        ASSERT_TRUE(AllocateFrameStore());
        ClearFrameStore();
        SetDefaultPalette();
    }

    void UseGeometry(int width, int height) {
        editor.spriteWidth = static_cast<uint8_t>(width);
        editor.spriteHeight = static_cast<uint8_t>(height);
        editor.frameSize = static_cast<uint16_t>(width * height);
        editor.maxFrames = StoreCapacity();
    }

    // LocateFrame gets the frame number through the current frame, so the filled frame stays
    // current afterwards. The copy takes its length from the pixels, not the geometry: pass
    // exactly width times height of them.
    void FillFrame(uint16_t frame, const std::vector<uint8_t>& pixels) {
        editor.currentFrame = frame;
        LocateFrame();
        std::memcpy(LocatedSlot(), pixels.data(), pixels.size());
    }

    // Both ends of the range are saved. The checks are EXPECT because gtest's ASSERT returns
    // without a value and so compiles only in void functions.
    std::vector<uint8_t> Save(const char* name, uint16_t first, uint16_t last) {
        OutputFile file;
        EXPECT_TRUE(CreateFile(name, file));
        EXPECT_TRUE(WriteSpriteFile(file, first, last));
        EXPECT_TRUE(CommitFile(file));
        return ReadBytes(name);
    }
};

} // namespace

TEST(FrameRuns, FollowTheCountingRule) {
    struct Case {
        const char* what;
        std::vector<uint8_t> pixels;
        Pairs pairs;
    };
    // A pair counts at most 255 pixels, and a full pair is followed by another of the same value
    // even when nothing is left: 300 gives 255 + 45, 255 gives 255 + 0, 510 gives 255 + 255 + 0. A
    // run of 254 gets no empty pair. Rows play no part, as the encoder sees a flat array.
    const Case cases[] = {
        {"300 of 5", Repeat(5, 300), {{5, 255}, {5, 45}}},
        {"255 of 5 then 7", Join(Repeat(5, 255), {7}), {{5, 255}, {5, 0}, {7, 1}}},
        {"exactly 255", Repeat(5, 255), {{5, 255}, {5, 0}}},
        {"510", Repeat(9, 510), {{9, 255}, {9, 255}, {9, 0}}},
        {"one pixel", {3}, {{3, 1}}},
        {"254 then another", Join(Repeat(1, 254), {2, 2}), {{1, 254}, {2, 2}}},
        {"runs go on across rows", Join(Repeat(0, 61), Repeat(4, 3)), {{0, 61}, {4, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Runs(c.pixels), c.pairs) << c.what;
    }
    EXPECT_EQ(2 + 2 * Runs(Repeat(5, 255)).size(), 6u) << "record length of exactly 255";
    EXPECT_EQ(2 + 2 * Runs({3}).size(), 4u) << "record length of one pixel";
}

TEST(FrameRuns, AFrameWhereEveryPixelDiffersGivesTheLongestRecord) {
    std::vector<uint8_t> pixels(3600);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Even positions hold 0 to 250 and odd ones 253 to 255, so no two neighbours match and
        // each pixel needs its own pair: 2 length bytes + 2 * 3600 = 7202.
        pixels[i] = static_cast<uint8_t>(i % 2 == 0 ? i % 251 : 255 - i % 3);
    }
    EXPECT_EQ(2 + 2 * Runs(pixels).size(), 7202u);
}

TEST(FrameRuns, DecodingWritesTheRunsAndSkipsEmptyPairs) {
    // The runs cover 2 + 3 = 5 of the 6 pixels allowed. That still succeeds, and the sixth keeps
    // its 0xEE: the decoder does not blank what the runs leave over.
    const uint8_t pairs[] = {5, 2, 9, 0, 7, 3, 1, 0};
    std::vector<uint8_t> slot(8, 0xEE);
    ASSERT_TRUE(DecodeFrameRuns(pairs, 4, slot.data(), 6));
    EXPECT_EQ(slot, (std::vector<uint8_t>{5, 5, 7, 7, 7, 0xEE, 0xEE, 0xEE}));
}

TEST(FrameRuns, DecodingNeverWritesBeyondTheSlot) {
    // The runs ask for 4 + 3 = 7 pixels against a limit of 6; the vector's last four bytes lie
    // beyond that limit as a guard.
    const uint8_t pairs[] = {5, 4, 6, 3};
    std::vector<uint8_t> slot(10, 0xEE);
    EXPECT_FALSE(DecodeFrameRuns(pairs, 2, slot.data(), 6));
    EXPECT_EQ(slot[6], 0xEE);
    EXPECT_EQ(slot[9], 0xEE);
}

TEST(FrameRuns, EncodeThenDecodeGivesTheFrameBack) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 3600; ++i) {
        pixels.push_back(static_cast<uint8_t>((i / 7) % 3 == 0 ? 0 : i % 13 < 9 ? 4 : i));
    }
    // A run of 700 must split into 255 + 255 + 190, which brings full pairs into the round trip.
    pixels.insert(pixels.begin() + 100, 700, 8);
    pixels.resize(3600);
    const Pairs pairs = Runs(pixels);
    std::vector<uint8_t> bytes;
    for (const RunPair& p : pairs) {
        bytes.push_back(p.value);
        bytes.push_back(p.count);
    }
    std::vector<uint8_t> slot(3600);
    ASSERT_TRUE(DecodeFrameRuns(bytes.data(), pairs.size(), slot.data(), slot.size()));
    EXPECT_EQ(slot, pixels);
}

TEST_F(SpriteFileWriting, EveryOffsetOfTheLayout) {
    // The head fills bytes 0 to 32 and the palette 768 bytes from 33, so entry 255 starts at 33 +
    // 3 * 255 = 798. Two marker bytes follow at 801, and the first record starts at 803.
    UseGeometry(3, 2);
    FillFrame(1, {1, 1, 1, 2, 2, 2});
    FillFrame(2, {7, 7, 7, 7, 7, 7});
    SetPaletteEntry(0, 1, 2, 3);
    SetPaletteEntry(255, 60, 61, 62);
    editor.currentFrame = 2;
    const std::vector<uint8_t> bytes = Save("T.SPR", 1, 2);

    ASSERT_EQ(bytes.size(), 803u + 6 + 4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "*PIX-WEAVER*");
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 19)),
              (std::vector<uint8_t>{0, 3, 0, 2, 0, 2, 128}));
    // The filler depends on the time of day, so only its upper limit is checked.
    for (int i = 19; i < 32; ++i) {
        EXPECT_LE(bytes[i], 199) << "filler byte " << i;
    }
    EXPECT_EQ(bytes[32], 255);
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 33, bytes.begin() + 36)),
              (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(bytes[33 + 3 * 9 + 2], 63) << "entry 9's blue";
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 798, bytes.begin() + 803)),
              (std::vector<uint8_t>{60, 61, 62, '*', 'D'}));
    // A record's length counts its own two bytes: two pairs for frame 1 give 2 + 4 = 6, one pair
    // for frame 2 gives 2 + 2 = 4.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 803, bytes.end())),
              (std::vector<uint8_t>{0, 6, 1, 3, 2, 3, 0, 4, 7, 6}));
    EXPECT_EQ(editor.currentFrame, 2) << "the frame the preview shows is current again";
}

TEST_F(SpriteFileWriting, ARangeStartsWithItsFirstFrame) {
    UseGeometry(2, 2);
    for (uint16_t f = 1; f <= 7; ++f) {
        FillFrame(f, Repeat(static_cast<uint8_t>(f * 10), 4));
    }
    const std::vector<uint8_t> bytes = Save("R.SPR", 4, 6);
    EXPECT_EQ(bytes[17], 3) << "frame count";
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 803, bytes.end())),
              (std::vector<uint8_t>{0, 4, 40, 4, 0, 4, 50, 4, 0, 4, 60, 4}));
}

TEST_F(SpriteFileWriting, TwoSavesDifferOnlyInTheFiller) {
    UseGeometry(16, 16);
    FillFrame(1, Repeat(3, 256));
    SetScriptTimeOfDay(1000);
    const std::vector<uint8_t> first = Save("A.SPR", 1, 1);
    SetScriptTimeOfDay(987654);
    const std::vector<uint8_t> second = Save("B.SPR", 1, 1);
    ASSERT_EQ(first.size(), second.size());
    int fillerDifferences = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        if (i >= 19 && i < 32) {
            fillerDifferences += first[i] != second[i];
            EXPECT_LE(second[i], 199);
        } else {
            EXPECT_EQ(first[i], second[i]) << "byte " << i;
        }
    }
    EXPECT_GT(fillerDifferences, 0) << "the filler comes from the time of day";
}

TEST_F(SpriteFileWriting, TheHeaderIsReadAsTheLowBytes) {
    struct Case {
        const char* what;
        std::vector<uint8_t> head;
        HeaderResult result;
        int width, height, count;
    };
    const std::vector<uint8_t> magic = {'*', 'P', 'I', 'X', '-', 'W', 'E', 'A', 'V', 'E', 'R', '*'};
    const std::vector<uint8_t> filler(13, 0);
    // Given seven field bytes, the head is 12 + 7 + 13 + 1 = 33 bytes long and the palette flag
    // lands at offset 32.
    auto Head = [&](std::vector<uint8_t> fields, uint8_t flag) {
        std::vector<uint8_t> bytes = Join(magic, fields);
        bytes = Join(bytes, filler);
        bytes.push_back(flag);
        return bytes;
    };
    // Only the count uses its high byte: 1 and 2 give 256 + 2 = 258, while the 7 and 9 before
    // width and height are ignored. A file that ends after a good magic is reported like one
    // without a palette; one that ends inside the magic is no sprite.
    const Case cases[] = {
        {"plain", Head({0, 30, 0, 20, 1, 2, 128}, 255), HeaderResult::accepted, 30, 20, 258},
        {"high bytes set", Head({7, 30, 9, 20, 0, 5, 0}, 255), HeaderResult::accepted, 30, 20, 5},
        {"no palette", Head({0, 30, 0, 20, 0, 5, 128}, 0), HeaderResult::noPalette, 0, 0, 0},
        {"lower-case magic", Join({'*', 'p'}, Head({}, 255)), HeaderResult::notSprite, 0, 0, 0},
        {"cut in the magic", {'*', 'P', 'I'}, HeaderResult::notSprite, 0, 0, 0},
        {"cut in the head", Join(magic, {0, 30}), HeaderResult::noPalette, 0, 0, 0},
    };
    for (const Case& c : cases) {
        WriteBytes("H.SPR", c.head);
        InputFile file;
        ASSERT_TRUE(OpenForReading("H.SPR", file));
        SpriteHeader header;
        EXPECT_EQ(ReadSpriteHeader(file, header), c.result) << c.what;
        CloseFile(file);
        if (c.result == HeaderResult::accepted) {
            EXPECT_EQ(header.width, c.width) << c.what;
            EXPECT_EQ(header.height, c.height) << c.what;
            EXPECT_EQ(header.frameCount, c.count) << c.what;
        }
    }
}

TEST_F(SpriteFileWriting, ReadingTakesEveryRecordOrNone) {
    // A 2x2 sprite with two frames, then damaged in several ways.
    UseGeometry(2, 2);
    FillFrame(1, {1, 2, 3, 4});
    FillFrame(2, {5, 5, 5, 5});
    const std::vector<uint8_t> good = Save("G.SPR", 1, 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int frames;
        bool whole;
        std::vector<uint8_t> frame1;
    };
    auto With = [&](size_t offset, std::vector<uint8_t> replacement) {
        std::vector<uint8_t> bytes = good;
        std::copy(replacement.begin(), replacement.end(), bytes.begin() + offset);
        return bytes;
    };
    auto Cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
    const size_t record1 = 803;
    // Frame 1 needs four pairs, so its record is 2 + 4 * 2 = 10 bytes and a cut at 813 leaves
    // exactly one frame: enough when one is asked for, too little for two. 0x232B claims a record
    // of 9003 bytes. A 9 at offset 806 makes the first run nine pixels long in a frame of four.
    const Case cases[] = {
        {"as written", good, 2, true, {1, 2, 3, 4}},
        {"only the first record asked for", Cut(record1 + 10), 1, true, {1, 2, 3, 4}},
        {"cut in the palette", Cut(500), 1, false, {}},
        {"cut in a record", Cut(good.size() - 1), 2, false, {}},
        {"cut before a record", Cut(record1 + 10), 2, false, {}},
        {"record length 1", With(record1, {0, 1}), 1, false, {}},
        {"record length beyond the buffer", With(record1, {0x23, 0x2B}), 1, false, {}},
        {"runs overflow the frame", With(record1 + 3, {9}), 1, false, {}},
        {"short runs leave 0", With(record1, {0, 4, 8, 1}), 1, true, {8, 0, 0, 0}},
        {"odd length ignores the last byte", With(record1, {0, 5, 8, 1, 9}), 1, true, {8, 0, 0, 0}},
        {"width 0", With(13, {0}), 1, false, {}},
        {"width 61", With(13, {61}), 1, false, {}},
        {"height 0", With(15, {0}), 1, false, {}},
    };
    for (const Case& c : cases) {
        WriteBytes("D.SPR", c.bytes);
        InputFile file;
        ASSERT_TRUE(OpenForReading("D.SPR", file));
        SpriteHeader header;
        // The header is accepted even with a width of 0 or 61, so the sizes may be used only once
        // the body reader has agreed.
        ASSERT_EQ(ReadSpriteHeader(file, header), HeaderResult::accepted) << c.what;
        SpriteBody body;
        EXPECT_EQ(ReadSpriteBody(file, header, c.frames, body), c.whole) << c.what;
        CloseFile(file);
        if (c.whole) {
            // Starting from 0xEE shows that the zeros after short runs are really written.
            std::vector<uint8_t> frame(4, 0xEE);
            DecodeBodyFrame(body, 0, frame.data());
            EXPECT_EQ(frame, c.frame1) << c.what;
        }
    }
}
