#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "fuzz/intro_reader_target.h"
#include "platform/screen.h"
#include "samples/intro_art.h"
#include "system/intro.h"
#include "tests/support/editor_fixture.h"

namespace {

class IntroFile : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        introFolders = {""};
        std::string problem;
        ASSERT_TRUE(WriteIntroFile(problem)) << problem;
        bytes = ReadBytes("LogoAll.INT");
        ASSERT_GT(bytes.size(), 803u);
    }
    void TearDown() override {
        introFolders = {""};
        InTempFolder::TearDown();
    }

    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> StoredFrame(uint16_t n) {
    const uint8_t* slot = StoredFrameSlot(n);
    return {slot, slot + editor.frameSize};
}

void Feed(const std::vector<uint8_t>& bytes) {
    RunIntroReaderTarget(bytes.data(), bytes.size());
}

} // namespace

// The intro file the build draws: 34 frames of at most 93 x 30 whose records fit the intro
// reader's buffer, all read back whole.
TEST_F(IntroFile, OursHasThirtyFourFramesThatTheReaderTakesWhole) {
    EXPECT_LE(bytes[13], 93);
    EXPECT_LE(bytes[15], 30);
    EXPECT_EQ(bytes[16] << 8 | bytes[17], 34);
    size_t at = 803;
    for (int n = 1; n <= 34; ++n) {
        ASSERT_LE(at + 2, bytes.size()) << "record " << n;
        const size_t length = static_cast<size_t>(bytes[at] << 8 | bytes[at + 1]);
        EXPECT_LE(length - 2, introRecordBufferSize) << "record " << n;
        at += length;
    }
    EXPECT_EQ(at, bytes.size()) << "nothing after the last record";

    ASSERT_TRUE(AllocateFrameStore());
    ASSERT_TRUE(LoadIntroFile());
    for (uint16_t n = 1; n <= 34; ++n) {
        const std::vector<uint8_t> frame = StoredFrame(n);
        const bool drawn = std::any_of(frame.begin(), frame.end(), [](uint8_t v) { return v; });
        EXPECT_EQ(drawn, n != 8) << "frame " << n << " (8 is never shown)";
    }
}

// Things the places of the intro ask of its pictures: the loop moves on every step, and nothing
// of it lies where the closing animation, drawn later, covers the right-hand copy (columns 0..33
// of rows 20..29); the closing ends on a picture of its own.
TEST_F(IntroFile, OursFitsThePlacesItIsShownAt) {
    ASSERT_TRUE(AllocateFrameStore());
    ASSERT_TRUE(LoadIntroFile());
    const int width = editor.spriteWidth;
    for (uint16_t n = 9; n <= 20; ++n) {
        const std::vector<uint8_t> frame = StoredFrame(n);
        EXPECT_NE(frame, StoredFrame(n == 20 ? 9 : n + 1)) << "loop frame " << n;
        for (int y = 20; y < editor.spriteHeight; ++y) {
            for (int x = 0; x <= 168 + width - 1 - 227 && x < width; ++x) {
                EXPECT_EQ(frame[static_cast<size_t>(y * width + x)], 0)
                    << "loop frame " << n << " at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_NE(StoredFrame(21), StoredFrame(34));
}

// The fuzzer's seed for the intro reader and damaged copies of it: cut at every length through
// the head, the palette and the first records and at steps after, and with the size, count,
// flag and record length fields overwritten. The target aborts if the intro ends the program,
// hangs or leaves the geometry unusable; the sanitizer build catches any access outside the
// screen, a slot or the record buffer.
TEST_F(IntroFile, ItAndItsDamagedCopiesNeverBreakStartUp) {
    Feed(bytes);
    EXPECT_EQ(editor.spriteWidth, bytes[13]) << "the whole file is read";
    for (size_t size = 0; size < bytes.size(); size += size < 1000 ? 1 : 17) {
        Feed(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
    }
    const size_t second = 805 + static_cast<size_t>(bytes[803] << 8 | bytes[804]) - 2;
    const size_t fields[] = {12, 13, 14, 15, 16, 17, 32, 803, 804, 805, 806, second, second + 1};
    const uint8_t values[] = {0, 1, 2, 30, 31, 92, 93, 94, 127, 128, 200, 201, 254, 255};
    for (size_t offset : fields) {
        for (uint8_t value : values) {
            std::vector<uint8_t> damaged = bytes;
            damaged[offset] = value;
            Feed(damaged);
        }
    }
}
