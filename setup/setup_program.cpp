#include "setup/setup_program.h"

#include <algorithm>
#include <charconv>

#include "setup/form.h"
#include "setup/terminal_backend.h"
#include "setup/text_screen.h"

namespace {

// Texts in code page 437: 0x94 is o umlaut, 0xE1 sharp s, 0x81 u umlaut.
constexpr std::string_view setupTitle = "Pix-Weaver SETUP V1.0";
constexpr std::string_view formTitle = "Startwerte f\x81r Pix-Weaver";

struct SettingsFieldLayout {
    std::string_view label; // 21 characters, blanks included
    int row;
    int length;
    FieldType type;
};

constexpr int labelColumn = 25;

const SettingsFieldLayout settingsFields[settingsFieldCount] = {
    {"Gr\x94\xe1"
     "e in X-Richtung: ",
     10, 2, FieldType::number},
    {"Gr\x94\xe1"
     "e in Y-Richtung: ",
     12, 2, FieldType::number},
    {"Max. Anzahl Bilder : ", 14, 3, FieldType::number},
    {"Animations-SPEED   : ", 16, 3, FieldType::number},
    {"Paletten-File      : ", 18, 8, FieldType::text},
};

constexpr int paletteNameLength = 8;
constexpr uint8_t largestSide = 60;

std::string RightAligned(unsigned value, int length) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < length) {
        text.insert(0, static_cast<size_t>(length) - text.size(), ' ');
    }
    return text;
}

// A whole decimal number after leading blanks, with an optional sign; 0 for any other text.
int64_t WholeNumberOf(std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(start);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return 0;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return negative ? -value : value;
}

const std::string& FieldText(int field) {
    return formFields[static_cast<size_t>(field)].value;
}

} // namespace

void FillSettingsFields(const SettingsRecord& record) {
    const unsigned numbers[] = {record.width, record.height, record.maxFrames, record.speed};
    for (int k = 1; k <= settingsFieldCount; ++k) {
        const SettingsFieldLayout& layout = settingsFields[k - 1];
        FormField& field = formFields[static_cast<size_t>(k)];
        field.label = layout.label;
        field.column = labelColumn;
        field.row = layout.row;
        field.length = layout.length;
        field.type = layout.type;
        field.value = k <= 4 ? RightAligned(numbers[k - 1], layout.length) : record.paletteName;
    }
}

int SettingsForm(TextWindow& saveArea) {
    return RunForm(20, 6, 40, 12, 0, 5, settingsFieldCount, 22, 20, false, true, formTitle,
                   saveArea);
}

SettingsRecord SettingsFromFields() {
    SettingsRecord record;
    // The low bits of the number as it was typed: minus one is 255 or 65535.
    const auto low8 = [](int64_t value) { return static_cast<uint8_t>(value & 0xFF); };
    const auto low16 = [](int64_t value) { return static_cast<uint16_t>(value & 0xFFFF); };
    record.width = std::min(low8(WholeNumberOf(FieldText(1))), largestSide);
    record.height = std::min(low8(WholeNumberOf(FieldText(2))), largestSide);
    record.maxFrames = low16(WholeNumberOf(FieldText(3)));
    record.speed = low16(WholeNumberOf(FieldText(4)));
    record.paletteName = FieldText(5).substr(0, paletteNameLength);
    return record;
}

int RunSetup(std::string& message) {
    // Nothing is read or written before the terminal is known to show the form.
    std::string reason;
    if (!TerminalOpen(reason)) {
        message = reason;
        return 1;
    }

    TextWindow screenWindow;
    OpenTextWindow(1, 1, 78, 21, 0, 0, false, false, setupTitle, screenWindow);
    FillSettingsFields(ReadSettingsFile());

    // OK and Esc alike keep what the form shows.
    TextWindow formWindow;
    SettingsForm(formWindow);
    const bool written = WriteSettingsFile(SettingsFromFields());

    CloseTextWindow(formWindow);
    CloseTextWindow(screenWindow);
    // The form leaves the cursor hidden; the user gets it back as the firmware shapes it.
    SetCursorShape(normalCursorFirst, normalCursorLast);
    TerminalClose();

    if (!written) {
        message = std::string("could not write ") + settingsFileName + "; it is as it was before";
        return 1;
    }
    return 0;
}
