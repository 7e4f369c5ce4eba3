#include "palette/palette_operations.h"

#include <array>
#include <utility>

namespace {

void Set(int index, const PaletteEntry& e) {
    SetPaletteEntry(static_cast<uint8_t>(index), e.red, e.green, e.blue);
}

void Order(uint8_t& s, uint8_t& e) {
    if (e < s) {
        std::swap(s, e);
    }
}

} // namespace

PaletteEntry ShownEntry(uint8_t index) {
    const PaletteEntry e = GetPaletteEntry(index);
    return {ShownValue(e.red), ShownValue(e.green), ShownValue(e.blue)};
}

void CopyEntries(uint8_t s, uint8_t e, uint8_t d) {
    Order(s, e);
    std::array<PaletteEntry, 256> source{};
    for (int i = 0; i <= e - s; ++i) {
        source[i] = GetPaletteEntry(static_cast<uint8_t>(s + i));
    }
    for (int i = 0; i <= e - s; ++i) {
        Set((d + i) % 256, source[i]);
    }
}

void SwapEntries(uint8_t a, uint8_t b) {
    const PaletteEntry first = GetPaletteEntry(a);
    const PaletteEntry second = GetPaletteEntry(b);
    Set(a, second);
    Set(b, first);
}

void MixEntries(uint8_t a, uint8_t b, uint8_t d) {
    const PaletteEntry first = ShownEntry(a);
    const PaletteEntry second = ShownEntry(b);
    Set(d, {static_cast<uint8_t>((first.red + second.red) / 2),
            static_cast<uint8_t>((first.green + second.green) / 2),
            static_cast<uint8_t>((first.blue + second.blue) / 2)});
}

void InvertEntries(uint8_t s, uint8_t e) {
    Order(s, e);
    for (int i = s; i <= e; ++i) {
        const PaletteEntry c = ShownEntry(static_cast<uint8_t>(i));
        Set(i, {static_cast<uint8_t>(63 - c.red), static_cast<uint8_t>(63 - c.green),
                static_cast<uint8_t>(63 - c.blue)});
    }
}

uint8_t FadeValue(int cs, int ce, int n, int j) {
    // cs (n - j) + ce j is never negative, so the integer quotient is the truncated running
    // value; a step added again and again in floating point can fall just short of a whole one.
    return static_cast<uint8_t>((cs * n + (ce - cs) * j) / n);
}

void FadeEntries(uint8_t s, uint8_t e) {
    Order(s, e);
    const int n = e - s;
    if (n == 0) {
        return;
    }
    const PaletteEntry start = ShownEntry(s);
    const PaletteEntry end = ShownEntry(e);
    for (int j = 1; j < n; ++j) {
        Set(s + j, {FadeValue(start.red, end.red, n, j), FadeValue(start.green, end.green, n, j),
                    FadeValue(start.blue, end.blue, n, j)});
    }
}
