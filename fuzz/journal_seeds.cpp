#include "fuzz/journal_seeds.h"

#include <array>

#include "files/journal_format.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An animation held whole: shape, palette and frames.
struct Animation {
    AnimationShape shape;
    std::array<uint8_t, paletteByteCount> palette{};
    Bytes frames;

    Animation(uint8_t width, uint8_t height, uint16_t count) : shape{width, height, count} {
        frames.assign(shape.FrameBytes(), 0);
        for (size_t i = 0; i < palette.size(); ++i) {
            palette[i] = static_cast<uint8_t>((i * 5) % 64);
        }
    }
    uint8_t* Frame(int n) {
        return frames.data() + static_cast<size_t>(n - 1) * shape.FrameSize();
    }
    AnimationPicture Picture() {
        return {shape, palette, frames.data(), frames.size()};
    }
};

Bytes StepBetween(Animation& before, Animation& after) {
    const StepBuilder step = StepBetween(before.Picture(), after.Picture());
    return Bytes(step.bytes.data(), step.bytes.data() + step.bytes.size());
}

// A journal written record by record.
struct Journal {
    Bytes bytes{journalMagic.begin(), journalMagic.end()};
    int64_t time = 1'700'000'000'000;

    Journal& Add(RecordType type, const Bytes& payload = {}) {
        AppendRecord(bytes, type, time += 250, payload.data(), payload.size());
        return *this;
    }
    Journal& Picture(Animation& animation, uint16_t frame, uint16_t speed) {
        Bytes payload;
        const AnimationPicture picture{animation.shape, animation.palette, animation.frames.data(),
                                       animation.frames.size()};
        PicturePayload(picture, frame, speed, payload);
        return Add(RecordType::picture, payload);
    }
    Journal& Count(RecordType type, uint32_t count) {
        const auto payload = CountPayload(count);
        return Add(type, Bytes(payload.begin(), payload.end()));
    }
};

} // namespace

std::vector<JournalSeed> JournalSeeds() {
    std::vector<JournalSeed> seeds;

    // A session: strokes in two frames, a palette change, speed and frame, undo and redo, a step
    // that drops the redo, a save, the oldest step dropped, QUIT.
    Animation a(16, 12, 6);
    a.Frame(1)[3 * 16 + 3] = 9;
    Animation b = a;
    b.Frame(1)[3 * 16 + 4] = 9;
    Animation c = b;
    c.Frame(2)[5 * 16 + 5] = 12;
    c.Frame(2)[5 * 16 + 6] = 12;
    Animation d = c;
    d.palette[3 * 7] = 60;
    Animation e = b;
    e.Frame(4)[0] = 200;
    const auto view = ViewPayload(90, 2);
    Journal session;
    session.Picture(a, 1, 150).Add(RecordType::step, StepBetween(a, b));
    session.Add(RecordType::step, StepBetween(b, c)).Add(RecordType::step, StepBetween(c, d));
    session.Add(RecordType::view, Bytes(view.begin(), view.end()));
    session.Add(RecordType::undo).Add(RecordType::undo).Add(RecordType::redo);
    session.Add(RecordType::undo).Add(RecordType::step, StepBetween(b, e));
    session.Add(RecordType::saved).Count(RecordType::oldestDropped, 1).Add(RecordType::quit);
    seeds.push_back({"session.pwj", session.bytes});

    // Laid out anew: the picture, the held steps, one taken back; then turned down.
    Journal fresh;
    fresh.Picture(c, 2, 150).Add(RecordType::history, StepBetween(a, b));
    fresh.Add(RecordType::history, StepBetween(b, c)).Add(RecordType::history, StepBetween(c, d));
    fresh.Count(RecordType::takenBack, 1).Add(RecordType::declined);
    seeds.push_back({"fresh.pwj", fresh.bytes});

    // SIZE: to frames of 8x8, more of them, taken back and done again, then a step in between.
    Animation small(8, 8, 20);
    small.Frame(20)[63] = 5;
    small.Frame(1)[0] = 3;
    Animation smallDrawn = small;
    smallDrawn.Frame(7)[10] = 77;
    Journal resized;
    resized.Picture(a, 3, 10).Add(RecordType::step, StepBetween(a, small));
    resized.Add(RecordType::undo).Add(RecordType::redo);
    resized.Add(RecordType::step, StepBetween(small, smallDrawn));
    seeds.push_back({"resized.pwj", resized.bytes});

    // Full-size frames of many colours, the most a whole picture codes.
    Animation full(60, 60, 4);
    uint32_t seed = 7;
    for (uint8_t& pixel : full.frames) {
        seed = seed * 1103515245u + 12345u;
        pixel = static_cast<uint8_t>(seed >> 24);
    }
    Journal large;
    large.Picture(full, 4, 999);
    seeds.push_back({"large.pwj", large.bytes});
    return seeds;
}
