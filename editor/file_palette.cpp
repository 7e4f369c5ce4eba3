/*
 * Converts between the palette registers and packed bytes, three to an entry: entry 5 takes its
 * red, green and blue from bytes 15, 16 and 17.
 */
#include "editor/file_palette.h"

#include "platform/screen.h"

void ApplyFilePalette(const PaletteBytes& palette) {
    for (int i = 0; i < 256; ++i) {
        SetPaletteEntry(static_cast<uint8_t>(i), palette[3 * i], palette[3 * i + 1],
                        palette[3 * i + 2]);
    }
}

PaletteBytes FilePaletteBytes() {
    PaletteBytes palette{};
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry e = GetPaletteEntry(static_cast<uint8_t>(i));
        SetEntryBytes(palette, i, e.red, e.green, e.blue);
    }
    return palette;
}
