// JASC palettes: the text format that palette sites and other pixel editors write with the
// extension ".pal". "JASC-PAL", the version "0100", the number of colours, then one line of
// red, green and blue (0..255) per colour.
#pragma once

#include <string_view>
#include <vector>

#include "platform/screen.h"

inline constexpr std::string_view jascMagic = "JASC-PAL";
// A complete palette takes about 3.5 KB of text; anything far beyond is no palette.
constexpr size_t jascMaxBytes = 16384;

// The colours of a JASC palette, in order, turned into the display's 6-bit values by dropping
// the two low bits. False, with entries untouched, for anything but a well-formed palette of 1
// to 256 colours: another version line, a count that does not match the lines, a value out of
// 0..255 or text that is not a number. Lines may end in CR LF; blank lines may follow the last
// colour.
bool ParseJascPalette(std::string_view text, std::vector<PaletteEntry>& entries);
