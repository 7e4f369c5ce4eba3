// One step of the animation's history as bytes: what one change did to the frames, the palette
// and the frame size, kept so that it can be taken back and done again. The undo history keeps
// its steps in these bytes; the same bytes can go to a file. Nothing here knows the editor.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

// Whether the frame of size pixels holds a pixel other than 0: whether anything is drawn in it.
bool FrameHasPixels(const uint8_t* frame, size_t size);

// The most bytes steps may hold at once: no limit, unless a test sets one to see what a failed
// allocation does.
extern size_t stepMemoryLimit;

// A step's bytes, in memory that counts toward stepMemoryLimit. Growing it throws std::bad_alloc
// when the limit or the system refuses; the builders below turn that into a failed step.
class StepBytes {
  public:
    StepBytes() = default;
    StepBytes(StepBytes&& other) noexcept;
    StepBytes& operator=(StepBytes&& other) noexcept;
    StepBytes(const StepBytes&) = delete;
    StepBytes& operator=(const StepBytes&) = delete;
    ~StepBytes() {
        Free();
    }

    const uint8_t* data() const {
        return memory;
    }
    size_t size() const {
        return used;
    }
    size_t capacity() const {
        return room;
    }
    void Reserve(size_t bytes);
    void Append(const uint8_t* bytes, size_t count);
    void Append(std::initializer_list<uint8_t> bytes) {
        Append(bytes.begin(), bytes.size());
    }
    void Clear() {
        used = 0;
    }
    // Room for count more bytes after the last, to write into; Advance then counts them in.
    uint8_t* MakeRoom(size_t count);
    void Advance(size_t count) {
        used += count;
    }
    // Gives back the room beyond size(); stays as it is when that memory cannot be had.
    void ShrinkToFit();

  private:
    void Free();

    uint8_t* memory = nullptr;
    size_t used = 0;
    size_t room = 0;
};

// A step being built. Once memory ran out it stays failed and its bytes mean nothing.
struct StepBuilder {
    StepBytes bytes;
    bool failed = false;
    // Whether the step changes anything: the shapes differ or a part was added. A failed step
    // is taken to have changed something its bytes cannot say.
    bool changed() const;
};

// Makes room for a step of the given size at once, so that building it copies nothing.
void ReserveStep(StepBuilder& step, size_t bytes);
// What a step of so many frame parts of frameSize pixels (and the palette) may take at most.
size_t StepSizeBound(int frames, int frameSize);
// Starts a step from shape `before` to shape `after`. Where they differ, the step holds the whole
// frames of both sides (AddWholeFrame); where they are the same, the frames' differences
// (AddFrameChange).
void BeginStep(StepBuilder& step, const AnimationShape& before, const AnimationShape& after);
// Adds what differs between two versions of frame n, each of width * height bytes: their
// exclusive-or, coded by runs of zeros. False, adding nothing, when they are the same.
bool AddFrameChange(StepBuilder& step, int n, const uint8_t* before, const uint8_t* after,
                    int width, int height);
enum class StepSide : uint8_t { before = 'B', after = 'A' };
// Adds frame n of one side of a step that changes the shape; a blank frame adds nothing.
void AddWholeFrame(StepBuilder& step, StepSide side, int n, const uint8_t* pixels, int width,
                   int height);
// Adds the entries that differ between two palettes of 768 bytes. False when none do.
bool AddPaletteChange(StepBuilder& step, const uint8_t* before, const uint8_t* after);

// The step between two whole animations, as the history makes one: where the shapes are the
// same the frames' differences, else the whole frames of both sides, and the palette's.
StepBuilder StepBetween(const AnimationPicture& before, const AnimationPicture& after);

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
// Whether ApplyStep would take the step in that direction on a picture of shape `from` with room
// for capacity bytes: every part is checked, nothing is applied.
bool StepApplies(const uint8_t* bytes, size_t size, StepDirection direction,
                 const AnimationShape& from, size_t capacity);
