#include "files/history_step.h"

#include <algorithm>
#include <cstring>
#include <limits>

// A step's bytes: 'S', the shape before and the shape after (width, height, frame count as two
// bytes, low first), then its parts, each a letter and its fields:
//   'P' first entry, entries - 1, then the exclusive-or of the entries' bytes, coded;
//   'F' frame (two bytes), left, top, width, height, then the exclusive-or of the rectangle, coded;
//   'B', 'A' the same fields, then the pixels of the rectangle of one side's frame, coded.
// Coded bytes are pairs of counts (7 bits a byte, low first): so many zeros, so many bytes that
// follow as they are. The exclusive-or serves both ways, and a small change is mostly zeros.

size_t stepMemoryLimit = std::numeric_limits<size_t>::max();

namespace {

size_t stepMemoryInUse = 0;

constexpr uint8_t stepMark = 'S';
constexpr uint8_t paletteMark = 'P';
constexpr uint8_t frameMark = 'F';
constexpr size_t headSize = 9;
constexpr size_t rectFieldsSize = 6;
// A gap of zeros shorter than this costs less inside a literal run than as a pair of its own.
constexpr size_t shortestZeroGap = 3;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

void PutShape(StepBytes& bytes, const AnimationShape& shape) {
    bytes.insert(bytes.end(), {shape.width, shape.height, static_cast<uint8_t>(shape.frameCount),
                               static_cast<uint8_t>(shape.frameCount >> 8)});
}

AnimationShape ShapeAt(const uint8_t* bytes) {
    return {bytes[0], bytes[1], static_cast<uint16_t>(bytes[2] | bytes[3] << 8)};
}

void PutCount(StepBytes& bytes, size_t count) {
    while (count >= 0x80) {
        bytes.push_back(static_cast<uint8_t>(count | 0x80));
        count >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(count));
}

size_t ZerosFrom(const uint8_t* data, size_t i, size_t n) {
    // Eight at a time while they are all zero: large parts of a change are.
    while (i + 8 <= n) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (word != 0) {
            break;
        }
        i += 8;
    }
    while (i < n && data[i] == 0) {
        ++i;
    }
    return i;
}

void PutCoded(StepBytes& bytes, const uint8_t* data, size_t n) {
    size_t i = 0;
    while (i < n) {
        const size_t literalStart = ZerosFrom(data, i, n);
        size_t literalEnd = literalStart;
        while (literalEnd < n) {
            if (data[literalEnd] != 0) {
                ++literalEnd;
                continue;
            }
            const size_t gapEnd = ZerosFrom(data, literalEnd, n);
            if (gapEnd == n || gapEnd - literalEnd >= shortestZeroGap) {
                break;
            }
            literalEnd = gapEnd;
        }
        PutCount(bytes, literalStart - i);
        PutCount(bytes, literalEnd - literalStart);
        bytes.insert(bytes.end(), data + literalStart, data + literalEnd);
        i = literalEnd;
    }
}

// The smallest rectangle of a width x height frame where a and b differ; b null stands for a
// blank frame. False when there is none.
bool ChangedRect(const uint8_t* a, const uint8_t* b, int width, int height, Rect& rect) {
    static const uint8_t blank[256] = {};
    auto row = [&](const uint8_t* p, int y) { return p == nullptr ? blank : p + y * width; };
    auto rowDiffers = [&](int y) {
        return std::memcmp(row(a, y), row(b, y), static_cast<size_t>(width)) != 0;
    };
    int top = 0;
    while (top < height && !rowDiffers(top)) {
        ++top;
    }
    if (top == height) {
        return false;
    }
    int bottom = height - 1;
    while (!rowDiffers(bottom)) {
        --bottom;
    }
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* ra = row(a, y);
        const uint8_t* rb = row(b, y);
        for (int x = 0; x < left; ++x) {
            if (ra[x] != rb[x]) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (ra[x] != rb[x]) {
                right = x;
                break;
            }
        }
    }
    rect = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

void PutRectPart(StepBuilder& step, uint8_t mark, int n, const Rect& rect, const uint8_t* data) {
    step.bytes.insert(step.bytes.end(),
                      {mark, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                       static_cast<uint8_t>(rect.left), static_cast<uint8_t>(rect.top),
                       static_cast<uint8_t>(rect.width), static_cast<uint8_t>(rect.height)});
    PutCoded(step.bytes, data, static_cast<size_t>(rect.width) * rect.height);
}

// Runs body, which adds a part, turning a failed allocation into a failed step: a step that
// changed something, but whose bytes cannot say what.
template <typename Body> void Building(StepBuilder& step, Body body) {
    step.changed = true;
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
    int frame;
    Rect rect;
    size_t dataAt; // where its coded data starts
};

bool RectFits(const Rect& rect, const AnimationShape& shape) {
    return rect.width > 0 && rect.height > 0 && rect.left + rect.width <= shape.width &&
           rect.top + rect.height <= shape.height;
}

bool ShapeUsable(const AnimationShape& shape) {
    return shape.width > 0 && shape.height > 0 && shape.frameCount > 0;
}

// Reads and checks every part of a step whose shapes are before and after.
bool ReadParts(Reader& in, const AnimationShape& before, const AnimationShape& after,
               std::vector<Part>& parts) {
    const bool reshapes = !(before == after);
    while (in.at < in.size) {
        Part part{in.bytes[in.at], 0, {}, 0};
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
            // One row of bytes, three an entry.
            part.rect = {first * 3, 0, count * 3, 1};
            n = static_cast<size_t>(count) * 3;
        } else if (part.mark == frameMark || part.mark == static_cast<uint8_t>(StepSide::before) ||
                   part.mark == static_cast<uint8_t>(StepSide::after)) {
            const size_t fieldsAt = in.at;
            if (!in.Take(rectFieldsSize)) {
                return false;
            }
            const uint8_t* f = in.bytes + fieldsAt;
            part.frame = f[0] | f[1] << 8;
            part.rect = {f[2], f[3], f[4], f[5]};
            const AnimationShape& shape =
                part.mark == static_cast<uint8_t>(StepSide::before) ? before : after;
            if ((part.mark == frameMark) == reshapes || part.frame < 1 ||
                part.frame > shape.frameCount || !RectFits(part.rect, shape)) {
                return false;
            }
            n = static_cast<size_t>(part.rect.width) * part.rect.height;
        } else {
            return false;
        }
        part.dataAt = in.at;
        if (!ReadCoded(in, n, [](size_t, const uint8_t*, size_t) {})) {
            return false;
        }
        parts.push_back(part);
    }
    return true;
}

// Calls write(x, y, bytes, count) for the literal runs of a rectangle part, split at its rows.
template <typename Write>
void ForEachRun(const uint8_t* bytes, size_t size, const Part& part, Write write) {
    Reader in{bytes, size, part.dataAt};
    const size_t width = static_cast<size_t>(part.rect.width);
    ReadCoded(in, width * part.rect.height, [&](size_t offset, const uint8_t* data, size_t count) {
        while (count > 0) {
            const size_t x = offset % width;
            const size_t run = std::min(count, width - x);
            write(part.rect.left + static_cast<int>(x),
                  part.rect.top + static_cast<int>(offset / width), data, run);
            offset += run;
            data += run;
            count -= run;
        }
    });
}

} // namespace

void* AllocateStepMemory(size_t bytes) {
    if (bytes > stepMemoryLimit || stepMemoryInUse > stepMemoryLimit - bytes) {
        throw std::bad_alloc();
    }
    void* memory = ::operator new(bytes);
    stepMemoryInUse += bytes;
    return memory;
}

void FreeStepMemory(void* memory, size_t bytes) {
    stepMemoryInUse -= bytes;
    ::operator delete(memory);
}

void BeginStep(StepBuilder& step, const AnimationShape& before, const AnimationShape& after) {
    Building(step, [&] {
        step.bytes.clear();
        step.bytes.push_back(stepMark);
        PutShape(step.bytes, before);
        PutShape(step.bytes, after);
    });
    step.changed = !(before == after);
}

bool AddFrameChange(StepBuilder& step, int n, const uint8_t* before, const uint8_t* after,
                    int width, int height) {
    Rect rect;
    if (!ChangedRect(before, after, width, height, rect)) {
        return false;
    }
    Building(step, [&] {
        std::array<uint8_t, 256 * 256> difference;
        uint8_t* out = difference.data();
        for (int y = rect.top; y < rect.top + rect.height; ++y) {
            const size_t at = static_cast<size_t>(y) * width + rect.left;
            for (int x = 0; x < rect.width; ++x) {
                *out++ = before[at + x] ^ after[at + x];
            }
        }
        PutRectPart(step, frameMark, n, rect, difference.data());
    });
    return true;
}

void AddWholeFrame(StepBuilder& step, StepSide side, int n, const uint8_t* pixels, int width,
                   int height) {
    Rect rect;
    if (!ChangedRect(pixels, nullptr, width, height, rect)) {
        return;
    }
    Building(step, [&] {
        std::array<uint8_t, 256 * 256> inside;
        uint8_t* out = inside.data();
        for (int y = rect.top; y < rect.top + rect.height; ++y) {
            out = std::copy_n(pixels + static_cast<size_t>(y) * width + rect.left, rect.width, out);
        }
        PutRectPart(step, static_cast<uint8_t>(side), n, rect, inside.data());
    });
}

bool AddPaletteChange(StepBuilder& step, const uint8_t* before, const uint8_t* after) {
    Rect rect;
    // The palette as one row of 256 entries of three bytes each.
    if (!ChangedRect(before, after, static_cast<int>(paletteByteCount), 1, rect)) {
        return false;
    }
    const int first = rect.left / 3;
    const int last = (rect.left + rect.width - 1) / 3;
    Building(step, [&] {
        std::array<uint8_t, paletteByteCount> difference;
        const size_t from = static_cast<size_t>(first) * 3;
        const size_t n = static_cast<size_t>(last - first + 1) * 3;
        for (size_t i = 0; i < n; ++i) {
            difference[i] = before[from + i] ^ after[from + i];
        }
        step.bytes.insert(step.bytes.end(), {paletteMark, static_cast<uint8_t>(first),
                                             static_cast<uint8_t>(last - first)});
        PutCoded(step.bytes, difference.data(), n);
    });
    return true;
}

bool StepShapes(const uint8_t* bytes, size_t size, AnimationShape& before, AnimationShape& after) {
    if (size < headSize || bytes[0] != stepMark) {
        return false;
    }
    before = ShapeAt(bytes + 1);
    after = ShapeAt(bytes + 5);
    return true;
}

bool ApplyStep(AnimationPicture& picture, const uint8_t* bytes, size_t size,
               StepDirection direction, StepEffect* effect) {
    AnimationShape before;
    AnimationShape after;
    if (!StepShapes(bytes, size, before, after) || !ShapeUsable(before) || !ShapeUsable(after)) {
        return false;
    }
    const bool back = direction == StepDirection::back;
    const AnimationShape& from = back ? after : before;
    const AnimationShape& to = back ? before : after;
    if (!(picture.shape == from) || to.FrameBytes() > picture.capacity) {
        return false;
    }
    std::vector<Part> parts;
    Reader in{bytes, size, headSize};
    if (!ReadParts(in, before, after, parts)) {
        return false;
    }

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
            ForEachRun(bytes, size, part, [&](int x, int, const uint8_t* data, size_t count) {
                for (size_t i = 0; i < count; ++i) {
                    picture.palette[static_cast<size_t>(x) + i] ^= data[i];
                }
            });
            done.palette = true;
            continue;
        }
        if (reshapes && part.mark != arrivedSide) {
            continue;
        }
        uint8_t* frame = picture.Frame(part.frame);
        const int width = to.width;
        ForEachRun(bytes, size, part, [&](int x, int y, const uint8_t* data, size_t count) {
            uint8_t* at = frame + static_cast<size_t>(y) * width + x;
            for (size_t i = 0; i < count; ++i) {
                at[i] = reshapes ? data[i] : at[i] ^ data[i];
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
