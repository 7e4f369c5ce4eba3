// The readers of pwtool's imports fed one input each: PNG and GIF pictures made into frames (with
// options chosen from the input's bytes too), and palette files. Each aborts when a reader
// accepts something it then gets wrong. Used by the fuzzers and by the corpus tests.
#pragma once

#include <cstddef>
#include <cstdint>

void RunPngImportTarget(const uint8_t* data, size_t size);
void RunGifImportTarget(const uint8_t* data, size_t size);
void RunPaletteReaderTarget(const uint8_t* data, size_t size);
