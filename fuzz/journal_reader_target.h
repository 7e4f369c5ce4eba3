// One recovery journal read as pwtool and the editor read it: replayed, its held steps taken back
// and done again, its end read backwards, and recovered into the editor with Ctrl+Z and Ctrl+Y
// after it; aborts when anything is left in a state that cannot be worked with. Used by the
// fuzzer and by the corpus test, which set XDG_STATE_HOME to a folder of their own.
#pragma once

#include <cstddef>
#include <cstdint>

void RunJournalReaderTarget(const uint8_t* data, size_t size);
