#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/journal_format.h"
#include "tests/support/text_animation.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes PictureOf(const TextAnimation& animation, uint16_t currentFrame, uint16_t speed) {
    Bytes payload;
    EXPECT_TRUE(PicturePayload(animation.Picture(), currentFrame, speed, payload));
    return payload;
}

Bytes Four(const std::array<uint8_t, 4>& payload) {
    return Bytes(payload.begin(), payload.end());
}

// A journal written record by record, each one millisecond after the one before.
struct Journal {
    Bytes bytes{journalMagic.begin(), journalMagic.end()};
    std::vector<size_t> ends; // where each record ends
    int64_t time = 1'700'000'000'000;

    Journal& Add(RecordType type, const Bytes& payload = {}) {
        AppendRecord(bytes, type, ++time, payload.data(), payload.size());
        ends.push_back(bytes.size());
        return *this;
    }
};

// A replay with room for the whole frame store, and what it came to.
struct Replayed {
    bool journal = false;
    JournalReplay replay;
    std::vector<uint8_t> store = std::vector<uint8_t>(journalPictureLimit, 0xEE);
    TextAnimation Animation() const {
        TextAnimation a(1, 1, {"."});
        a.shape = replay.picture.shape;
        a.palette = replay.picture.palette;
        a.frames.assign(store.begin(), store.begin() + a.shape.FrameBytes());
        return a;
    }
    // The held steps' bytes.
    std::vector<Bytes> Held(const Bytes& bytes) const {
        std::vector<Bytes> held;
        for (const ByteSpan& span : replay.held) {
            held.emplace_back(bytes.begin() + span.at, bytes.begin() + span.at + span.size);
        }
        return held;
    }
};

Replayed Replay(const Bytes& bytes) {
    Replayed r;
    r.replay.picture.frames = r.store.data();
    r.replay.picture.capacity = r.store.size();
    r.journal = ReplayJournal(bytes.data(), bytes.size(), r.replay);
    return r;
}

// The end of a journal as read back as far as reach asks; reads of the bytes after the head and
// before `refusedBefore` fail, as though those bytes could not be had.
JournalTail Tail(const Bytes& bytes, bool& read, TailReach reach = TailReach::state,
                 size_t refusedBefore = 0) {
    JournalTail tail;
    read = ReadJournalTail(
        bytes.size(),
        [&](uint64_t at, size_t size, uint8_t* out) {
            if (at > bytes.size() || size > bytes.size() - at) {
                return false;
            }
            if (at < refusedBefore && at + size > journalMagic.size()) {
                return false;
            }
            std::memcpy(out, bytes.data() + at, size);
            return true;
        },
        tail, reach);
    return tail;
}

// Frames of 3x2, two of them, and what the steps of the story below make of them.
const TextAnimation a0(3, 2, {"123/456", ".../..."});
const TextAnimation a1(3, 2, {"1.3/456", ".../..."});
const TextAnimation a2(3, 2, {"1.3/456", ".9./..."});
const TextAnimation b(3, 2, {"1.3/456", "..5/..."});
const TextAnimation small(2, 2, {"1./45"});

// What the journal holds after each record of the story.
struct State {
    const char* after;
    const TextAnimation* animation;
    std::vector<Bytes> held;
    size_t undone;
    uint16_t speed;
    uint16_t frame;
    bool saved;
    bool quit;
};

// A session: two steps, a change of speed and frame, an undo, a step that drops the redo, a
// save, the oldest step leaving the history, a step to a smaller size taken back, and QUIT.
struct Story {
    Journal journal;
    std::vector<State> states;
    Bytes s1 = BytesOf(StepBetween(a0, a1));
    Bytes s2 = BytesOf(StepBetween(a1, a2));
    Bytes s3 = BytesOf(StepBetween(a1, b));
    Bytes s4 = BytesOf(StepBetween(b, small));

    Story() {
        journal.Add(RecordType::picture, PictureOf(a0, 1, 150));
        states.push_back({"the picture", &a0, {}, 0, 150, 1, false, false});
        journal.Add(RecordType::step, s1);
        states.push_back({"a step", &a1, {s1}, 0, 150, 1, false, false});
        journal.Add(RecordType::step, s2);
        states.push_back({"a second step", &a2, {s1, s2}, 0, 150, 1, false, false});
        journal.Add(RecordType::view, Four(ViewPayload(90, 2)));
        states.push_back({"speed and frame", &a2, {s1, s2}, 0, 90, 2, false, false});
        journal.Add(RecordType::undo);
        states.push_back({"an undo", &a1, {s1, s2}, 1, 90, 2, false, false});
        journal.Add(RecordType::step, s3);
        states.push_back({"a step dropping the redo", &b, {s1, s3}, 0, 90, 2, false, false});
        journal.Add(RecordType::saved);
        states.push_back({"the save", &b, {s1, s3}, 0, 90, 2, true, false});
        journal.Add(RecordType::oldestDropped, Four(CountPayload(1)));
        states.push_back({"the oldest dropped", &b, {s3}, 0, 90, 2, true, false});
        journal.Add(RecordType::step, s4);
        states.push_back({"a step to a smaller size", &small, {s3, s4}, 0, 90, 2, false, false});
        journal.Add(RecordType::undo);
        states.push_back({"its undo", &b, {s3, s4}, 1, 90, 2, false, false});
        journal.Add(RecordType::quit);
        states.push_back({"QUIT", &b, {s3, s4}, 1, 90, 2, false, true});
    }
};

void ExpectState(const Bytes& bytes, const Replayed& r, const State& want, size_t end,
                 const std::string& what) {
    ASSERT_TRUE(r.journal) << what;
    EXPECT_TRUE(r.Animation() == *want.animation) << what << ": the animation after " << want.after;
    EXPECT_EQ(r.Held(bytes), want.held) << what << ": the steps after " << want.after;
    EXPECT_EQ(r.replay.undone, want.undone) << what << ": after " << want.after;
    EXPECT_EQ(r.replay.speed, want.speed) << what << ": after " << want.after;
    EXPECT_EQ(r.replay.currentFrame, want.frame) << what << ": after " << want.after;
    EXPECT_EQ(r.replay.saved, want.saved) << what << ": after " << want.after;
    EXPECT_EQ(r.replay.quit, want.quit) << what << ": after " << want.after;
    EXPECT_EQ(r.replay.goodEnd, end) << what << ": after " << want.after;
}

TEST(JournalFormat, ReplayGivesTheAnimationAndHistoryAfterEachRecord) {
    const Story story;
    const Journal& j = story.journal;
    for (size_t k = 0; k < j.ends.size(); ++k) {
        const Bytes prefix(j.bytes.begin(), j.bytes.begin() + j.ends[k]);
        ExpectState(prefix, Replay(prefix), story.states[k], j.ends[k],
                    "the journal up to record " + std::to_string(k + 1));
    }
    EXPECT_EQ(Replay(j.bytes).replay.lastTime, j.time);
    EXPECT_EQ(Replay(j.bytes).replay.pictureRecordSize, j.ends[0] - journalMagic.size());
}

TEST(JournalFormat, AJournalCutAnywhereGivesEverythingBeforeTheCut) {
    const Story story;
    const Journal& j = story.journal;
    for (size_t cut = journalMagic.size(); cut < j.bytes.size(); ++cut) {
        const Bytes prefix(j.bytes.begin(), j.bytes.begin() + cut);
        const Replayed r = Replay(prefix);
        // The last record that is whole.
        size_t whole = 0;
        while (whole < j.ends.size() && j.ends[whole] <= cut) {
            ++whole;
        }
        if (whole == 0) {
            EXPECT_FALSE(r.journal) << "cut at " << cut << ", inside the picture";
            continue;
        }
        ExpectState(prefix, r, story.states[whole - 1], j.ends[whole - 1],
                    "cut at " + std::to_string(cut));
    }
}

TEST(JournalFormat, AFlippedByteStopsTheReplayBeforeItsRecord) {
    const Story story;
    const Journal& j = story.journal;
    // Every byte of every record after the picture, framing and payload alike.
    for (size_t k = 1; k < j.ends.size(); ++k) {
        for (size_t at = j.ends[k - 1]; at < j.ends[k]; ++at) {
            for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}}) {
                Bytes damaged = j.bytes;
                damaged[at] ^= flip;
                ExpectState(damaged, Replay(damaged), story.states[k - 1], j.ends[k - 1],
                            "byte " + std::to_string(at) + " of record " + std::to_string(k + 1) +
                                " flipped");
            }
        }
    }
    Bytes noMagic = j.bytes;
    noMagic[3] ^= 1;
    EXPECT_FALSE(Replay(noMagic).journal);
    Bytes damagedPicture = j.bytes;
    damagedPicture[j.ends[0] - 12] ^= 1;
    EXPECT_FALSE(Replay(damagedPicture).journal);
}

TEST(JournalFormat, AFreshJournalOfTheHeldStepsReplaysTheSame) {
    const Story story;
    const Replayed whole = Replay(story.journal.bytes);
    // As a compaction lays it out: the picture now, the held steps, how many are taken back.
    Journal fresh;
    fresh.Add(RecordType::picture, PictureOf(b, 2, 90));
    fresh.Add(RecordType::history, story.s3);
    fresh.Add(RecordType::history, story.s4);
    fresh.Add(RecordType::takenBack, Four(CountPayload(1)));
    const Replayed again = Replay(fresh.bytes);
    ASSERT_TRUE(again.journal);
    EXPECT_TRUE(again.Animation() == whole.Animation());
    EXPECT_EQ(again.Held(fresh.bytes), whole.Held(story.journal.bytes));
    EXPECT_EQ(again.replay.undone, 1u);
    EXPECT_EQ(again.replay.speed, 90);
    EXPECT_EQ(again.replay.currentFrame, 2);

    // Redone from there, the step taken back gives the smaller size again.
    fresh.Add(RecordType::redo);
    EXPECT_TRUE(Replay(fresh.bytes).Animation() == small);
}

TEST(JournalFormat, RecordsThatDoNotFitTheAnimationEndTheReplay) {
    const Bytes picture = PictureOf(a0, 1, 150);
    const TextAnimation wide(61, 1, {std::string(61, '.')});
    const TextAnimation bigStore(60, 60, std::vector<std::string>(154, std::string(3600, '.')));
    const TextAnimation fullStore(60, 60, std::vector<std::string>(153, std::string(3600, '.')));
    struct Case {
        const char* name;
        RecordType type;
        Bytes payload;
        bool fits;
    };
    const Case cases[] = {
        {"an undo with no step", RecordType::undo, {}, false},
        {"a redo with none taken back", RecordType::redo, {}, false},
        {"more taken back than held", RecordType::takenBack, Four(CountPayload(1)), false},
        {"a step from another size", RecordType::step, BytesOf(StepBetween(small, b)), false},
        {"a step to frames 61 wide", RecordType::step, BytesOf(StepBetween(a0, wide)), false},
        {"a step to more frames than the store holds", RecordType::step,
         BytesOf(StepBetween(a0, bigStore)), false},
        {"a step to as many as it holds", RecordType::step, BytesOf(StepBetween(a0, fullStore)),
         true},
        {"a held step that is no step", RecordType::history, {'S', 1, 2, 3}, false},
        {"a view of three bytes", RecordType::view, {1, 2, 3}, false},
        {"a saved mark with a payload", RecordType::saved, {0}, false},
        {"a fresh picture", RecordType::picture, PictureOf(b, 2, 10), true},
        {"a picture 61 wide", RecordType::picture, PictureOf(wide, 1, 10), false},
    };
    for (const Case& c : cases) {
        Journal j;
        j.Add(RecordType::picture, picture).Add(c.type, c.payload);
        const Replayed r = Replay(j.bytes);
        ASSERT_TRUE(r.journal) << c.name;
        EXPECT_EQ(r.replay.goodEnd, c.fits ? j.ends[1] : j.ends[0]) << c.name;
        if (!c.fits) {
            EXPECT_TRUE(r.Animation() == a0) << c.name << " leaves the picture as it was";
        }
    }

    // A record whose type is unknown, or whose length runs past the end.
    Journal j;
    j.Add(RecordType::picture, picture).Add(RecordType::quit);
    Bytes unknown = j.bytes;
    unknown[j.ends[0] + 4] = 'Z';
    EXPECT_EQ(Replay(unknown).replay.goodEnd, j.ends[0]);
    Bytes tooLong = j.bytes;
    tooLong[j.ends[0] + 3] = 0x80;
    EXPECT_EQ(Replay(tooLong).replay.goodEnd, j.ends[0]);

    // A journal must begin with a whole picture.
    Journal noPicture;
    noPicture.Add(RecordType::step, BytesOf(StepBetween(a0, a1)));
    EXPECT_FALSE(Replay(noPicture.bytes).journal);
    Journal tooMany;
    tooMany.Add(RecordType::picture, PictureOf(bigStore, 1, 10));
    EXPECT_FALSE(Replay(tooMany.bytes).journal);
}

TEST(JournalFormat, TheEndTellsWhetherTheWorkWasSavedOrEnded) {
    const Story story;
    const Journal& j = story.journal;
    // Read from the end, every whole prefix says what the replay from the start says.
    for (size_t k = 0; k < j.ends.size(); ++k) {
        const Bytes prefix(j.bytes.begin(), j.bytes.begin() + j.ends[k]);
        bool read = false;
        const JournalTail tail = Tail(prefix, read);
        const Replayed r = Replay(prefix);
        ASSERT_TRUE(read) << "up to record " << k + 1;
        EXPECT_EQ(tail.saved, r.replay.saved) << "up to record " << k + 1;
        EXPECT_EQ(tail.quit, r.replay.quit) << "up to record " << k + 1;
        EXPECT_FALSE(tail.declined) << "up to record " << k + 1;
        EXPECT_EQ(tail.lastTime, r.replay.lastTime) << "up to record " << k + 1;
    }

    // Saved, then speed and frame changed: still saved. Turned down: declined, and its time is
    // the one of the record before.
    Journal saved;
    saved.Add(RecordType::picture, PictureOf(a0, 1, 150)).Add(RecordType::step, story.s1);
    saved.Add(RecordType::saved).Add(RecordType::view, Four(ViewPayload(3, 1)));
    const int64_t viewTime = saved.time;
    saved.Add(RecordType::declined);
    bool read = false;
    const JournalTail tail = Tail(saved.bytes, read);
    ASSERT_TRUE(read);
    EXPECT_TRUE(tail.saved);
    EXPECT_TRUE(tail.declined);
    EXPECT_FALSE(tail.quit);
    EXPECT_EQ(tail.lastTime, viewTime);

    // An end cut short, or damaged, leaves the answer to a replay from the start.
    for (size_t cut = 1; cut < recordFraming; ++cut) {
        const Bytes prefix(saved.bytes.begin(), saved.bytes.end() - static_cast<long>(cut));
        Tail(prefix, read);
        EXPECT_FALSE(read) << cut << " bytes cut off";
    }
    Bytes damaged = saved.bytes;
    damaged[saved.ends[3] - 10] ^= 4;
    Tail(damaged, read);
    EXPECT_FALSE(read);
    // Nothing but the head, or no head.
    Tail(Bytes(journalMagic.begin(), journalMagic.end()), read);
    EXPECT_FALSE(read);
    Bytes noMagic = saved.bytes;
    noMagic[0] = 'Q';
    Tail(noMagic, read);
    EXPECT_FALSE(read);
}

TEST(JournalFormat, ReadToAnEndMarkTheEndSaysNoOfferWithoutTheRecordsBeforeIt) {
    const Story story;
    const Journal& j = story.journal;
    // Without a QUIT or a refusal at the end, it says what the end read as far as the state needs
    // says.
    for (size_t k = 0; k + 1 < j.ends.size(); ++k) {
        const Bytes prefix(j.bytes.begin(), j.bytes.begin() + j.ends[k]);
        bool read = false;
        bool readToMark = false;
        const JournalTail whole = Tail(prefix, read);
        const JournalTail toMark = Tail(prefix, readToMark, TailReach::toEndMark);
        ASSERT_TRUE(readToMark) << "up to record " << k + 1;
        EXPECT_EQ(toMark.saved, whole.saved) << "up to record " << k + 1;
        EXPECT_EQ(toMark.quit, whole.quit) << "up to record " << k + 1;
        EXPECT_EQ(toMark.declined, whole.declined) << "up to record " << k + 1;
        EXPECT_EQ(toMark.lastTime, whole.lastTime) << "up to record " << k + 1;
    }

    // With one, the mark alone is read: the records before it cannot be, and are not needed.
    Journal pictureQuit;
    pictureQuit.Add(RecordType::picture, PictureOf(a0, 1, 150)).Add(RecordType::quit);
    Journal savedDeclined;
    savedDeclined.Add(RecordType::picture, PictureOf(a0, 1, 150)).Add(RecordType::step, story.s1);
    savedDeclined.Add(RecordType::saved).Add(RecordType::view, Four(ViewPayload(3, 1)));
    savedDeclined.Add(RecordType::declined);
    struct Case {
        const char* what;
        const Journal* journal;
        bool quit;
        bool declined;
    };
    const Case cases[] = {
        {"the story, ended by QUIT", &j, true, false},
        {"a QUIT just after the whole picture", &pictureQuit, true, false},
        {"a refusal after a save and a view", &savedDeclined, false, true},
    };
    for (const Case& c : cases) {
        const Bytes& bytes = c.journal->bytes;
        const size_t markStart = c.journal->ends[c.journal->ends.size() - 2];
        bool read = false;
        const JournalTail tail = Tail(bytes, read, TailReach::toEndMark, markStart);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(tail.quit, c.quit) << c.what;
        EXPECT_EQ(tail.declined, c.declined) << c.what;
        const JournalTail whole = Tail(bytes, read);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(whole.quit, c.quit) << c.what << ", read as far as the state needs";
        EXPECT_EQ(whole.declined, c.declined) << c.what << ", read as far as the state needs";
        Tail(bytes, read, TailReach::state, markStart);
        EXPECT_FALSE(read) << c.what << ": as far as the state needs, the records before it count";
    }
}

TEST(JournalFormat, ChecksumIsCrc32) {
    // The check value of CRC-32 and a value carried on over two pieces.
    const std::string text = "123456789";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(Crc32(bytes, text.size()), 0xCBF43926u);
    EXPECT_EQ(Crc32(bytes + 4, 5, Crc32(bytes, 4)), 0xCBF43926u);
}

} // namespace
