// What the editor's fuzz targets share: a check that aborts with the target's name, the editor's
// state checked as usable, and the input written to the file the reader under test opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Aborts, naming the reader and what went wrong, unless the condition holds.
void Require(bool condition, const char* reader, const char* what);
// Aborts unless the editor's geometry, frame count and current frame are ones it can work with.
void RequireUsableEditor(const char* reader);
// Writes the input to the file at path, aborting unless all of it is written.
void WriteInputFile(const std::string& path, const uint8_t* data, size_t size, const char* reader);
