#include "palette/jasc_palette.h"

#include "palette/palette_text.h"

namespace {

JascReading Problem(JascProblem problem, size_t line, int count = 0) {
    JascReading reading;
    reading.problem = problem;
    reading.line = line;
    reading.count = count;
    return reading;
}

} // namespace

JascReading ReadJascPalette(std::string_view text, JascEnding ending) {
    const std::vector<std::string_view> lines = PaletteTextLines(text);
    if (lines.size() < 3) {
        return Problem(JascProblem::cutShort, 0);
    }
    if (lines[0] != jascMagic) {
        return Problem(JascProblem::badLine, 1);
    }
    if (lines[1] != "0100") {
        return Problem(JascProblem::badLine, 2);
    }
    std::string_view countLine = lines[2];
    int count = 0;
    if (!ReadWholeNumber(countLine, 9999, count) || !countLine.empty()) {
        return Problem(JascProblem::badLine, 3);
    }
    if (count == 0 || count > 256) {
        return Problem(count == 0 ? JascProblem::noColours : JascProblem::tooManyColours, 3, count);
    }
    const size_t end = 3 + static_cast<size_t>(count);
    if (lines.size() < end ||
        (ending == JascEnding::lineEnd && lines.size() == end && text.back() != '\n')) {
        return Problem(JascProblem::coloursMissing, lines.size(), count);
    }
    JascReading reading;
    reading.count = count;
    reading.entries.resize(static_cast<size_t>(count));
    for (size_t i = 3; i < end; ++i) {
        std::string_view line = lines[i];
        if (!ReadColourValues(line, reading.entries[i - 3]) || !line.empty()) {
            return Problem(JascProblem::badLine, i + 1, count);
        }
    }
    if (ending == JascEnding::blankLines) {
        for (size_t i = end; i < lines.size(); ++i) {
            if (!lines[i].empty()) {
                return Problem(JascProblem::textAfterColours, i + 1, count);
            }
        }
    }
    return reading;
}
