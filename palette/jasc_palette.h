// JASC palettes: the text format that palette sites and other pixel editors write with the
// extension ".pal". "JASC-PAL", the version "0100", the number of colours, then one line of
// red, green and blue (0..255) per colour.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/screen.h"

inline constexpr std::string_view jascMagic = "JASC-PAL";
// A complete palette takes about 3.5 KB of text; anything far beyond is no palette.
constexpr size_t jascMaxBytes = 16384;

// What may follow the last colour's line.
enum class JascEnding {
    blankLines, // blank lines only; the last line may lack its line end
    lineEnd,    // the last colour's line must be ended, or a number cut in half would pass for
                // another; the lines after it are not read
};

enum class JascProblem {
    none,
    cutShort,         // not even the three lines of the header
    badLine,          // line does not hold what it should
    noColours,        // a count of 0
    tooManyColours,   // a count above 256
    coloursMissing,   // fewer colour lines than the count
    textAfterColours, // line, after the last colour, is not blank
};

struct JascReading {
    std::vector<PaletteEntry> entries; // the colours in order, in 6-bit values; none on a problem
    JascProblem problem = JascProblem::none;
    size_t line = 0; // the line at fault, from 1
    int count = 0;   // the number of colours the third line gives
};

// Reads a JASC palette of 1 to 256 colours, each value with its two low bits dropped. Lines may
// end in CR LF, and blanks may stand around the numbers.
JascReading ReadJascPalette(std::string_view text, JascEnding ending);
