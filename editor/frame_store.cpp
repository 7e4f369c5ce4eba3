/*
 * Keeps the frames in one allocation cut into equal blocks and moves their pixels to and from the
 * preview on the screen. A slot's address follows from the frame number and the current frameSize,
 * so a new size gives the stored bytes another meaning. Storing and fetching locate the current
 * frame anew each time, while the undo buffer holds a single copy. AllocateFrameStore must succeed
 * before a slot is used.
 */
#include "editor/frame_store.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_state.h"
#include "platform/memory.h"
#include "platform/screen.h"

int frameStoreBlockLimit = maxBlocks;

namespace {

// The blocks are taken once per process, in one piece, and kept until it ends.
uint8_t* storeMemory = nullptr;
// Can exceed editor.blockCount when the limit is lower; clearing covers all of these blocks.
int allocatedCount = 0;

} // namespace

bool AllocateFrameStore() {
    // As many blocks as memory allows. The memory comes blank and costs the system nothing until
    // frames are drawn into it.
    for (int n = maxBlocks; n > 0 && storeMemory == nullptr; --n) {
        storeMemory = AllocateBlankMemory(static_cast<size_t>(n) * blockSize);
        if (storeMemory != nullptr) {
            allocatedCount = n;
        }
    }
    // A later call skips the loop above but still applies a changed limit; it does not blank the
    // frames.
    const int count = std::clamp(frameStoreBlockLimit, 0, allocatedCount);
    editor.blockCount = static_cast<uint8_t>(count);
    editor.frameBlocks = {};
    for (int i = 0; i < count; ++i) {
        editor.frameBlocks[i] = storeMemory + static_cast<size_t>(i) * blockSize;
    }
    editor.undoBuffer.fill(0);
    editor.workBuffer.fill(0);
    editor.blockBuffer.fill(0);
    return count > 0;
}

void ClearFrameStore() {
    if (storeMemory != nullptr) {
        BlankMemory(storeMemory, static_cast<size_t>(allocatedCount) * blockSize);
    }
}

void HandBackFrameStore() {
    if (storeMemory != nullptr) {
        HandBackMemory(storeMemory, static_cast<size_t>(allocatedCount) * blockSize);
    }
}

void WriteWhereDifferent(uint8_t* to, const uint8_t* from, size_t bytes) {
    if (std::memcmp(to, from, bytes) != 0) {
        std::memcpy(to, from, bytes);
    }
}

void ClearStoreAfter(uint16_t last) {
    const int perBlock = FramesPerBlock();
    for (int b = 0; b < editor.blockCount; ++b) {
        // Of 60 x 60 frames 17 fit a block. For last 20, block 0 keeps 61200 bytes, block 1 keeps
        // 3 frames or 10800 bytes, and later blocks, clamped to 0, keep nothing.
        const size_t used =
            static_cast<size_t>(std::clamp(last - b * perBlock, 0, perBlock)) * editor.frameSize;
        BlankMemory(editor.frameBlocks[b] + used, blockSize - used);
    }
}

uint16_t FramesPerBlock() {
    return static_cast<uint16_t>(blockSize / editor.frameSize);
}

uint16_t StoreCapacity() {
    return StoreCapacityFor(editor.frameSize);
}

uint16_t StoreCapacityFor(int frameSize) {
    // Worked out as int before the cap: nine blocks of one-pixel frames give 576000, too much for
    // 16 bits.
    const int capacity = editor.blockCount * (blockSize / frameSize);
    return static_cast<uint16_t>(std::min(capacity, frameNumberLimit));
}

void LocateFrame() {
    const uint16_t perBlock = FramesPerBlock();
    editor.currentBlock = static_cast<uint8_t>((editor.currentFrame - 1) / perBlock);
    // Frame 20 at 17 per block is block 1, slot 3.
    editor.currentSlot = static_cast<uint16_t>((editor.currentFrame - 1) % perBlock + 1);
}

uint8_t* LocatedSlot() {
    return editor.frameBlocks[editor.currentBlock] + (editor.currentSlot - 1) * editor.frameSize;
}

// n must lie in 1..StoreCapacity(); nothing is checked here.
uint8_t* StoredFrameSlot(uint16_t n) {
    const uint16_t perBlock = FramesPerBlock();
    return editor.frameBlocks[(n - 1) / perBlock] + ((n - 1) % perBlock) * editor.frameSize;
}

void CopyPreviewTo(uint8_t* bytes) {
    for (int r = 0; r < editor.spriteHeight; ++r) {
        std::memcpy(bytes + r * editor.spriteWidth,
                    &screen[(previewY + r) * screenWidth + previewX], editor.spriteWidth);
    }
}

void CopyToPreview(const uint8_t* bytes) {
    for (int r = 0; r < editor.spriteHeight; ++r) {
        std::memcpy(&screen[(previewY + r) * screenWidth + previewX],
                    bytes + r * editor.spriteWidth, editor.spriteWidth);
    }
}

// Call this before changing currentFrame, or the preview lands in another frame's slot.
void StoreCurrentFrame() {
    LocateFrame();
    CopyPreviewTo(LocatedSlot());
}

void FetchCurrentFrame() {
    LocateFrame();
    CopyToPreview(LocatedSlot());
}

void TakeUndoCopy() {
    CopyPreviewTo(editor.undoBuffer.data());
}
