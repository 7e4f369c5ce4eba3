#include "setup/form.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "setup/terminal_backend.h"
#include "setup/text_screen.h"

std::array<FormField, maxFormFields + 1> formFields;

namespace {

// The cursor shape while a field is edited: a block over the lower half of the cell.
constexpr uint8_t editCursorFirst = 8;
constexpr uint8_t editCursorLast = 16;

// + , - . and the digits: codes 43 to 57 without the slash.
bool IsNumberCharacter(uint8_t key) {
    return key >= 43 && key <= 57 && key != 47;
}

int ValueColumn(const FormField& field) {
    return field.column + static_cast<int>(field.label.size());
}

void DrawValue(const FormField& field, int scheme) {
    UseSchemeColors(scheme, 7, 8);
    WriteAt(ValueColumn(field), field.row, RepeatChar(' ', field.length));
    WriteAt(ValueColumn(field), field.row, field.value);
}

void DrawOkButton(int column, int row, int scheme, bool focused) {
    if (focused) {
        UseSchemeColors(scheme, 11, 12);
    } else {
        UseSchemeColors(scheme, 13, 14);
    }
    WriteAt(column, row, okButtonText);
}

// Reads a decimal real number after leading blanks: an optional sign, digits with an optional
// fraction, nothing after. False for anything else. Independent of the locale, which may use a
// comma for the decimal point.
bool ReadRealNumber(std::string_view text, double& value) {
    size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) {
        return false;
    }
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    const std::string_view digits = text.substr(at);
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') {
        return false;
    }
    // from_chars would also take exponents, "inf" and "nan"; a field holds plain decimals only.
    if (digits.find_first_not_of("0123456789.") != std::string_view::npos ||
        digits.find_first_of("0123456789") == std::string_view::npos ||
        digits.find('.') != digits.rfind('.')) {
        return false;
    }
    double parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

std::string FormatNumber(double value, int decimals) {
    if (decimals == 0) {
        // Halves round away from zero; no "-0".
        value = std::round(value);
        if (value == 0) {
            value = 0;
        }
    }
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return "0";
    }
    return std::string(buffer, end);
}

std::string CutTo(std::string text, int length) {
    if (length >= 0 && text.size() > static_cast<size_t>(length)) {
        text.resize(static_cast<size_t>(length));
    }
    return text;
}

std::string NormalizeYesNo(std::string_view text) {
    if (text.empty()) {
        return "";
    }
    switch (text.front()) {
    case '1':
    case 'Y':
    case 'y':
        return "J";
    case '0':
        return "N";
    case 'J':
    case 'j':
    case 'N':
    case 'n':
        return std::string(1, text.front());
    default:
        return "";
    }
}

enum class OkAnswer { confirm, escape, up, down };

OkAnswer WaitAtOkButton() {
    for (;;) {
        const uint8_t key = TerminalReadKey();
        if (key == keyEnter || key == 'O' || key == 'o') {
            return OkAnswer::confirm;
        }
        if (key == keyEscape) {
            return OkAnswer::escape;
        }
        if (key == keyExtended) {
            const uint8_t scan = TerminalReadKey();
            if (scan == scanUp) {
                return OkAnswer::up;
            }
            if (scan == scanDown) {
                return OkAnswer::down;
            }
        }
    }
}

} // namespace

EditEnd EditField(int column, int row, int length, int foreground, int background,
                  std::string& text, bool numbersOnly) {
    const size_t size = static_cast<size_t>(std::max(length, 0));
    if (text.size() > size) {
        text.resize(size);
    }
    SetForeground(foreground);
    SetBackground(background);
    WriteAt(column, row, RepeatChar(' ', length));
    WriteAt(column, row, text);
    int p = text.size() == size ? length - 1 : static_cast<int>(text.size());
    p = std::max(p, 0);
    MoveCursor(column + p, row);

    for (;;) {
        const uint8_t key = TerminalReadKey();
        if (key == keyEnter) {
            return EditEnd::enter;
        }
        if (key == keyEscape) {
            return EditEnd::escape;
        }
        if (key == keyExtended) {
            const uint8_t scan = TerminalReadKey();
            if (scan == scanUp) {
                return EditEnd::up;
            }
            if (scan == scanDown) {
                return EditEnd::down;
            }
            continue;
        }
        if (key == keyBackspace) {
            if (text.empty()) {
                TerminalBell();
                continue;
            }
            if (text.size() < size) {
                --p;
            }
            WriteAt(column + p, row, " ");
            text.pop_back();
            MoveCursor(column + p, row);
            continue;
        }
        if (key < 32) {
            continue;
        }
        // A field without cells takes nothing.
        if ((numbersOnly && !IsNumberCharacter(key)) || size == 0) {
            TerminalBell();
            continue;
        }
        const std::string typed(1, static_cast<char>(key));
        WriteAt(column + p, row, typed);
        if (text.size() < size) {
            text += typed;
            if (text.size() < size) {
                ++p;
            }
        } else {
            text.back() = static_cast<char>(key);
        }
        MoveCursor(column + p, row);
    }
}

std::string NormalizeFieldText(std::string_view text, FieldType type, int length) {
    switch (type) {
    case FieldType::yesNo:
        return NormalizeYesNo(text);
    case FieldType::number:
    case FieldType::wholeNumber: {
        double value = 0;
        if (!ReadRealNumber(text, value)) {
            value = 0;
        }
        const bool fraction = value - std::trunc(value) > 0;
        const int decimals = type == FieldType::number && fraction ? 2 : 0;
        return CutTo(FormatNumber(value, decimals), length);
    }
    case FieldType::text:
    case FieldType::singleCharacter:
        break;
    }
    return std::string(text);
}

int RunForm(int column, int row, int width, int height, int frameStyle, int scheme, int fieldCount,
            int okColumn, int okRow, bool closeBox, bool shadow, std::string_view title,
            TextWindow& saveArea) {
    fieldCount = std::clamp(fieldCount, 0, maxFormFields);
    for (int k = 1; k <= fieldCount; ++k) {
        FormField& field = formFields[static_cast<size_t>(k)];
        if (field.type == FieldType::yesNo ||
            (field.type == FieldType::singleCharacter && field.length > 1)) {
            field.length = 1;
        }
        field.value = CutTo(field.value, field.length);
    }

    OpenTextWindow(column, row, width, height, frameStyle, scheme, closeBox, shadow, title,
                   saveArea);
    // The colours come from the scheme table; a scheme outside it has none, and the window
    // refused it already.
    if (scheme < 0 || scheme >= colorSchemeCount) {
        scheme = 0;
    }

    for (int k = 1; k <= fieldCount; ++k) {
        const FormField& field = formFields[static_cast<size_t>(k)];
        UseSchemeColors(scheme, 3, 4);
        WriteAt(field.column, field.row, field.label);
        DrawValue(field, scheme);
    }
    DrawOkButton(okColumn, okRow, scheme, false);

    const int okFocus = fieldCount + 1;
    int focus = 1;
    for (;;) {
        if (focus <= fieldCount) {
            FormField& field = formFields[static_cast<size_t>(focus)];
            SetCursorShape(editCursorFirst, editCursorLast);
            std::string text = field.value;
            const bool numbersOnly =
                field.type == FieldType::number || field.type == FieldType::wholeNumber;
            const EditEnd end =
                EditField(ValueColumn(field), field.row, field.length, SchemeSlot(scheme, 12),
                          SchemeSlot(scheme, 11), text, numbersOnly);
            field.value = NormalizeFieldText(text, field.type, field.length);
            HideCursor();
            DrawValue(field, scheme);
            switch (end) {
            case EditEnd::enter:
            case EditEnd::down:
                ++focus;
                break;
            case EditEnd::up:
                focus = focus == 1 ? okFocus : focus - 1;
                break;
            case EditEnd::escape:
                return formEscaped;
            }
            continue;
        }

        DrawOkButton(okColumn, okRow, scheme, true);
        const OkAnswer answer = WaitAtOkButton();
        if (answer == OkAnswer::confirm) {
            return formConfirmed;
        }
        if (answer == OkAnswer::escape) {
            return formEscaped;
        }
        DrawOkButton(okColumn, okRow, scheme, false);
        // A form without fields keeps the focus on its button.
        if (fieldCount > 0) {
            focus = answer == OkAnswer::up ? fieldCount : 1;
        }
    }
}
