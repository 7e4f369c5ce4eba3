// Palette files (".PAL"): "*PAL", the 256 entries as red, green, blue, and an end mark "*".
#pragma once

#include <string_view>

enum class PaletteLoadResult { loaded, notFound, notPalette, tooShort, malformed };

// Which files a load takes: the editor's own palette files only, or JASC palettes as well.
enum class PaletteFormats { own, ownOrJasc };

// Reads a palette file whole. The palette is set only from a complete file with the magic; a
// missing, foreign or cut-off file leaves every entry as it was. A JASC palette (when asked
// for) sets the entries it lists, from 0 on, and leaves the others; a malformed one sets none.
PaletteLoadResult LoadPaletteFile(std::string_view name,
                                  PaletteFormats formats = PaletteFormats::own);

// Writes the palette as it is now. False when the file could not be written; an old file of that
// name is then as it was.
bool SavePaletteFile(std::string_view name);
