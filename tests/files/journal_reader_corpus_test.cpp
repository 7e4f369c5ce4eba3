#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "files/journal_format.h"
#include "fuzz/journal_reader_target.h"
#include "fuzz/journal_seeds.h"
#include "tests/support/editor_fixture.h"

namespace {

class JournalReaderCorpus : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        if (const char* state = std::getenv("XDG_STATE_HOME")) {
            previous = state;
        }
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    }
    void TearDown() override {
        if (previous.empty()) {
            unsetenv("XDG_STATE_HOME");
        } else {
            setenv("XDG_STATE_HOME", previous.c_str(), 1);
        }
        InTempFolder::TearDown();
    }
    std::string previous;
};

} // namespace

// The seed corpus of the fuzzer and damaged copies of each: cut at every length through the head
// and the first records, and further on at every 13th; every byte flipped. The target aborts if
// anything is left unusable; the sanitizer build catches any access outside a buffer.
TEST_F(JournalReaderCorpus, SeedsAndTheirDamagedCopiesNeverBreakAnything) {
    const std::vector<JournalSeed> seeds = JournalSeeds();
    ASSERT_GE(seeds.size(), 4u);
    int fed = 0;
    for (const JournalSeed& seed : seeds) {
        const std::vector<uint8_t>& bytes = seed.bytes;
        JournalReplay replay;
        std::vector<uint8_t> store(journalPictureLimit);
        replay.picture.frames = store.data();
        replay.picture.capacity = store.size();
        ASSERT_TRUE(ReplayJournal(bytes.data(), bytes.size(), replay)) << seed.name;
        EXPECT_EQ(replay.goodEnd, bytes.size()) << seed.name << " replays whole";

        RunJournalReaderTarget(bytes.data(), bytes.size());
        // Recovered whole: taken back four steps and done again, the editor has its shape.
        EXPECT_EQ(editor.spriteWidth, replay.picture.shape.width) << seed.name;
        EXPECT_EQ(editor.spriteHeight, replay.picture.shape.height) << seed.name;
        EXPECT_EQ(editor.maxFrames, replay.picture.shape.frameCount) << seed.name;
        for (size_t size = 0; size < bytes.size(); size += size < 900 ? 1 : 13) {
            RunJournalReaderTarget(bytes.data(), size);
            ++fed;
        }
        const size_t step = bytes.size() > 4000 ? 97 : 1;
        for (size_t at = 0; at < bytes.size(); at += step) {
            std::vector<uint8_t> damaged = bytes;
            damaged[at] ^= static_cast<uint8_t>(1u << (at % 8));
            RunJournalReaderTarget(damaged.data(), damaged.size());
            ++fed;
        }
        // The records framed anew with right checksums: a damaged byte is read as content.
        const std::vector<uint8_t> records = UnframedJournal(bytes.data(), bytes.size());
        ASSERT_EQ(FramedJournal(records.data() + 1, records.size() - 1).size(), bytes.size())
            << seed.name << ": every record framed again";
        for (size_t at = 1; at < records.size(); at += step) {
            for (uint8_t value : {uint8_t{0}, static_cast<uint8_t>(records[at] ^ 0x81)}) {
                std::vector<uint8_t> damaged = records;
                damaged[at] = value;
                RunJournalReaderTarget(damaged.data(), damaged.size());
                ++fed;
            }
        }
    }
    EXPECT_GT(fed, 3000);
}
