// Recovery journals written with the journal's own format code, for the journal reader's fuzzer
// and its corpus test: every kind of record, a journal laid out anew, a change of frame size and
// a full-size picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct JournalSeed {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<JournalSeed> JournalSeeds();
