// The colour menu's operations on ranges of palette entries, without prompts or drawing.
#pragma once

#include <cstdint>

#include "platform/screen.h"

// A component as the display shows it. A palette file may hold values above 63; like the VGA's
// 6-bit registers, the display uses only their low six bits, and the sliders and the operations
// that compute colours (MIX, INVERT, FADE) take that value. Entries that are only moved (COPY,
// SWAP) or saved keep their bytes.
constexpr uint8_t ShownValue(uint8_t component) {
    return component & 63;
}
PaletteEntry ShownEntry(uint8_t index);

// Entries s..e (either order) go to d, d + 1, ...; past 255 the destination goes on at 0. The
// source is read whole first, so overlapping ranges copy without smearing.
void CopyEntries(uint8_t s, uint8_t e, uint8_t d);
// Entry a takes b's colour and b takes a's.
void SwapEntries(uint8_t a, uint8_t b);
// Entry d becomes the mean of a and b, each component rounded down.
void MixEntries(uint8_t a, uint8_t b, uint8_t d);
// Every entry of s..e (either order) becomes (63 - red, 63 - green, 63 - blue).
void InvertEntries(uint8_t s, uint8_t e);
// The entries between s and e (either order) become a straight ramp from s's colour to e's; s
// and e keep theirs.
void FadeEntries(uint8_t s, uint8_t e);
// Component of entry s + j on a ramp of n steps from cs to ce: the exact running value
// cs + j (ce - cs) / n, truncated.
uint8_t FadeValue(int cs, int ce, int n, int j);
