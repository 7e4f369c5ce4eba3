// Files as pwtool uses them: paths taken as given, every input read whole before it is looked at,
// every output written under a temporary name that replaces the target only when complete.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"

// The largest input read; nothing pwtool reads legitimately comes near it.
constexpr size_t inputSizeLimit = size_t{1} << 30;

// Reads the file at path whole. False with problem set ("no such file", ...) when it cannot.
bool ReadInputFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& problem);

// What puts an output's bytes into the file; false when it failed, with problem set where the
// failure is not the file's own (such as a picture too large for its format).
using OutputWriter = std::function<bool(OutputFile& file, std::string& problem)>;

// Creates or replaces the file at path with what write puts into it. False with problem set when
// anything failed; path is then as it was and no temporary file is left.
bool WriteOutputFile(const std::string& path, const OutputWriter& write, std::string& problem);

// A read-only stream over bytes in memory, for the readers that take an InputFile.
class MemoryInput {
  public:
    MemoryInput(const uint8_t* bytes, size_t size);
    ~MemoryInput();
    MemoryInput(const MemoryInput&) = delete;
    MemoryInput& operator=(const MemoryInput&) = delete;
    InputFile& file() {
        return input;
    }

  private:
    InputFile input;
};

// An output stream into memory, for checks of what a writer produced.
class MemoryOutput {
  public:
    MemoryOutput();
    ~MemoryOutput();
    MemoryOutput(const MemoryOutput&) = delete;
    MemoryOutput& operator=(const MemoryOutput&) = delete;
    OutputFile& file() {
        return output;
    }
    // Everything written so far.
    std::vector<uint8_t> Bytes();

  private:
    OutputFile output;
    char* buffer = nullptr;
    size_t size = 0;
};

// The extension of a path's last component, lower case and without the dot; empty when none.
std::string LowerExtension(const std::string& path);
