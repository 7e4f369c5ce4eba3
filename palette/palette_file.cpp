#include "palette/palette_file.h"

#include <cstring>

#include "platform/files.h"

PaletteLoadResult LoadPaletteFile(std::string_view name) {
    InputFile file;
    if (!OpenForReading(name, file)) {
        return PaletteLoadResult::notFound;
    }
    std::array<uint8_t, paletteBytesNeeded> bytes{};
    const size_t got = ReadBlock(file, bytes.data(), bytes.size());
    CloseFile(file);
    if (got < 4 || std::memcmp(bytes.data(), "*PAL", 4) != 0) {
        return PaletteLoadResult::notPalette;
    }
    if (got < paletteBytesNeeded) {
        return PaletteLoadResult::tooShort;
    }
    for (int i = 0; i < 256; ++i) {
        SetPaletteEntry(static_cast<uint8_t>(i), bytes[4 + 3 * i], bytes[5 + 3 * i],
                        bytes[6 + 3 * i]);
    }
    return PaletteLoadResult::loaded;
}

bool SavePaletteFile(std::string_view name) {
    std::array<uint8_t, paletteFileSize> bytes{'*', 'P', 'A', 'L'};
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry e = GetPaletteEntry(static_cast<uint8_t>(i));
        bytes[4 + 3 * i] = e.red;
        bytes[5 + 3 * i] = e.green;
        bytes[6 + 3 * i] = e.blue;
    }
    bytes[paletteFileSize - 1] = '*';
    return WriteWholeFile(name, bytes.data(), bytes.size());
}
