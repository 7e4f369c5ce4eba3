// The seed of the sprite files' filler bytes in every generated file. The editor seeds them
// from the time of day; the generators take a fixed noon, so the files come out the same at
// every build.
#pragma once

#include <cstdint>

constexpr uint32_t sampleFillerSeed = 12 * 3600 * 1000;
