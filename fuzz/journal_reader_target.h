// One recovery journal read as pwtool and the editor read it: replayed, its held steps taken back
// and done again, its end read backwards, and recovered into the editor with Ctrl+Z and Ctrl+Y
// after it; aborts when anything is left in a state that cannot be worked with. Used by the
// fuzzer and by the corpus test, which set XDG_STATE_HOME to a folder of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

void RunJournalReaderTarget(const uint8_t* data, size_t size);

// An input that begins with this byte is not a journal but its records, each its type, its
// length (two bytes, low first) and its payload: the target frames them with their checksums,
// which a fuzzer cannot make, so that the contents of records are tried and not only their frames.
constexpr uint8_t framedMark = 'F';
std::vector<uint8_t> FramedJournal(const uint8_t* records, size_t size);
// The other way, for seeds: a journal's records as such an input.
std::vector<uint8_t> UnframedJournal(const uint8_t* journal, size_t size);
