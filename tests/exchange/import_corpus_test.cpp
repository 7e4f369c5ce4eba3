#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/import_seeds.h"
#include "fuzz/import_targets.h"
#include "platform/files.h"
#include "samples/sample_files.h"
#include "tests/exchange/exchange_helpers.h"
#include "tests/support/editor_fixture.h"

namespace {

class ImportCorpus : public InTempFolder {
  protected:
    // The seed corpus of the import fuzzers, as fuzz/run_import_fuzz.sh makes it: the samples
    // exported as GIFs and PNGs, the sample palettes in every format, and the hostile seeds.
    void SetUp() override {
        InTempFolder::SetUp();
        ASSERT_FALSE(WriteSampleFiles().empty());
        for (const std::string& name : FindFiles("*.SPR")) {
            const std::vector<std::vector<std::string>> exports = {
                {"export", name, name + ".gif"},
                {"export", name, name + "-clear.gif", "--transparent", "0", "--frames", "2-6"},
                {"export", name, name + ".png", "--columns", "3"},
                {"export", name, name + "-one.png", "--frames", "2", "--transparent", "5"},
            };
            for (const auto& args : exports) {
                ASSERT_EQ(Pwtool(args).status, 0) << args[2];
            }
        }
        for (const ImportSeed& seed : HostileImportSeeds()) {
            WriteBytes(seed.name, seed.bytes);
        }
        for (const std::string& name : FindFiles("*.PAL")) {
            for (const char* format : {"pw", "jasc", "gpl", "act"}) {
                ASSERT_EQ(Pwtool({"palette", name, name + "." + format, "--to", format}).status, 0);
            }
        }
    }
};

// Each seed whole, cut at many lengths, and with single bytes overwritten at every position of its
// head and then further apart. The targets abort when a reader accepts a file and gets it
// wrong; the sanitizer build catches any access outside a buffer.
int FeedDamagedCopies(const std::string& wildcard, void (*target)(const uint8_t*, size_t)) {
    int fed = 0;
    for (const std::string& name : FindFiles(wildcard)) {
        const std::vector<uint8_t> seed = ReadBytes(name);
        EXPECT_FALSE(seed.empty()) << name;
        target(seed.data(), seed.size());
        for (size_t size = 0; size < seed.size(); size += size < 100 ? 1 : 97) {
            target(seed.data(), size);
            ++fed;
        }
        for (size_t at = 0; at < seed.size(); at += at < 64 ? 1 : 101) {
            for (uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
                std::vector<uint8_t> damaged = seed;
                damaged[at] = value;
                target(damaged.data(), damaged.size());
                ++fed;
            }
        }
    }
    return fed;
}

} // namespace

TEST_F(ImportCorpus, PngSeedsAndTheirDamagedCopies) {
    EXPECT_GT(FeedDamagedCopies("*.png", RunPngImportTarget), 1000);
}

TEST_F(ImportCorpus, GifSeedsAndTheirDamagedCopies) {
    EXPECT_GT(FeedDamagedCopies("*.gif", RunGifImportTarget), 1000);
}

TEST_F(ImportCorpus, PaletteSeedsAndTheirDamagedCopies) {
    EXPECT_GT(FeedDamagedCopies("*.PAL.*", RunPaletteReaderTarget), 1000);
    EXPECT_GT(FeedDamagedCopies("*.SPR", RunPaletteReaderTarget), 1000);
}
