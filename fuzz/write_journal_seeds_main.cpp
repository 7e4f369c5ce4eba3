// Writes the seed journals of the journal reader's fuzzer into the current folder, for
// fuzz/run_journal_fuzz.sh.
#include <cstdio>

#include "fuzz/journal_seeds.h"

int main() {
    for (const JournalSeed& seed : JournalSeeds()) {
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
