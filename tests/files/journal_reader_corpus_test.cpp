#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "files/journal_format.h"
#include "fuzz/journal_reader_target.h"
#include "fuzz/journal_seeds.h"
#include "tests/support/editor_fixture.h"

namespace {

using JournalReaderCorpus = InTempStateFolder;

} // namespace

// The seed corpus of the fuzzer and damaged copies of each: cut and with a byte flipped at every
// few bytes, and its records framed anew with a byte changed. The target aborts if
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
        // The format's own tests cut and flip every byte; here every few, each through the editor.
        const size_t step = bytes.size() > 4000 ? 97 : 5;
        for (size_t size = 0; size < bytes.size(); size += step) {
            RunJournalReaderTarget(bytes.data(), size);
            ++fed;
        }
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
        for (size_t at = 1; at < records.size(); at += step + 2) {
            for (uint8_t value : {uint8_t{0}, static_cast<uint8_t>(records[at] ^ 0x81)}) {
                std::vector<uint8_t> damaged = records;
                damaged[at] = value;
                RunJournalReaderTarget(damaged.data(), damaged.size());
                ++fed;
            }
        }
    }
    EXPECT_GT(fed, 1500);
}
