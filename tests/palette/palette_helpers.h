// Helpers of the palette tests: a palette whose entries all differ, and the palette registers
// set and read by plain indices.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"

using Palette = std::array<PaletteEntry, 256>;

// Every entry different, so that an entry moved to a wrong place shows.
inline Palette DistinctPalette() {
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        p[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 64),
                static_cast<uint8_t>((i * 5) % 64)};
    }
    return p;
}

inline void SetAll(const Palette& p) {
    for (int i = 0; i < 256; ++i) {
        SetPaletteEntry(static_cast<uint8_t>(i), p[i].red, p[i].green, p[i].blue);
    }
}

inline void Set(int i, PaletteEntry e) {
    SetPaletteEntry(static_cast<uint8_t>(i), e.red, e.green, e.blue);
}

inline PaletteEntry Get(int i) {
    return GetPaletteEntry(static_cast<uint8_t>(i));
}
