// Code page 437, the character set of the text screen, and its Unicode equivalents, so that a
// terminal of today shows the same glyphs.
#pragma once

#include <cstdint>

// The Unicode character that shows as the given code page 437 character. The codes below 32
// and 127 are the glyphs the text screen draws for them; 0 shows as a blank.
char32_t UnicodeOf(uint8_t character);

// The code page 437 character that shows as the given Unicode character; false when there is
// none.
bool Cp437Of(char32_t unicode, uint8_t& character);
