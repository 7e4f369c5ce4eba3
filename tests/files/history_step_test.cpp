/*
 * Checks that one recorded step turns an animation into its neighbour and back again, byte for
 * byte. StepBetween builds a step from two animations, BytesOf gives its bytes, and Apply runs
 * ApplyStep on a scratch copy, so the animations a test compares against stay as they were. The
 * same bytes serve both directions: back starts from the later animation, forth from the earlier
 * one. Other tests hold steps to size limits, damage their bytes, starve them of memory or space
 * and expect a refusal that changes nothing. The last one covers FrameHasPixels, which looks for a
 * nonzero pixel.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "files/history_step.h"
#include "tests/support/text_animation.h"

namespace {

using Animation = TextAnimation;

// Applies a step to a copy of an animation, in a store with room for 64 frames of 16x16.
struct Applied {
    bool accepted;
    Animation result;
    StepEffect effect;
};
using Bytes = std::vector<uint8_t>;

Applied Apply(const Animation& start, const Bytes& bytes, StepDirection direction) {
    // The copy below does not check sizes, so a start animation must fit in these 64 * 256 = 16384
    // bytes. The filler 0xEE makes bytes that a step should have written but did not show up as a
    // mismatch.
    std::vector<uint8_t> store(64 * 256, 0xEE);
    std::memcpy(store.data(), start.frames.data(), start.frames.size());
    AnimationPicture picture{start.shape, start.palette, store.data(), store.size()};
    Applied applied{false, start, {}};
    applied.accepted = ApplyStep(picture, bytes.data(), bytes.size(), direction, &applied.effect);
    applied.result.shape = picture.shape;
    applied.result.palette = picture.palette;
    // The length comes from the shape after the step, so a change of size is read back at its new
    // size. After a refusal this equals the start only if shape, palette and frame bytes were all
    // left alone.
    applied.result.frames.assign(store.begin(), store.begin() + picture.shape.FrameBytes());
    return applied;
}

struct StepCase {
    const char* name;
    Animation before;
    Animation after;
    // Frame numbers start at 1. When the shape changes, every frame of the earlier animation is
    // listed: going from 3 frames to 2 gives 1, 2, 3, and from 2 to 3 gives 1, 2.
    std::vector<uint16_t> framesTouched; // by taking the step back
};

std::vector<StepCase> StepCases() {
    Animation paletteChanged(2, 2, {"../.."});
    // An entry takes three bytes, so 3 * 5 + 1 is the middle byte of entry 5, and 3 * 250 + 2
    // below is the last byte of entry 250.
    paletteChanged.palette[3 * 5 + 1] = 200; // entry 5, above 63: kept as it is
    paletteChanged.palette[3 * 250 + 2] = 0;
    Animation paletteChangedFrom(2, 2, {"../.."});
    return {
        {"one pixel",
         Animation(4, 3, {"..../..../....", "..../..../...."}),
         Animation(4, 3, {"..../..7./....", "..../..../...."}),
         {1}},
        {"a corner to the opposite corner",
         Animation(5, 4, {"...../...../...../....1"}),
         Animation(5, 4, {"9..../...../...../....."}),
         {1}},
        {"pixels of two frames, the first untouched",
         Animation(3, 3, {"123/456/789", ".../.../...", "aaa/aaa/aaa"}),
         Animation(3, 3, {"123/456/789", ".2./.../...", "aaa/a.a/aaa"}),
         {2, 3}},
        {"a frame cleared", Animation(3, 2, {"abc/def"}), Animation(3, 2, {".../..."}), {1}},
        {"zeros inside a changed row",
         Animation(12, 1, {"1..........1"}),
         Animation(12, 1, {"2..........2"}),
         {1}},
        {"palette entries only", paletteChangedFrom, paletteChanged, {}},
        {"smaller frames and fewer of them",
         Animation(3, 2, {"123/456", "..7/...", "8../..9"}),
         Animation(2, 2, {"12/45", "../.."}),
         {1, 2, 3}},
        {"larger frames, all of them blank",
         Animation(1, 1, {".", "."}),
         Animation(3, 3, {".../.../...", ".../.../...", ".../.../..."}),
         {1, 2}},
    };
}

TEST(HistoryStep, TakenBackAndDoneAgainGivesEachSideExactly) {
    for (const StepCase& c : StepCases()) {
        const StepBuilder step = StepBetween(c.before, c.after);
        ASSERT_FALSE(step.failed) << c.name;
        EXPECT_TRUE(step.changed()) << c.name;

        const Applied back = Apply(c.after, BytesOf(step), StepDirection::back);
        EXPECT_TRUE(back.accepted) << c.name;
        EXPECT_TRUE(back.result == c.before) << c.name << ": taken back";
        EXPECT_EQ(back.effect.frames, c.framesTouched) << c.name;
        EXPECT_EQ(back.effect.shape, !(c.before.shape == c.after.shape)) << c.name;
        EXPECT_EQ(back.effect.palette, c.before.palette != c.after.palette) << c.name;

        const Applied forth = Apply(c.before, BytesOf(step), StepDirection::forth);
        EXPECT_TRUE(forth.accepted) << c.name;
        EXPECT_TRUE(forth.result == c.after) << c.name << ": done again";
    }
}

TEST(HistoryStep, EveryMixOfZerosAndOtherBytesComesBackExactly) {
    // Rows of 1 to 70 pixels, so that runs meet the eight-byte steps of the coding at every
    // offset, with zeros from rare to most; gaps of one, two and three zeros among them.
    uint32_t seed = 12345;
    // The fixed seed gives the same rows on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the upper 16 bits are used because the low bits of such
    // a generator repeat after short periods.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int length = 1; length <= 70; ++length) {
        for (int zeroPercent : {0, 30, 60, 90, 100}) {
            std::string row;
            for (int i = 0; i < length; ++i) {
                // The remainder runs from 0 to 99, so 0 percent never gives a zero and 100 percent
                // gives nothing else. In that last case both animations are equal, and a step
                // without parts must still apply both ways.
                row += static_cast<int>(next() % 100) < zeroPercent ? '.' : 'a' + next() % 20;
            }
            const Animation blank(length, 1, {std::string(length, '.')});
            const Animation drawn(length, 1, {row});
            const StepBuilder step = StepBetween(blank, drawn);
            const std::string what = std::to_string(length) + " pixels " + row;
            EXPECT_LE(step.bytes.size(), StepSizeBound(1, length)) << what;
            EXPECT_TRUE(Apply(drawn, BytesOf(step), StepDirection::back).result == blank) << what;
            EXPECT_TRUE(Apply(blank, BytesOf(step), StepDirection::forth).result == drawn) << what;
        }
    }
}

TEST(HistoryStep, NothingChangedMakesNoPart) {
    const Animation same(3, 3, {"123/456/789", "..1/.../..."});
    const StepBuilder step = StepBetween(same, same);
    EXPECT_FALSE(step.changed());
    // A step of only a head is still valid: it is accepted and touches no frame.
    const Applied applied = Apply(same, BytesOf(step), StepDirection::back);
    EXPECT_TRUE(applied.accepted);
    EXPECT_TRUE(applied.result == same);
    EXPECT_TRUE(applied.effect.frames.empty());
}

TEST(HistoryStep, SmallChangesCostFewBytes) {
    // One pixel in a full frame of 60x60, and a diagonal stroke across it: the rectangle of the
    // stroke is the whole frame, but most of it did not change.
    std::vector<uint8_t> before(3600, 0);
    std::vector<uint8_t> dot = before;
    dot[30 * 60 + 30] = 4;
    std::vector<uint8_t> stroke = before;
    for (int i = 0; i < 60; ++i) {
        // Neighbouring pixels of the stroke lie 61 bytes apart, so its 60 changes are separated by
        // runs of 60 unchanged bytes. The limit of 300 allows five bytes for each change, head
        // included.
        stroke[i * 60 + i] = 4;
    }
    for (const auto& [after, limit] : {std::pair{dot, 20u}, std::pair{stroke, 300u}}) {
        StepBuilder step;
        BeginStep(step, {60, 60, 153}, {60, 60, 153});
        ASSERT_TRUE(AddFrameChange(step, 153, before.data(), after.data(), 60, 60));
        EXPECT_LE(step.bytes.size(), limit);
    }
}

TEST(HistoryStep, StepsThatDoNotFitThePictureAreRefusedUntouched) {
    const Animation before(3, 2, {"123/456", "..7/..."});
    const Animation after(3, 2, {"1.3/456", "..7/..8"});
    // The step has two parts: the second pixel of frame 1 and the last pixel of frame 2.
    const StepBuilder step = StepBetween(before, after);

    // The picture in the wrong shape for the direction.
    const Animation otherShape(2, 3, {"12/34/56", "../../.."});
    // Two frames of 2x3 hold the same 12 bytes as two of 3x2, so comparing byte counts would not
    // catch this; the shape itself has to be compared.
    EXPECT_FALSE(Apply(otherShape, BytesOf(step), StepDirection::back).accepted);
    const Animation otherCount(3, 2, {"123/456"});
    EXPECT_FALSE(Apply(otherCount, BytesOf(step), StepDirection::forth).accepted);

    // Bytes cut short: only a cut between the two parts (after the head, after the first part)
    // leaves a step, one of fewer parts.
    int acceptedCuts = 0;
    const Bytes whole = BytesOf(step);
    // The loop ends before the full length, so the undamaged step is not counted. The head is 9
    // bytes, which makes 9 the first cut that is accepted.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const Bytes shorter(whole.begin(), whole.begin() + static_cast<long>(cut));
        const Applied applied = Apply(after, shorter, StepDirection::back);
        if (applied.accepted) {
            ++acceptedCuts;
        } else {
            // A cut inside the second part leaves a first part that is whole and fits. It must not
            // have been written either, so the entire step has to be checked before the picture
            // changes.
            EXPECT_TRUE(applied.result == after) << "cut at " << cut;
        }
    }
    EXPECT_EQ(acceptedCuts, 2);
    struct Damage {
        const char* name;
        size_t at;
        uint8_t value;
    };
    // The first part is frame 1's: 'F', the frame number (low, high), then the coded difference,
    // which starts with a count of zeros (1: "1.3" against "123") and one of literal bytes (1).
    ASSERT_EQ(whole[9], 'F');
    ASSERT_EQ(whole[12], 1);
    ASSERT_EQ(whole[13], 1);
    // A frame has 3 * 2 = 6 pixels. Six zeros and the one literal byte make 7, as do one zero and
    // six literals, so both overrun by a single pixel. Frame 257 is high byte 1 over low byte 1:
    // 256 + 1.
    const Damage damages[] = {
        {"not a step", 0, 'X'},
        {"frame 0", 10, 0},
        {"frame 3 of 2", 10, 3},
        {"frame 257", 11, 1},
        {"more zeros than the frame has", 12, 6},
        {"more literal bytes than the frame has", 13, 6},
        {"a count that never ends", 12, 0x80},
        {"an unknown part", 9, 'Q'},
        {"a whole frame in a step that keeps the shape", 9, 'A'},
        {"a shape of no frames", 3, 0},
    };
    for (const Damage& d : damages) {
        Bytes damaged = whole;
        damaged[d.at] = d.value;
        for (StepDirection direction : {StepDirection::back, StepDirection::forth}) {
            // Each direction starts from the animation it fits, so the damaged byte is the only
            // reason to refuse.
            const Animation& start = direction == StepDirection::back ? after : before;
            const Applied applied = Apply(start, damaged, direction);
            EXPECT_FALSE(applied.accepted) << d.name;
            EXPECT_TRUE(applied.result == start) << d.name;
        }
    }
}

TEST(HistoryStep, ALargerShapeNeedsRoomInThePicture) {
    const Animation before(2, 2, {"12/34"});
    // 65 frames of 16x16 are more than the 64 the test's store holds.
    const Animation after(16, 16, std::vector<std::string>(65, std::string(16 * 16, '.')));
    const StepBuilder step = StepBetween(before, after);
    // Going forth would need 65 * 256 = 16640 bytes where the picture's capacity is 16384.
    EXPECT_FALSE(Apply(before, BytesOf(step), StepDirection::forth).accepted);
}

TEST(HistoryStep, MemoryRunningOutFailsTheStep) {
    const Animation before(8, 8, {std::string(8 * 8, '.')});
    Animation after = before;
    // With all 64 pixels changed, the step cannot fit any of the limits: 0 and 8 are less than the
    // 9-byte head, and 16 leaves 7 bytes for the frame.
    std::fill(after.frames.begin(), after.frames.end(), 5);
    for (size_t limit : {size_t{0}, size_t{8}, size_t{16}}) {
        stepMemoryLimit = limit;
        const StepBuilder step = StepBetween(before, after);
        // The limit is shared by all steps, so it is lifted before the check; otherwise the steps
        // built later would fail too.
        stepMemoryLimit = std::numeric_limits<size_t>::max();
        EXPECT_TRUE(step.failed) << limit << " bytes allowed";
    }
    const StepBuilder step = StepBetween(before, after);
    EXPECT_FALSE(step.failed) << "memory comes back when steps go";
}

TEST(HistoryStep, AFrameHasPixelsWhenOneIsNotZero) {
    // The drawn pixels sit at index 5 in frame 2 and index 0 in frame 3, the two ends of the
    // range, where a scan that starts late or stops early would miss them.
    const Animation frames(3, 2, {".../...", ".../..1", "4../..."});
    struct Case {
        const char* what;
        int frame;
        bool drawn;
    };
    const Case cases[] = {
        {"a blank frame", 1, false},
        {"its last pixel drawn", 2, true},
        {"its first pixel drawn", 3, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameHasPixels(frames.Frame(c.frame), frames.shape.FrameSize()), c.drawn)
            << c.what;
    }
    // A size of 5 covers indexes 0 to 4, while the only drawn pixel of frame 2 is at index 5.
    EXPECT_FALSE(FrameHasPixels(frames.Frame(2), 5)) << "the pixel after the size is not looked at";
}

} // namespace
