// Reading the cell screen back in tests.
#pragma once

#include <cstdint>
#include <string>

#include "setup/text_screen.h"

// The characters of length cells from (column, row) on, as code page 437 bytes.
inline std::string TextAt(int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += static_cast<char>(CellAt(column + i, row).character);
    }
    return text;
}

// True when every one of length cells from (column, row) on has the attribute.
inline bool AttributeRunIs(int column, int row, int length, uint8_t attribute) {
    for (int i = 0; i < length; ++i) {
        if (CellAt(column + i, row).attribute != attribute) {
            return false;
        }
    }
    return true;
}

// Fills every cell with a character and attribute that differ from their neighbours', so that a
// cell put back in the wrong place shows.
inline void FillWithPattern() {
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            CellAt(column, row) = {static_cast<uint8_t>(column * 7 + row * 13),
                                   static_cast<uint8_t>(column + row * 3)};
        }
    }
}
