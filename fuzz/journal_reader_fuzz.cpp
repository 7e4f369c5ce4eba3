// libFuzzer entry for the recovery journal's reader; see fuzz/run_journal_fuzz.sh.
#include <cstddef>
#include <cstdint>

#include "fuzz/journal_reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunJournalReaderTarget(data, size);
    return 0;
}
