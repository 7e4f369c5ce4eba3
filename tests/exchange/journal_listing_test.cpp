#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "files/journal_format.h"
#include "platform/journal_files.h"
#include "tests/exchange/exchange_helpers.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/text_animation.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// 2023-11-14 22:13:20 UTC, and a second later for each record after it.
constexpr int64_t firstTime = 1'700'000'000'000;

// A journal of the animation `start`, then steps to each of `later` in turn, then marks.
Bytes JournalOf(const TextAnimation& start, const std::vector<TextAnimation>& later,
                const std::vector<RecordType>& marks) {
    Bytes bytes(journalMagic.begin(), journalMagic.end());
    int64_t time = firstTime;
    Bytes payload;
    EXPECT_TRUE(PicturePayload(start.Picture(), 1, 150, payload));
    AppendRecord(bytes, RecordType::picture, time, payload.data(), payload.size());
    const TextAnimation* before = &start;
    for (const TextAnimation& after : later) {
        const Bytes step = BytesOf(StepBetween(*before, after));
        AppendRecord(bytes, RecordType::step, time += 1000, step.data(), step.size());
        before = &after;
    }
    for (RecordType mark : marks) {
        AppendRecord(bytes, mark, time += 1000, nullptr, 0);
    }
    return bytes;
}

class JournalListing : public InTempStateFolder {
  protected:
    void SetUp() override {
        InTempStateFolder::SetUp();
        SetForTest("TZ", "UTC");
        tzset();
        fs::create_directories(Journals());
    }
    void TearDown() override {
        InTempStateFolder::TearDown();
        tzset();
    }
    std::string Put(const std::string& name, const Bytes& bytes) {
        const std::string path = Journals() + "/" + name;
        WriteBytes(path, bytes);
        return path;
    }
};

// Frames of 5x4, three of them, the last ones blank at first.
const TextAnimation
    start(5, 4, {"1..../...../...../.....", "...../...../...../.....", "...../...../...../....."});
const TextAnimation secondDrawn(5, 4,
                                {"1..../...../...../.....", "..7../...../...../.....",
                                 "...../...../...../....."});
const TextAnimation firstCleared(5, 4,
                                 {"...../...../...../.....", "..7../...../...../.....",
                                  "...../...../...../....."});

} // namespace

TEST_F(JournalListing, ListsEveryJournalNewestFirstWithWhatItHolds) {
    // Last records at 22:13:22 (two steps, interrupted), 22:13:21 (one step, then QUIT at :22),
    // 22:13:23 (two steps and a save) and 22:13:20 (the picture alone, held by a running editor).
    Put("a.pwj", JournalOf(start, {secondDrawn, firstCleared}, {}));
    Put("b.pwj", JournalOf(start, {secondDrawn}, {RecordType::quit}));
    Put("c.pwj", JournalOf(start, {secondDrawn, firstCleared}, {RecordType::saved}));
    const std::string running = Put("d.pwj", JournalOf(start, {}, {}));
    Put("e.pwj", {'n', 'o', 't', ' ', 'o', 'n', 'e'});
    JournalFile held;
    ASSERT_TRUE(LockJournal(running, held));

    const ToolRun run = Pwtool({"recover", "--list"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1  2023-11-14 22:13:23  5x4  1 frame  2 steps  saved\n"
                       "2  2023-11-14 22:13:22  5x4  1 frame  2 steps  interrupted\n"
                       "3  2023-11-14 22:13:22  5x4  2 frames  1 step  quit\n"
                       "4  2023-11-14 22:13:20  5x4  1 frame  0 steps  running\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(JournalListing, RecoverWritesTheAnimationUpToItsLastDrawnFrame) {
    const Bytes journal = JournalOf(start, {secondDrawn, firstCleared}, {});
    const std::string path = Put("a.pwj", journal);
    // A running editor holds it: it is read as it is and left so.
    JournalFile held;
    ASSERT_TRUE(LockJournal(path, held));
    const ToolRun run = Pwtool({"recover", "1", "out.spr"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(path), journal);
    EXPECT_TRUE(JournalLocked(path));

    const SpriteImage image = ReadSprite("out.spr");
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 4);
    ASSERT_EQ(image.frameCount, 2) << "frame 3 is blank";
    EXPECT_EQ(image.pixels, Bytes(firstCleared.frames.begin(), firstCleared.frames.begin() + 40));
    EXPECT_EQ(image.palette, firstCleared.palette);

    // A journal of blank frames still gives one frame.
    const TextAnimation blank(5, 4, {"...../...../...../....."});
    held.Close();
    fs::remove(path);
    Put("b.pwj", JournalOf(blank, {}, {}));
    ASSERT_EQ(Pwtool({"recover", "1", "blank.spr"}).status, 0);
    EXPECT_EQ(ReadSprite("blank.spr").frameCount, 1);
}

TEST_F(JournalListing, ProblemsAreOneLine) {
    Put("a.pwj", JournalOf(start, {secondDrawn}, {}));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {{"recover", "2", "out.spr"},
         1,
         "pwtool: " + Journals() + ": no journal 2: 1 journal there\n"},
        {{"recover", "1", "no/such/folder/out.spr"},
         1,
         "pwtool: no/such/folder/out.spr: cannot write: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Pwtool(c.args);
        EXPECT_EQ(run.status, c.status) << c.line;
        EXPECT_EQ(run.err, c.line);
    }
    EXPECT_FALSE(fs::exists("out.spr"));

    // No folder at all: nothing to list.
    fs::remove_all(folder / "state");
    const ToolRun empty = Pwtool({"recover", "--list"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}
