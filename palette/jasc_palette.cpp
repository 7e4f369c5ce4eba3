#include "palette/jasc_palette.h"

#include <cstdint>
#include <utility>

namespace {

// Hands out the text line by line, without the line end and trailing blanks.
class Lines {
  public:
    explicit Lines(std::string_view text) : rest(text) {}

    bool Next(std::string_view& line) {
        if (rest.empty()) {
            return false;
        }
        const size_t end = rest.find('\n');
        line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        return true;
    }

  private:
    std::string_view rest;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads an unsigned decimal number of at most limit after optional blanks; false when there is
// none or it is larger.
bool ReadDecimal(std::string_view& line, int limit, int& value) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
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
    // A number ends at a blank or at the end of the line.
    return line.empty() || IsBlank(line.front());
}

} // namespace

bool ParseJascPalette(std::string_view text, std::vector<PaletteEntry>& entries) {
    Lines lines(text);
    std::string_view line;
    if (!lines.Next(line) || line != jascMagic || !lines.Next(line) || line != "0100") {
        return false;
    }
    int count = 0;
    if (!lines.Next(line) || !ReadDecimal(line, 256, count) || !line.empty() || count == 0) {
        return false;
    }
    std::vector<PaletteEntry> read;
    read.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int rgb[3];
        if (!lines.Next(line)) {
            return false;
        }
        for (int& value : rgb) {
            if (!ReadDecimal(line, 255, value)) {
                return false;
            }
        }
        if (!line.empty()) {
            return false;
        }
        read.push_back({static_cast<uint8_t>(rgb[0] >> 2), static_cast<uint8_t>(rgb[1] >> 2),
                        static_cast<uint8_t>(rgb[2] >> 2)});
    }
    while (lines.Next(line)) {
        if (!line.empty()) {
            return false;
        }
    }
    entries = std::move(read);
    return true;
}
