// libFuzzer entry for pwtool's palette reader; see fuzz/run_import_fuzz.sh.
#include <cstddef>
#include <cstdint>

#include "fuzz/import_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunPaletteReaderTarget(data, size);
    return 0;
}
