#include "editor/frame_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "editor/editor_state.h"
#include "platform/screen.h"

int frameStoreBlockLimit = maxBlocks;

namespace {

// Blocks are taken once per process and kept until it ends.
std::array<uint8_t*, maxBlocks> allocatedBlocks{};
int allocatedCount = 0;

} // namespace

bool AllocateFrameStore() {
    while (allocatedCount < maxBlocks) {
        auto* block = new (std::nothrow) uint8_t[blockSize];
        if (block == nullptr) {
            break;
        }
        allocatedBlocks[allocatedCount++] = block;
    }
    const int count = std::clamp(frameStoreBlockLimit, 0, allocatedCount);
    editor.blockCount = static_cast<uint8_t>(count);
    editor.frameBlocks = {};
    for (int i = 0; i < count; ++i) {
        editor.frameBlocks[i] = allocatedBlocks[i];
    }
    editor.undoBuffer.fill(0);
    editor.workBuffer.fill(0);
    editor.blockBuffer.fill(0);
    return count > 0;
}

void ClearFrameStore() {
    for (int i = 0; i < editor.blockCount; ++i) {
        std::memset(editor.frameBlocks[i], 0, blockSize);
    }
}

uint16_t FramesPerBlock() {
    return static_cast<uint16_t>(blockSize / editor.frameSize);
}

uint16_t StoreCapacity() {
    return StoreCapacityFor(editor.frameSize);
}

uint16_t StoreCapacityFor(int frameSize) {
    const int capacity = editor.blockCount * (blockSize / frameSize);
    return static_cast<uint16_t>(std::min(capacity, frameNumberLimit));
}

void LocateFrame() {
    const uint16_t perBlock = FramesPerBlock();
    editor.currentBlock = static_cast<uint8_t>((editor.currentFrame - 1) / perBlock);
    editor.currentSlot = static_cast<uint16_t>((editor.currentFrame - 1) % perBlock + 1);
}

uint8_t* LocatedSlot() {
    return editor.frameBlocks[editor.currentBlock] + (editor.currentSlot - 1) * editor.frameSize;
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
