// libFuzzer entry for the sprite file reader and the intro file reader; see
// fuzz/run_sprite_fuzz.sh.
#include <cstddef>
#include <cstdint>

#include "fuzz/intro_reader_target.h"
#include "fuzz/sprite_reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunSpriteReaderTarget(data, size);
    RunIntroReaderTarget(data, size);
    return 0;
}
