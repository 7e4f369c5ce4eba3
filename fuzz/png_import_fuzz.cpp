// libFuzzer entry for pwtool's PNG import; see fuzz/run_import_fuzz.sh.
#include <cstddef>
#include <cstdint>

#include "fuzz/import_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunPngImportTarget(data, size);
    return 0;
}
