// One sprite file fed through MERGE and LOAD as the editor runs them, every prompt answered with
// OK; aborts when the editor is left in a state it cannot work in. Used by the fuzzer and by the
// corpus test.
#pragma once

#include <cstddef>
#include <cstdint>

void RunSpriteReaderTarget(const uint8_t* data, size_t size);
