// One intro file played through the intro as start-up plays it, the loop ended by a key; aborts
// when the intro ends the program, hangs, or leaves the editor's geometry unusable. Used by the
// fuzzer and by the corpus test.
#pragma once

#include <cstddef>
#include <cstdint>

void RunIntroReaderTarget(const uint8_t* data, size_t size);
