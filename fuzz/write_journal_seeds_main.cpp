// Writes the seed journals of the journal reader's fuzzer into the current folder, for
// fuzz/run_journal_fuzz.sh.
#include <cstdio>

#include "fuzz/journal_reader_target.h"
#include "fuzz/journal_seeds.h"

int main() {
    std::vector<JournalSeed> seeds = JournalSeeds();
    // Each also as its records, for the target to frame.
    for (size_t i = 0, count = seeds.size(); i < count; ++i) {
        seeds.push_back({"records-" + seeds[i].name,
                         UnframedJournal(seeds[i].bytes.data(), seeds[i].bytes.size())});
    }
    for (const JournalSeed& seed : seeds) {
        std::FILE* file = std::fopen(seed.name.c_str(), "wb");
        if (file == nullptr ||
            std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), file) != seed.bytes.size() ||
            std::fclose(file) != 0) {
            std::perror(seed.name.c_str());
            return 1;
        }
    }
    return 0;
}
