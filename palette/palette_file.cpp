#include "palette/palette_file.h"

#include <array>
#include <cstring>
#include <vector>

#include "editor/file_palette.h"
#include "palette/jasc_palette.h"
#include "palette/palette_format.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace {

// Both formats are read whole; a JASC file larger than this is none, and a file of our own
// format only ever needs its first 772 bytes.
constexpr size_t readLimit = jascMaxBytes + 1;

bool StartsWith(const std::vector<uint8_t>& bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

PaletteLoadResult ApplyOwnFormat(const std::vector<uint8_t>& bytes) {
    std::array<uint8_t, 768> palette;
    switch (DecodePaletteFile(bytes.data(), bytes.size(), palette)) {
    case PaletteFileCheck::notPalette:
        return PaletteLoadResult::notPalette;
    case PaletteFileCheck::cutShort:
        return PaletteLoadResult::tooShort;
    case PaletteFileCheck::good:
        break;
    }
    ApplyFilePalette(palette);
    return PaletteLoadResult::loaded;
}

PaletteLoadResult ApplyJasc(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= readLimit) {
        return PaletteLoadResult::malformed;
    }
    const JascReading jasc = ReadJascPalette(
        {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, JascEnding::blankLines);
    if (jasc.problem != JascProblem::none) {
        return PaletteLoadResult::malformed;
    }
    // The entries the file does not list keep their colours.
    for (size_t i = 0; i < jasc.entries.size(); ++i) {
        const PaletteEntry& e = jasc.entries[i];
        SetPaletteEntry(static_cast<uint8_t>(i), e.red, e.green, e.blue);
    }
    return PaletteLoadResult::loaded;
}

} // namespace

PaletteLoadResult LoadPaletteFile(std::string_view name, PaletteFormats formats) {
    InputFile file;
    if (!OpenForReading(name, file)) {
        return PaletteLoadResult::notFound;
    }
    std::vector<uint8_t> bytes(readLimit);
    bytes.resize(ReadBlock(file, bytes.data(), bytes.size()));
    CloseFile(file);
    const PaletteLoadResult own = ApplyOwnFormat(bytes);
    if (own != PaletteLoadResult::notPalette) {
        return own;
    }
    if (formats == PaletteFormats::ownOrJasc && StartsWith(bytes, jascMagic)) {
        return ApplyJasc(bytes);
    }
    return PaletteLoadResult::notPalette;
}

bool SavePaletteFile(std::string_view name) {
    const auto bytes = EncodePaletteFile(FilePaletteBytes());
    return WriteWholeFile(name, bytes.data(), bytes.size());
}
