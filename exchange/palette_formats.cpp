#include "exchange/palette_formats.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "exchange/tool_files.h"
#include "files/sprite_file.h"
#include "palette/jasc_palette.h"
#include "palette/palette_format.h"
#include "palette/palette_text.h"

namespace {

constexpr std::string_view gimpMagic = "GIMP Palette";
constexpr size_t actSize = 768;
constexpr size_t actWithCountSize = 772;

bool StartsWith(const uint8_t* bytes, size_t size, std::string_view magic) {
    return size >= magic.size() && std::memcmp(bytes, magic.data(), magic.size()) == 0;
}

std::string_view AsText(const uint8_t* bytes, size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

// line counts from 1.
std::string LineProblem(const char* format, size_t line) {
    return std::string("damaged ") + format + " palette (line " + std::to_string(line) + ")";
}

bool ReadJasc(const uint8_t* bytes, size_t size, PaletteBytes& palette, std::string& problem) {
    const JascReading jasc = ReadJascPalette(AsText(bytes, size), JascEnding::lineEnd);
    switch (jasc.problem) {
    case JascProblem::none:
        // The entries the file does not list are (0, 0, 0).
        palette.fill(0);
        for (size_t i = 0; i < jasc.entries.size(); ++i) {
            palette[3 * i] = jasc.entries[i].red;
            palette[3 * i + 1] = jasc.entries[i].green;
            palette[3 * i + 2] = jasc.entries[i].blue;
        }
        return true;
    case JascProblem::cutShort:
        problem = "JASC palette cut short";
        break;
    case JascProblem::badLine:
    case JascProblem::textAfterColours:
        problem = LineProblem("JASC", jasc.line);
        break;
    case JascProblem::noColours:
        problem = "JASC palette without colours";
        break;
    case JascProblem::tooManyColours:
        problem = "too many colours (" + std::to_string(jasc.count) + ", at most 256)";
        break;
    case JascProblem::coloursMissing:
        problem = "JASC palette cut short (" + std::to_string(jasc.count) + " colours promised)";
        break;
    }
    return false;
}

bool ReadGimp(const uint8_t* bytes, size_t size, PaletteBytes& palette, std::string& problem) {
    const std::vector<std::string_view> lines = PaletteTextLines(AsText(bytes, size));
    if (lines[0] != gimpMagic) {
        problem = LineProblem("GIMP", 1);
        return false;
    }
    if (bytes[size - 1] != '\n') {
        problem = "GIMP palette cut short (its last line has no end)";
        return false;
    }
    PaletteBytes read{};
    size_t count = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.empty() || line.front() == '#' || line.starts_with("Name:") ||
            line.starts_with("Columns:")) {
            continue;
        }
        PaletteEntry entry;
        if (!ReadColourValues(line, entry)) { // a name may follow the three numbers
            problem = LineProblem("GIMP", i + 1);
            return false;
        }
        if (count < 256) {
            read[3 * count] = entry.red;
            read[3 * count + 1] = entry.green;
            read[3 * count + 2] = entry.blue;
        }
        ++count;
    }
    if (count == 0) {
        problem = "GIMP palette without colours";
        return false;
    }
    if (count > 256) {
        problem = "too many colours (" + std::to_string(count) + ", at most 256)";
        return false;
    }
    palette = read;
    return true;
}

void ReadAct(const uint8_t* bytes, size_t size, PaletteBytes& palette) {
    palette.fill(0);
    // The longer form adds a count of the entries that matter and a transparent index; a count
    // outside 1..256 is taken as all of them.
    size_t count = 256;
    if (size == actWithCountSize) {
        const size_t stated = static_cast<size_t>(bytes[768] << 8 | bytes[769]);
        count = stated >= 1 && stated <= 256 ? stated : 256;
    }
    for (size_t i = 0; i < 3 * count; ++i) {
        palette[i] = NarrowColour(bytes[i]);
    }
}

bool ReadSpritePalette(const uint8_t* bytes, size_t size, PaletteBytes& palette,
                       std::string& problem) {
    MemoryInput input(bytes, size);
    SpriteHeader header;
    if (ReadSpriteHeader(input.file(), header) != HeaderResult::accepted) {
        problem = "damaged sprite file (no palette)";
        return false;
    }
    // Only the palette is read; the frames do not matter here.
    SpriteBody body;
    if (!ReadSpriteBody(input.file(), header, 0, body)) {
        problem = "damaged sprite file";
        return false;
    }
    palette = body.palette;
    return true;
}

} // namespace

const char* PaletteFormatName(PaletteFormat format) {
    switch (format) {
    case PaletteFormat::editor:
        return "pw";
    case PaletteFormat::sprite:
        return "spr";
    case PaletteFormat::jasc:
        return "jasc";
    case PaletteFormat::gimp:
        return "gpl";
    case PaletteFormat::act:
        return "act";
    }
    return "";
}

bool ReadPalette(const uint8_t* bytes, size_t size, PaletteBytes& palette, PaletteFormat& format,
                 std::string& problem) {
    if (StartsWith(bytes, size, "*PAL")) {
        format = PaletteFormat::editor;
        if (DecodePaletteFile(bytes, size, palette) != PaletteFileCheck::good) {
            problem = "palette file cut short";
            return false;
        }
        return true;
    }
    if (StartsWith(bytes, size, spriteMagic)) {
        format = PaletteFormat::sprite;
        return ReadSpritePalette(bytes, size, palette, problem);
    }
    if (StartsWith(bytes, size, jascMagic)) {
        format = PaletteFormat::jasc;
        return ReadJasc(bytes, size, palette, problem);
    }
    if (StartsWith(bytes, size, gimpMagic)) {
        format = PaletteFormat::gimp;
        return ReadGimp(bytes, size, palette, problem);
    }
    if (size == actSize || size == actWithCountSize) {
        format = PaletteFormat::act;
        ReadAct(bytes, size, palette);
        return true;
    }
    problem = "unknown format (not a palette file pwtool knows)";
    return false;
}

std::vector<uint8_t> EncodePalette(const PaletteBytes& palette, PaletteFormat format,
                                   const std::string& title) {
    std::vector<uint8_t> bytes;
    const auto append = [&bytes](std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
    };
    const auto colourLine = [&palette](int i, const char* layout) {
        char line[32];
        std::snprintf(line, sizeof line, layout, WidenColour(palette[3 * i]),
                      WidenColour(palette[3 * i + 1]), WidenColour(palette[3 * i + 2]));
        return std::string(line);
    };
    switch (format) {
    case PaletteFormat::editor:
    case PaletteFormat::sprite: {
        const auto file = EncodePaletteFile(palette);
        bytes.assign(file.begin(), file.end());
        break;
    }
    case PaletteFormat::jasc:
        append("JASC-PAL\r\n0100\r\n256\r\n");
        for (int i = 0; i < 256; ++i) {
            append(colourLine(i, "%d %d %d\r\n"));
        }
        break;
    case PaletteFormat::gimp: {
        std::string name = title;
        for (char& c : name) {
            c = c == '\n' || c == '\r' ? ' ' : c;
        }
        append("GIMP Palette\nName: " + name + "\nColumns: 16\n#\n");
        for (int i = 0; i < 256; ++i) {
            append(colourLine(i, "%3d %3d %3d\t") + "Index " + std::to_string(i) + "\n");
        }
        break;
    }
    case PaletteFormat::act:
        for (uint8_t value : palette) {
            bytes.push_back(WidenColour(value));
        }
        break;
    }
    return bytes;
}
