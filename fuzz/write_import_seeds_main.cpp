// Writes the hostile seeds of the import fuzzers into the current folder, for
// fuzz/run_import_fuzz.sh, the real-program tests and the benchmark.
#include "fuzz/import_seeds.h"
#include "fuzz/seed_files.h"

int main() {
    return WriteSeedFiles(HostileImportSeeds()) ? 0 : 1;
}
