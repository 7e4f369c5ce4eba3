// Writes the hostile seeds of the import fuzzers into the current folder, for
// fuzz/run_import_fuzz.sh, the real-program tests and the benchmark.
#include <cstdio>

#include "fuzz/import_seeds.h"

int main() {
    for (const ImportSeed& seed : HostileImportSeeds()) {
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
