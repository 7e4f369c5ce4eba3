// Writes the seed journals of the journal reader's fuzzer into the current folder, for
// fuzz/run_journal_fuzz.sh.
#include "fuzz/journal_reader_target.h"
#include "fuzz/journal_seeds.h"
#include "fuzz/seed_files.h"

int main() {
    std::vector<JournalSeed> seeds = JournalSeeds();
    // Each also as its records, for the target to frame.
    for (size_t i = 0, count = seeds.size(); i < count; ++i) {
        seeds.push_back({"records-" + seeds[i].name,
                         UnframedJournal(seeds[i].bytes.data(), seeds[i].bytes.size())});
    }
    return WriteSeedFiles(seeds) ? 0 : 1;
}
