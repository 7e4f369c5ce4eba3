// One step of the animation's history as bytes: what one change did to the frames, the palette
// and the frame size, kept so that it can be taken back and done again. The undo history keeps
// its steps in these bytes; the same bytes can go to a file. Nothing here knows the editor.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

constexpr size_t paletteByteCount = 768;

// The frame size and the number of frames of an animation.
struct AnimationShape {
    uint8_t width = 60;
    uint8_t height = 60;
    uint16_t frameCount = 1;
    int FrameSize() const {
        return width * height;
    }
    size_t FrameBytes() const {
        return static_cast<size_t>(frameCount) * FrameSize();
    }
    bool operator==(const AnimationShape&) const = default;
};

// A whole picture of an animation in memory that someone else owns: the frames packed one after
// another at the shape's size, and the palette bytes as they are stored (values above 63 kept).
struct AnimationPicture {
    AnimationShape shape;
    std::array<uint8_t, paletteByteCount> palette{};
    uint8_t* frames = nullptr; // room for `capacity` bytes; frame n (from 1) at (n - 1) * size
    size_t capacity = 0;
    uint8_t* Frame(int n) const {
        return frames + static_cast<size_t>(n - 1) * shape.FrameSize();
    }
};

// The most bytes steps may hold at once: no limit, unless a test sets one to see what a failed
// allocation does.
extern size_t stepMemoryLimit;
// Memory for step bytes; throws std::bad_alloc past the limit or when the system has none.
void* AllocateStepMemory(size_t bytes);
void FreeStepMemory(void* memory, size_t bytes);
template <typename T> struct StepAllocator {
    using value_type = T;
    StepAllocator() = default;
    template <typename U> StepAllocator(const StepAllocator<U>&) {}
    T* allocate(size_t n);
    void deallocate(T* p, size_t n);
    bool operator==(const StepAllocator&) const = default;
};
using StepBytes = std::vector<uint8_t, StepAllocator<uint8_t>>;

// A step being built. Once memory ran out it stays failed and its bytes mean nothing.
struct StepBuilder {
    StepBytes bytes;
    bool failed = false;
    bool changed = false; // a part was added
};

// Starts a step from shape `before` to shape `after`. Where they differ, the step holds the whole
// frames of both sides (AddWholeFrame); where they are the same, the frames' differences
// (AddFrameChange).
void BeginStep(StepBuilder& step, const AnimationShape& before, const AnimationShape& after);
// Adds what differs between two versions of frame n, each of width * height bytes: the smallest
// rectangle holding every changed pixel. False, adding nothing, when they are the same.
bool AddFrameChange(StepBuilder& step, int n, const uint8_t* before, const uint8_t* after,
                    int width, int height);
enum class StepSide : uint8_t { before = 'B', after = 'A' };
// Adds frame n of one side of a step that changes the shape; a blank frame adds nothing.
void AddWholeFrame(StepBuilder& step, StepSide side, int n, const uint8_t* pixels, int width,
                   int height);
// Adds the entries that differ between two palettes of 768 bytes. False when none do.
bool AddPaletteChange(StepBuilder& step, const uint8_t* before, const uint8_t* after);

// The shapes a step goes between; false when the bytes are too short to hold them.
bool StepShapes(const uint8_t* bytes, size_t size, AnimationShape& before, AnimationShape& after);

// What applying a step touched.
struct StepEffect {
    std::vector<uint16_t> frames; // the frames whose pixels changed, in ascending order
    bool palette = false;
    bool shape = false;
};

enum class StepDirection { back, forth };
// Takes a step back (the picture must be in the step's after shape) or does it again (in its
// before shape). False, with the picture untouched, when the bytes are not a step that fits the
// picture: every part is checked before anything changes. effect may be null.
bool ApplyStep(AnimationPicture& picture, const uint8_t* bytes, size_t size,
               StepDirection direction, StepEffect* effect);

template <typename T> T* StepAllocator<T>::allocate(size_t n) {
    return static_cast<T*>(AllocateStepMemory(n * sizeof(T)));
}

template <typename T> void StepAllocator<T>::deallocate(T* p, size_t n) {
    FreeStepMemory(p, n * sizeof(T));
}
