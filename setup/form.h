// A form of labelled input fields with an OK button in a text window, edited with the keyboard
// alone: Enter and the cursor keys move between the fields and the button, Esc leaves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "setup/text_window.h"

enum class FieldType : uint8_t {
    text = 1,            // any character
    number = 2,          // a real number, cleaned to two decimals or none
    yesNo = 3,           // J or N
    singleCharacter = 4, // one character
    wholeNumber = 5,     // a number cleaned to no decimals
};

// How the editing of a field ended.
enum class EditEnd : uint8_t {
    enter = 0,
    up = 1,
    down = 2,
    escape = 3,
};

struct FormField {
    std::string label; // code page 437; the value stands right after it
    int column = 0;    // of the label
    int row = 0;
    int length = 0; // cells of the value
    FieldType type = FieldType::text;
    std::string value; // code page 437
};

constexpr int maxFormFields = 50;
// Slots 1..maxFormFields; slot 0 is unused so that field numbers and slots agree.
extern std::array<FormField, maxFormFields + 1> formFields;

inline constexpr std::string_view okButtonText = "  OK  ";

// What RunForm returns.
constexpr int formConfirmed = 0;
constexpr int formEscaped = 1;

// Opens the window, shows fields 1..fieldCount and the OK button and lets the user edit them
// until Enter or O on the button (formConfirmed) or Esc anywhere (formEscaped). The window stays
// open for the caller to close; the fields keep their values, the edited ones cleaned.
int RunForm(int column, int row, int width, int height, int frameStyle, int scheme, int fieldCount,
            int okColumn, int okRow, bool closeBox, bool shadow, std::string_view title,
            TextWindow& saveArea);

// Edits text in place at (column, row) in a field of length cells: characters are appended or
// deleted at the end only, and once the field is full a typed character replaces the last one.
// With numbersOnly only + , - . and the digits are taken. Whatever was typed stays in text,
// even on Esc.
EditEnd EditField(int column, int row, int length, int foreground, int background,
                  std::string& text, bool numbersOnly);

// The text cleaned by the field's type and cut to its length.
std::string NormalizeFieldText(std::string_view text, FieldType type, int length);
