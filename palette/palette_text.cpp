#include "palette/palette_text.h"

#include <cstdint>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

void SkipBlanks(std::string_view& line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
}

} // namespace

std::vector<std::string_view> PaletteTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        SkipBlanks(line);
        while (!line.empty() && (line.back() == '\r' || IsBlank(line.back()))) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
    }
    return lines;
}

bool ReadWholeNumber(std::string_view& line, int limit, int& value) {
    SkipBlanks(line);
    if (line.empty() || line.front() < '0' || line.front() > '9') {
        return false;
    }
    value = 0;
    while (!line.empty() && line.front() >= '0' && line.front() <= '9') {
        value = value * 10 + (line.front() - '0');
        if (value > limit) {
            return false;
        }
        line.remove_prefix(1);
    }
    if (!line.empty() && !IsBlank(line.front())) {
        return false;
    }
    SkipBlanks(line);
    return true;
}

bool ReadColourValues(std::string_view& line, PaletteEntry& entry) {
    int rgb[3];
    for (int& value : rgb) {
        if (!ReadWholeNumber(line, 255, value)) {
            return false;
        }
    }
    entry = {static_cast<uint8_t>(rgb[0] >> 2), static_cast<uint8_t>(rgb[1] >> 2),
             static_cast<uint8_t>(rgb[2] >> 2)};
    return true;
}
