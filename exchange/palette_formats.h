// Palettes in the formats other programs use, converted to and from the editor's 6-bit entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/sprite_image.h"

enum class PaletteFormat {
    editor, // the editor's ".PAL": "*PAL", 768 bytes of 6-bit values, "*"
    sprite, // the palette of a sprite file (read only)
    jasc,   // JASC-PAL text: a header, a count, one "red green blue" line per entry
    gimp,   // GIMP ".gpl" text
    act,    // Adobe ".act": 768 bytes of 8-bit values, sometimes a count and an index after them
};

// The name used on the command line: pw, spr, jasc, gpl, act.
const char* PaletteFormatName(PaletteFormat format);

// Reads a palette, its format found from the content. 8-bit values lose their two low bits;
// entries a file does not list are (0, 0, 0). False with problem set for a file of no known
// format, one cut short, or one that is malformed.
bool ReadPalette(const uint8_t* bytes, size_t size, PaletteBytes& palette, PaletteFormat& format,
                 std::string& problem);

// The bytes of a palette file; 6-bit values widen to 8 bits as the editor's window widens them.
// title is the name a GIMP palette carries.
std::vector<uint8_t> EncodePalette(const PaletteBytes& palette, PaletteFormat format,
                                   const std::string& title);
