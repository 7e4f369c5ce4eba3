// The lines and numbers of the palettes kept as text (JASC, GIMP): one colour a line as "red
// green blue", each 0..255, taken into the display's 6-bit values.
#pragma once

#include <string_view>
#include <vector>

#include "platform/screen.h"

// The lines of a text, each without its line end (LF or CR LF) and the blanks around it. A line
// end at the very end of the text starts no further line.
std::vector<std::string_view> PaletteTextLines(std::string_view text);

// A whole number of at most limit at the front of line, after blanks; it must end at a blank or
// at the end of the line. The blanks after it are passed over.
bool ReadWholeNumber(std::string_view& line, int limit, int& value);

// "red green blue" at the front of line, each 0..255, with the two low bits dropped; line is left
// at what follows them.
bool ReadColourValues(std::string_view& line, PaletteEntry& entry);
