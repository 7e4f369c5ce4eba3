// Palette files (".PAL"): "*PAL", the 256 entries as red, green, blue, and an end mark "*".
#pragma once

#include <array>
#include <string_view>

#include "platform/screen.h"

constexpr size_t paletteFileSize = 773;
constexpr size_t paletteBytesNeeded = 772; // the end mark is never read

enum class PaletteLoadResult { loaded, notFound, notPalette, tooShort };

// Reads a palette file whole. The palette is set only from a complete file with the magic; a
// missing, foreign or cut-off file leaves every entry as it was.
PaletteLoadResult LoadPaletteFile(std::string_view name);

// Writes the palette as it is now. False when the file could not be written; an old file of that
// name is then as it was.
bool SavePaletteFile(std::string_view name);
