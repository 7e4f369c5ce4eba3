#include <gtest/gtest.h>

#include <cstring>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "platform/screen.h"

namespace {

void UseGeometry(int width, int height, int blocks = maxBlocks) {
    frameStoreBlockLimit = blocks;
    ASSERT_TRUE(AllocateFrameStore());
    frameStoreBlockLimit = maxBlocks;
    editor.spriteWidth = static_cast<uint8_t>(width);
    editor.spriteHeight = static_cast<uint8_t>(height);
    editor.frameSize = static_cast<uint16_t>(width * height);
}

struct Where {
    int block;
    int slot;
};

Where Locate(uint16_t frame) {
    editor.currentFrame = frame;
    LocateFrame();
    return {editor.currentBlock, editor.currentSlot};
}

} // namespace

TEST(FrameStore, SixtyBySixtyFitsSeventeenFramesPerBlock) {
    UseGeometry(60, 60);
    EXPECT_EQ(FramesPerBlock(), 17);
    EXPECT_EQ(StoreCapacity(), 153);
    const Where seventeen = Locate(17);
    EXPECT_EQ(seventeen.block, 0);
    EXPECT_EQ(seventeen.slot, 17);
    const Where eighteen = Locate(18);
    EXPECT_EQ(eighteen.block, 1);
    EXPECT_EQ(eighteen.slot, 1);
    EXPECT_EQ(LocatedSlot(), editor.frameBlocks[1]) << "frames never straddle two blocks";
}

TEST(FrameStore, AStoredFramesSlotIsFoundWithoutMovingTheCurrentFrame) {
    UseGeometry(60, 60);
    Locate(5);
    struct Case {
        uint16_t frame;
        int block, offset; // 17 frames of 3600 bytes to a block
    };
    const Case cases[] = {{1, 0, 0}, {17, 0, 16 * 3600}, {18, 1, 0}, {40, 2, 5 * 3600}};
    for (const Case& c : cases) {
        EXPECT_EQ(StoredFrameSlot(c.frame), editor.frameBlocks[c.block] + c.offset)
            << "frame " << c.frame;
        EXPECT_EQ(editor.currentFrame, 5);
        EXPECT_EQ(editor.currentBlock, 0);
        EXPECT_EQ(editor.currentSlot, 5);
    }
}

TEST(FrameStore, CapacityIsLimitedTo999) {
    struct Case {
        int width, height, blocks;
        uint16_t capacity;
    };
    const Case cases[] = {
        {1, 1, 9, 999},   {16, 16, 9, 999}, {60, 60, 9, 153}, {60, 60, 3, 51},
        {30, 30, 3, 213}, {30, 20, 9, 954}, {16, 16, 1, 250},
    };
    for (const Case& c : cases) {
        UseGeometry(c.width, c.height, c.blocks);
        EXPECT_EQ(StoreCapacity(), c.capacity)
            << c.width << "x" << c.height << " with " << c.blocks << " blocks";
    }
}

TEST(FrameStore, FrameTwoHundredFiftySevenOfFifteenByFifteenIsApartFromFrameOne) {
    UseGeometry(15, 15);
    EXPECT_EQ(FramesPerBlock(), 284);
    const Where where = Locate(257);
    EXPECT_EQ(where.block, 0);
    EXPECT_EQ(where.slot, 257);
    ClearFrameStore();
    std::memset(LocatedSlot(), 9, editor.frameSize);
    Locate(1);
    for (int i = 0; i < editor.frameSize; ++i) {
        ASSERT_EQ(LocatedSlot()[i], 0) << "byte " << i << " of frame 1";
    }
}

TEST(FrameStore, ClearingBlanksEveryBlockWhole) {
    UseGeometry(60, 60);
    // Pages written all over, pages never written or handed back before, pages with one byte
    // set, and the part page at the store's end.
    const struct {
        const char* name;
        void (*clear)();
    } clears[] = {{"ClearFrameStore", ClearFrameStore}, {"HandBackFrameStore", HandBackFrameStore}};
    for (const auto& clear : clears) {
        for (int b = 0; b < editor.blockCount; ++b) {
            if (b % 3 == 0) {
                std::memset(editor.frameBlocks[b], 0x5A, blockSize);
            } else if (b % 3 == 1) {
                for (int i = 0; i < blockSize; i += 3 * 4096) {
                    editor.frameBlocks[b][i] = 7;
                }
            }
        }
        editor.frameBlocks[editor.blockCount - 1][blockSize - 1] = 9;
        clear.clear();
        for (int b = 0; b < editor.blockCount; ++b) {
            for (int i = 0; i < blockSize; ++i) {
                ASSERT_EQ(editor.frameBlocks[b][i], 0)
                    << clear.name << ": block " << b << " byte " << i;
            }
        }
    }
}

TEST(FrameStore, StoringCopiesThePreviewRowByRow) {
    UseGeometry(3, 2);
    ClearFrameStore();
    ClearScreen(0);
    const uint8_t rows[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            screen[(previewY + y) * screenWidth + previewX + x] = rows[y][x];
        }
    }
    screen[previewY * screenWidth + previewX + 3] = 99; // outside the frame
    editor.currentFrame = 5;
    StoreCurrentFrame();
    const uint8_t* slot = LocatedSlot();
    const uint8_t expected[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(slot, expected, 6), 0);
    EXPECT_EQ(slot[6], 0) << "frame 6 starts right after";

    TakeUndoCopy();
    EXPECT_EQ(std::memcmp(editor.undoBuffer.data(), expected, 6), 0);
}

TEST(FrameStore, BuffersStartFilledWithZero) {
    editor.undoBuffer.fill(7);
    editor.blockBuffer.fill(7);
    UseGeometry(60, 60);
    EXPECT_EQ(editor.undoBuffer[0], 0);
    EXPECT_EQ(editor.blockBuffer[bufferSize - 1], 0);
}
