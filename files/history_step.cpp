#include "files/history_step.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

// A step's bytes: 'S', the shape before and the shape after (width, height, frame count as two
// bytes, low first), then its parts, each a letter and its fields:
//   'P' first entry, entries - 1, then the exclusive-or of the entries' bytes, coded;
//   'F' frame (two bytes), then the exclusive-or of the frame's two versions, coded;
//   'B', 'A' frame (two bytes), then that frame of the side before or after, coded.
// Coded bytes are pairs of counts (7 bits a byte, low first): so many zeros, so many bytes that
// follow as they are. The exclusive-or serves both ways, and a small change is mostly zeros, as
// the blank parts of a frame are: neither costs more than a few bytes.

size_t stepMemoryLimit = std::numeric_limits<size_t>::max();

bool FrameHasPixels(const uint8_t* frame, size_t size) {
    return std::any_of(frame, frame + size, [](uint8_t pixel) { return pixel != 0; });
}

namespace {

// The recovery journal's writer builds steps too, on a thread of its own.
std::atomic<size_t> stepMemoryInUse = 0;

constexpr uint8_t stepMark = 'S';
constexpr uint8_t paletteMark = 'P';
constexpr uint8_t frameMark = 'F';
constexpr size_t headSize = 9;
constexpr size_t frameFieldsSize = 2;
// A gap of zeros shorter than this costs less inside a literal run than as a pair of its own.
constexpr size_t shortestZeroGap = 3;

void PutShape(StepBytes& bytes, const AnimationShape& shape) {
    bytes.Append({shape.width, shape.height, static_cast<uint8_t>(shape.frameCount),
                  static_cast<uint8_t>(shape.frameCount >> 8)});
}

AnimationShape ShapeAt(const uint8_t* bytes) {
    return {bytes[0], bytes[1], static_cast<uint16_t>(bytes[2] | bytes[3] << 8)};
}

uint8_t* PutCount(uint8_t* out, size_t count) {
    while (count >= 0x80) {
        *out++ = static_cast<uint8_t>(count | 0x80);
        count >>= 7;
    }
    *out++ = static_cast<uint8_t>(count);
    return out;
}

uint64_t WordAt(const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// Bit 7 of each byte of the result is set where that byte of the word is zero, no other bit.
uint64_t ZeroBytes(uint64_t word) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    return ~(((word & low7) + low7) | word | low7);
}

size_t ZerosFrom(const uint8_t* data, size_t i, size_t n) {
    // Eight at a time while they are all zero: large parts of a change are.
    while (i + 8 <= n && WordAt(data + i) == 0) {
        i += 8;
    }
    while (i < n && data[i] == 0) {
        ++i;
    }
    return i;
}

// Where a run of literal bytes that starts at the non-zero byte `start` ends: at the first run
// of shortestZeroGap zeros or more, or at zeros that reach the end.
size_t LiteralEnd(const uint8_t* data, size_t start, size_t n) {
    size_t i = start;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes a turn; a gap may begin in the turn before, whose zeros carry over.
        static_assert(shortestZeroGap == 3);
        uint64_t before = 0;
        while (i + 8 <= n) {
            const uint64_t zeros = ZeroBytes(WordAt(data + i));
            const uint64_t gapEnds =
                zeros & (zeros << 8 | before >> 56) & (zeros << 16 | before >> 48);
            if (gapEnds != 0) {
                return i + static_cast<size_t>(std::countr_zero(gapEnds) / 8) - 2;
            }
            before = zeros;
            i += 8;
        }
        // The last bytes one at a time, from the zeros the last turn may have ended with.
        i = std::max(start, i >= 2 ? i - 2 : 0);
    }
    while (i < n) {
        if (data[i] != 0) {
            ++i;
            continue;
        }
        const size_t gapEnd = ZerosFrom(data, i, n);
        if (gapEnd == n || gapEnd - i >= shortestZeroGap) {
            break;
        }
        i = gapEnd;
    }
    return i;
}

// Coded bytes take at most a few more than the bytes they code: a count of zeros costs no more
// than the zeros, and runs of literal bytes break only at three zeros or more.
constexpr size_t codingSlack = 8;

void PutCoded(StepBytes& bytes, const uint8_t* data, size_t n) {
    // The room is made once; the pairs are written straight into it.
    uint8_t* const start = bytes.MakeRoom(n + codingSlack);
    uint8_t* out = start;
    size_t i = 0;
    while (i < n) {
        const size_t literalStart = ZerosFrom(data, i, n);
        const size_t literalEnd = literalStart == n ? n : LiteralEnd(data, literalStart, n);
        out = PutCount(out, literalStart - i);
        out = PutCount(out, literalEnd - literalStart);
        std::memcpy(out, data + literalStart, literalEnd - literalStart);
        out += literalEnd - literalStart;
        i = literalEnd;
    }
    bytes.Advance(static_cast<size_t>(out - start));
}

// to = a ^ b, and to ^= with, eight bytes at a time.
void Xor(uint8_t* to, const uint8_t* a, const uint8_t* b, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t word = WordAt(a + i) ^ WordAt(b + i);
        std::memcpy(to + i, &word, 8);
    }
    for (; i < n; ++i) {
        to[i] = a[i] ^ b[i];
    }
}

void XorInto(uint8_t* to, const uint8_t* with, size_t n) {
    Xor(to, to, with, n);
}

void PutFramePart(StepBuilder& step, uint8_t mark, int n, const uint8_t* data, size_t size) {
    step.bytes.Append({mark, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)});
    PutCoded(step.bytes, data, size);
}

// Runs body, which adds a part, turning a failed allocation into a failed step.
template <typename Body> void Building(StepBuilder& step, Body body) {
    if (step.failed) {
        return;
    }
    try {
        body();
    } catch (const std::bad_alloc&) {
        step.failed = true;
    }
}

// --- Reading

struct Reader {
    const uint8_t* bytes;
    size_t size;
    size_t at;
    bool Take(size_t n) {
        if (size - at < n) {
            return false;
        }
        at += n;
        return true;
    }
    bool Count(size_t& value) {
        if (at < size && bytes[at] < 0x80) {
            value = bytes[at++];
            return true;
        }
        value = 0;
        for (int shift = 0; shift < 21; shift += 7) {
            if (at == size) {
                return false;
            }
            const uint8_t byte = bytes[at++];
            value |= static_cast<size_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }
};

// Walks coded data covering n bytes, calling literal(offset, bytes, count) for each run of
// literal bytes. False when the data is malformed or runs past the step.
template <typename Literal> bool ReadCoded(Reader& in, size_t n, Literal literal) {
    size_t covered = 0;
    while (covered < n) {
        size_t zeros;
        size_t literals;
        if (!in.Count(zeros) || !in.Count(literals) || zeros + literals == 0 ||
            zeros + literals > n - covered) {
            return false;
        }
        covered += zeros;
        const size_t from = in.at;
        if (!in.Take(literals)) {
            return false;
        }
        literal(covered, in.bytes + from, literals);
        covered += literals;
    }
    return true;
}

struct Part {
    uint8_t mark;
    int frame;     // 0 for the palette
    size_t at;     // the palette part's first byte
    size_t covers; // the bytes its coded data stands for
    size_t dataAt; // where its coded data starts
};

bool ShapeUsable(const AnimationShape& shape) {
    return shape.width > 0 && shape.height > 0 && shape.frameCount > 0;
}

// Reads and checks every part of a step whose shapes are before and after.
bool ReadParts(Reader& in, const AnimationShape& before, const AnimationShape& after,
               std::vector<Part>& parts) {
    const bool reshapes = !(before == after);
    while (in.at < in.size) {
        Part part{in.bytes[in.at], 0, 0, 0, 0};
        ++in.at;
        size_t n = 0;
        if (part.mark == paletteMark) {
            const size_t fieldsAt = in.at;
            if (!in.Take(2)) {
                return false;
            }
            const int first = in.bytes[fieldsAt];
            const int count = in.bytes[fieldsAt + 1] + 1;
            if (first + count > 256) {
                return false;
            }
            part.at = static_cast<size_t>(first) * 3;
            n = static_cast<size_t>(count) * 3;
        } else if (part.mark == frameMark || part.mark == static_cast<uint8_t>(StepSide::before) ||
                   part.mark == static_cast<uint8_t>(StepSide::after)) {
            const size_t fieldsAt = in.at;
            if (!in.Take(frameFieldsSize)) {
                return false;
            }
            part.frame = in.bytes[fieldsAt] | in.bytes[fieldsAt + 1] << 8;
            const AnimationShape& shape =
                part.mark == static_cast<uint8_t>(StepSide::before) ? before : after;
            if ((part.mark == frameMark) == reshapes || part.frame < 1 ||
                part.frame > shape.frameCount) {
                return false;
            }
            n = static_cast<size_t>(shape.FrameSize());
        } else {
            return false;
        }
        part.covers = n;
        part.dataAt = in.at;
        if (!ReadCoded(in, n, [](size_t, const uint8_t*, size_t) {})) {
            return false;
        }
        parts.push_back(part);
    }
    return true;
}

// Calls write(offset, bytes, count) for the literal runs of a checked part.
template <typename Write>
void ForEachRun(const uint8_t* bytes, size_t size, const Part& part, Write write) {
    Reader in{bytes, size, part.dataAt};
    ReadCoded(in, part.covers, write);
}

} // namespace

StepBytes::StepBytes(StepBytes&& other) noexcept
    : memory(std::exchange(other.memory, nullptr)), used(std::exchange(other.used, 0)),
      room(std::exchange(other.room, 0)) {}

StepBytes& StepBytes::operator=(StepBytes&& other) noexcept {
    if (this != &other) {
        Free();
        memory = std::exchange(other.memory, nullptr);
        used = std::exchange(other.used, 0);
        room = std::exchange(other.room, 0);
    }
    return *this;
}

void StepBytes::Free() {
    stepMemoryInUse -= room;
    std::free(memory);
}

void StepBytes::Reserve(size_t bytes) {
    if (bytes <= room) {
        return;
    }
    if (bytes - room > stepMemoryLimit ||
        stepMemoryInUse.load() > stepMemoryLimit - (bytes - room)) {
        throw std::bad_alloc();
    }
    void* grown = std::realloc(memory, bytes);
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    stepMemoryInUse += bytes - room;
    memory = static_cast<uint8_t*>(grown);
    room = bytes;
}

uint8_t* StepBytes::MakeRoom(size_t count) {
    if (room - used < count) {
        Reserve(std::max(used + count, room + room / 2 + 64));
    }
    return memory + used;
}

void StepBytes::Append(const uint8_t* bytes, size_t count) {
    std::memcpy(MakeRoom(count), bytes, count);
    used += count;
}

void StepBytes::ShrinkToFit() {
    if (used == room || used == 0) {
        return;
    }
    if (void* shrunk = std::realloc(memory, used)) {
        stepMemoryInUse -= room - used;
        memory = static_cast<uint8_t*>(shrunk);
        room = used;
    }
}

void ReserveStep(StepBuilder& step, size_t bytes) {
    Building(step, [&] { step.bytes.Reserve(bytes); });
}

size_t StepSizeBound(int frames, int frameSize) {
    return headSize + 3 + paletteByteCount + codingSlack +
           static_cast<size_t>(frames) * (1 + frameFieldsSize + frameSize + codingSlack);
}

void BeginStep(StepBuilder& step, const AnimationShape& before, const AnimationShape& after) {
    Building(step, [&] {
        step.bytes.Clear();
        step.bytes.Append({stepMark});
        PutShape(step.bytes, before);
        PutShape(step.bytes, after);
    });
}

bool StepBuilder::changed() const {
    AnimationShape before;
    AnimationShape after;
    return failed || bytes.size() > headSize ||
           (StepShapes(bytes.data(), bytes.size(), before, after) && !(before == after));
}

bool AddFrameChange(StepBuilder& step, int n, const uint8_t* before, const uint8_t* after,
                    int width, int height) {
    const size_t size = static_cast<size_t>(width) * height;
    if (std::memcmp(before, after, size) == 0) {
        return false;
    }
    Building(step, [&] {
        std::array<uint8_t, 256 * 256> difference;
        Xor(difference.data(), before, after, size);
        PutFramePart(step, frameMark, n, difference.data(), size);
    });
    return true;
}

void AddWholeFrame(StepBuilder& step, StepSide side, int n, const uint8_t* pixels, int width,
                   int height) {
    const size_t size = static_cast<size_t>(width) * height;
    if (ZerosFrom(pixels, 0, size) == size) {
        return;
    }
    Building(step, [&] { PutFramePart(step, static_cast<uint8_t>(side), n, pixels, size); });
}

bool AddPaletteChange(StepBuilder& step, const uint8_t* before, const uint8_t* after) {
    size_t first = 0;
    while (first < paletteByteCount && before[first] == after[first]) {
        ++first;
    }
    if (first == paletteByteCount) {
        return false;
    }
    size_t last = paletteByteCount - 1;
    while (before[last] == after[last]) {
        --last;
    }
    // Whole entries, three bytes each.
    first -= first % 3;
    last += 2 - last % 3;
    Building(step, [&] {
        std::array<uint8_t, paletteByteCount> difference;
        const size_t n = last - first + 1;
        Xor(difference.data(), before + first, after + first, n);
        step.bytes.Append(
            {paletteMark, static_cast<uint8_t>(first / 3), static_cast<uint8_t>(n / 3 - 1)});
        PutCoded(step.bytes, difference.data(), n);
    });
    return true;
}

StepBuilder StepBetween(const AnimationPicture& before, const AnimationPicture& after) {
    StepBuilder step;
    const AnimationShape& from = before.shape;
    const AnimationShape& to = after.shape;
    BeginStep(step, from, to);
    AddPaletteChange(step, before.palette.data(), after.palette.data());
    if (from == to) {
        for (int n = 1; n <= from.frameCount; ++n) {
            AddFrameChange(step, n, before.Frame(n), after.Frame(n), from.width, from.height);
        }
        return step;
    }
    for (int n = 1; n <= from.frameCount; ++n) {
        AddWholeFrame(step, StepSide::before, n, before.Frame(n), from.width, from.height);
    }
    for (int n = 1; n <= to.frameCount; ++n) {
        AddWholeFrame(step, StepSide::after, n, after.Frame(n), to.width, to.height);
    }
    return step;
}

bool StepShapes(const uint8_t* bytes, size_t size, AnimationShape& before, AnimationShape& after) {
    if (size < headSize || bytes[0] != stepMark) {
        return false;
    }
    before = ShapeAt(bytes + 1);
    after = ShapeAt(bytes + 5);
    return true;
}

namespace {

// Checks every part of a step taken in the given direction from shape `from` into room for
// capacity bytes, collecting the parts.
bool CheckStep(const uint8_t* bytes, size_t size, StepDirection direction,
               const AnimationShape& from, size_t capacity, std::vector<Part>& parts) {
    AnimationShape before;
    AnimationShape after;
    if (!StepShapes(bytes, size, before, after) || !ShapeUsable(before) || !ShapeUsable(after)) {
        return false;
    }
    const bool back = direction == StepDirection::back;
    if (!(from == (back ? after : before)) || (back ? before : after).FrameBytes() > capacity) {
        return false;
    }
    Reader in{bytes, size, headSize};
    return ReadParts(in, before, after, parts);
}

} // namespace

bool StepApplies(const uint8_t* bytes, size_t size, StepDirection direction,
                 const AnimationShape& from, size_t capacity) {
    std::vector<Part> parts;
    return CheckStep(bytes, size, direction, from, capacity, parts);
}

bool ApplyStep(AnimationPicture& picture, const uint8_t* bytes, size_t size,
               StepDirection direction, StepEffect* effect) {
    std::vector<Part> parts;
    if (!CheckStep(bytes, size, direction, picture.shape, picture.capacity, parts)) {
        return false;
    }
    AnimationShape before;
    AnimationShape after;
    StepShapes(bytes, size, before, after);
    const bool back = direction == StepDirection::back;
    const AnimationShape& to = back ? before : after;

    StepEffect done;
    const bool reshapes = !(before == after);
    if (reshapes) {
        // The frames of the side arrived at, on blank frames of its shape.
        picture.shape = to;
        std::memset(picture.frames, 0, to.FrameBytes());
        done.shape = true;
        for (int n = 1; n <= to.frameCount; ++n) {
            done.frames.push_back(static_cast<uint16_t>(n));
        }
    }
    const uint8_t arrivedSide = static_cast<uint8_t>(back ? StepSide::before : StepSide::after);
    for (const Part& part : parts) {
        if (part.mark == paletteMark) {
            ForEachRun(bytes, size, part, [&](size_t offset, const uint8_t* data, size_t count) {
                XorInto(picture.palette.data() + part.at + offset, data, count);
            });
            done.palette = true;
            continue;
        }
        if (reshapes && part.mark != arrivedSide) {
            continue;
        }
        uint8_t* frame = picture.Frame(part.frame);
        ForEachRun(bytes, size, part, [&](size_t offset, const uint8_t* data, size_t count) {
            uint8_t* at = frame + offset;
            if (reshapes) {
                std::memcpy(at, data, count);
            } else {
                XorInto(at, data, count);
            }
        });
        if (!reshapes) {
            done.frames.push_back(static_cast<uint16_t>(part.frame));
        }
    }
    if (effect != nullptr) {
        std::sort(done.frames.begin(), done.frames.end());
        done.frames.erase(std::unique(done.frames.begin(), done.frames.end()), done.frames.end());
        *effect = std::move(done);
    }
    return true;
}
