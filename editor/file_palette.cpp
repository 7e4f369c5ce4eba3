#include "editor/file_palette.h"

#include "platform/screen.h"

void ApplyFilePalette(const std::array<uint8_t, 768>& palette) {
    for (int i = 0; i < 256; ++i) {
        SetPaletteEntry(static_cast<uint8_t>(i), palette[3 * i], palette[3 * i + 1],
                        palette[3 * i + 2]);
    }
}

std::array<uint8_t, 768> FilePaletteBytes() {
    std::array<uint8_t, 768> palette{};
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry e = GetPaletteEntry(static_cast<uint8_t>(i));
        palette[3 * i] = e.red;
        palette[3 * i + 1] = e.green;
        palette[3 * i + 2] = e.blue;
    }
    return palette;
}
