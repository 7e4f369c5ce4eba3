// The frame store: up to nine blocks of 64000 bytes, frames packed into slots, never straddling
// two blocks; and the copies between a slot, the undo buffer and the preview on the screen. Part
// of the floor: every frame a command changes passes through here, so a history of changes
// belongs here rather than in the commands.
#pragma once

#include <cstddef>
#include <cstdint>

// Allocates the store's blocks once; false when not even one block could be had.
bool AllocateFrameStore();
// Every byte of every allocated block becomes 0: all frames blank. The memory the store uses
// stays with it, so that frames drawn next cost the system nothing new.
void ClearFrameStore();
// The same, handing the store's memory back to the system: for start-up, after the intro
// borrowed the store.
void HandBackFrameStore();
// Copies bytes, writing nothing where they are the same already: blank memory that stays blank
// costs the system nothing.
void WriteWhereDifferent(uint8_t* to, const uint8_t* from, size_t bytes);
// Every byte of the store outside frames 1..last of the current size becomes 0; only pages that
// hold something are written, so blank parts stay free memory.
void ClearStoreAfter(uint16_t last);
// Frames of the current size that fit into one block.
uint16_t FramesPerBlock();
// blockCount * FramesPerBlock(), at most 999.
uint16_t StoreCapacity();
// The same for frames of another size.
uint16_t StoreCapacityFor(int frameSize);
// Sets currentBlock and currentSlot for currentFrame.
void LocateFrame();
// The first byte of the located frame's slot.
uint8_t* LocatedSlot();
// The first byte of stored frame n's slot; currentFrame and its location stay as they were.
uint8_t* StoredFrameSlot(uint16_t n);
// Copies the preview into the current frame's slot.
void StoreCurrentFrame();
// The other way: locates the current frame and copies its slot into the preview.
void FetchCurrentFrame();
// Copies the preview into the undo buffer.
void TakeUndoCopy();
// Copies spriteHeight rows of spriteWidth packed bytes between memory and the preview.
void CopyPreviewTo(uint8_t* bytes);
void CopyToPreview(const uint8_t* bytes);

// Test seam: the most blocks the store may use (nine unless a test asks for fewer).
extern int frameStoreBlockLimit;
