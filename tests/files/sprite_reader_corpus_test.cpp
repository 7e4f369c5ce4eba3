#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "fuzz/sprite_reader_target.h"
#include "platform/files.h"
#include "samples/sample_files.h"
#include "tests/support/editor_fixture.h"

namespace {

class SpriteReaderCorpus : public InTempFolder {};

void Feed(const std::vector<uint8_t>& bytes) {
    RunSpriteReaderTarget(bytes.data(), bytes.size());
}

} // namespace

// The seed corpus of the fuzzer (the sample files our writer makes) and damaged copies of each:
// cut at every length through the head, the palette and the first records, and with the size,
// count and record fields overwritten. The target aborts if the editor is left unusable; the
// sanitizer build catches any access outside a buffer or slot.
TEST_F(SpriteReaderCorpus, SamplesAndTheirDamagedCopiesNeverBreakTheEditor) {
    ASSERT_FALSE(WriteSampleFiles().empty());
    int fed = 0;
    for (const std::string& name : FindFiles("*.SPR")) {
        const std::vector<uint8_t> sample = ReadBytes(name);
        ASSERT_GT(sample.size(), 803u) << name;

        Feed(sample);
        EXPECT_EQ(editor.spriteWidth, sample[13]) << name << " loads whole";
        EXPECT_EQ(editor.spriteHeight, sample[15]) << name << " loads whole";

        for (size_t size = 0; size < sample.size(); size += size < 900 ? 1 : 13) {
            Feed(std::vector<uint8_t>(sample.begin(), sample.begin() + size));
            ++fed;
        }
        const size_t fields[] = {12, 13, 14, 15, 16, 17, 32, 803, 804, 805, 806, 807, 808};
        const uint8_t values[] = {0, 1, 2, 59, 60, 61, 127, 128, 254, 255};
        for (size_t offset : fields) {
            for (uint8_t value : values) {
                std::vector<uint8_t> damaged = sample;
                damaged[offset] = value;
                Feed(damaged);
                ++fed;
            }
        }
    }
    EXPECT_GT(fed, 3000);
}
