#include "exchange/palette_formats.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "exchange/tool_files.h"
#include "files/sprite_file.h"
#include "palette/palette_format.h"

namespace {

constexpr std::string_view jascMagic = "JASC-PAL";
constexpr std::string_view gimpMagic = "GIMP Palette";
constexpr size_t actSize = 768;
constexpr size_t actWithCountSize = 772;

bool StartsWith(const uint8_t* bytes, size_t size, std::string_view magic) {
    return size >= magic.size() && std::memcmp(bytes, magic.data(), magic.size()) == 0;
}

// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string_view> Lines(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        at = next;
    }
    return lines;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads a whole number of at most four digits from the front of text, and the blanks after it.
bool TakeNumber(std::string_view& text, int& value) {
    size_t digits = 0;
    value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        if (digits == 4) {
            return false;
        }
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    text.remove_prefix(digits);
    if (!text.empty() && !IsSpace(text.front())) {
        return false;
    }
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    return true;
}

// "red green blue", each 0..255, and whatever the format allows after them.
bool TakeColour(std::string_view& text, uint8_t* entry) {
    text = Trimmed(text);
    for (int c = 0; c < 3; ++c) {
        int value = 0;
        if (!TakeNumber(text, value) || value > 255) {
            return false;
        }
        entry[c] = NarrowColour(static_cast<uint8_t>(value));
    }
    return true;
}

std::string LineProblem(const char* format, size_t line) {
    return std::string("damaged ") + format + " palette (line " + std::to_string(line + 1) + ")";
}

bool ReadJasc(const uint8_t* bytes, size_t size, PaletteBytes& palette, std::string& problem) {
    const std::vector<std::string_view> lines = Lines(bytes, size);
    if (lines.size() < 3) {
        problem = "JASC palette cut short";
        return false;
    }
    if (Trimmed(lines[0]) != jascMagic || Trimmed(lines[1]) != "0100") {
        problem = LineProblem("JASC", Trimmed(lines[0]) != jascMagic ? 0 : 1);
        return false;
    }
    std::string_view countText = Trimmed(lines[2]);
    int count = 0;
    if (!TakeNumber(countText, count) || !countText.empty()) {
        problem = LineProblem("JASC", 2);
        return false;
    }
    if (count == 0 || count > 256) {
        problem = count == 0 ? "JASC palette without colours"
                             : "too many colours (" + std::to_string(count) + ", at most 256)";
        return false;
    }
    // The last colour's line must be ended too, or a number cut in half would pass for another.
    const size_t needed = 3 + static_cast<size_t>(count);
    if (lines.size() < needed || (lines.size() == needed && bytes[size - 1] != '\n')) {
        problem = "JASC palette cut short (" + std::to_string(count) + " colours promised)";
        return false;
    }
    PaletteBytes read{};
    for (int i = 0; i < count; ++i) {
        std::string_view line = lines[3 + static_cast<size_t>(i)];
        if (!TakeColour(line, &read[3 * static_cast<size_t>(i)]) || !line.empty()) {
            problem = LineProblem("JASC", 3 + static_cast<size_t>(i));
            return false;
        }
    }
    palette = read;
    return true;
}

bool ReadGimp(const uint8_t* bytes, size_t size, PaletteBytes& palette, std::string& problem) {
    const std::vector<std::string_view> lines = Lines(bytes, size);
    if (Trimmed(lines[0]) != gimpMagic) {
        problem = LineProblem("GIMP", 0);
        return false;
    }
    if (bytes[size - 1] != '\n') {
        problem = "GIMP palette cut short (its last line has no end)";
        return false;
    }
    PaletteBytes read{};
    size_t count = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = Trimmed(lines[i]);
        if (line.empty() || line.front() == '#' || line.starts_with("Name:") ||
            line.starts_with("Columns:")) {
            continue;
        }
        uint8_t entry[3];
        if (!TakeColour(line, entry)) { // a name may follow the three numbers
            problem = LineProblem("GIMP", i);
            return false;
        }
        if (count < 256) {
            std::memcpy(&read[3 * count], entry, 3);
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
