#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/form.h"
#include "setup/headless_backend.h"
#include "setup/terminal_backend.h"
#include "tests/setup/screen_helpers.h"

namespace {

// Editing at (30, 12) in yellow on blue.
constexpr int fieldColumn = 30;
constexpr int fieldRow = 12;
constexpr int yellow = 14;
constexpr int blue = 1;
constexpr uint8_t editAttribute = 0x1E;

struct EditCase {
    const char* what;
    std::string text;
    int length;
    bool numbersOnly;
    KeyScript keys;
    std::string result;
    EditEnd end;
    int bells;
    int cursorOffset; // from the field's first cell
};

} // namespace

TEST(EditField, AppendsDeletesAndReplacesAtTheEnd) {
    const EditCase cases[] = {
        {"1 2 . 5 in a length-2 field", "", 2, true, KeyScript().Keys("12.5").Enter(), "15",
         EditEnd::enter, 0, 1},
        {"8 typed into a full 60", "60", 2, true, KeyScript().Keys("8").Enter(), "68",
         EditEnd::enter, 0, 1},
        {"cleared, then 75", "60", 2, true, KeyScript().Backspace(2).Keys("75").Enter(), "75",
         EditEnd::enter, 0, 1},
        {"cleared, then 0", "60", 2, true, KeyScript().Backspace(2).Keys("0").Enter(), "0",
         EditEnd::enter, 0, 1},
        {"1 2 . 5 in a cleared length-3 field", "999", 3, true,
         KeyScript().Backspace(3).Keys("12.5").Enter(), "125", EditEnd::enter, 0, 2},
        {"one backspace in a full field", "150", 3, true, KeyScript().Backspace().Enter(), "15",
         EditEnd::enter, 0, 2},
        {"two backspaces in a full field", "150", 3, true, KeyScript().Backspace(2).Enter(), "1",
         EditEnd::enter, 0, 1},
        {"backspace in an empty field rings", "", 3, true, KeyScript().Backspace().Enter(), "",
         EditEnd::enter, 1, 0},
        {"letters, slash and blank ring in a number field", "1", 3, true,
         KeyScript().Keys("a/ x5").Enter(), "15", EditEnd::enter, 4, 2},
        {"all number characters", "", 8, true, KeyScript().Keys("+,-.09").Enter(), "+,-.09",
         EditEnd::enter, 0, 6},
        {"a text field takes letters and blanks", "ab", 8, false, KeyScript().Keys("c D!").Enter(),
         "abc D!", EditEnd::enter, 0, 6},
        {"code page 437 letters", "", 8, false, KeyScript().Keys("\x94\x81").Enter(), "\x94\x81",
         EditEnd::enter, 0, 2},
        {"Esc keeps what was typed", "60", 2, true, KeyScript().Backspace(2).Keys("7").Escape(),
         "7", EditEnd::escape, 0, 1},
        {"cursor up", "60", 2, true, KeyScript().Up(), "60", EditEnd::up, 0, 1},
        {"cursor down", "6", 2, true, KeyScript().Keys("1").Down(), "61", EditEnd::down, 0, 1},
        {"other extended and control keys are ignored", "6", 3, true,
         KeyScript().Extended(75).Extended(71).Key(9).Key(1).Keys("2").Enter(), "62",
         EditEnd::enter, 0, 2},
        {"a text longer than the field is cut first", "12345", 3, true, KeyScript().Enter(), "123",
         EditEnd::enter, 0, 2},
    };
    for (const EditCase& c : cases) {
        StartKeys(c.keys);
        std::string text = c.text;
        const EditEnd end =
            EditField(fieldColumn, fieldRow, c.length, yellow, blue, text, c.numbersOnly);
        EXPECT_EQ(text, c.result) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_EQ(BellCount(), c.bells) << c.what;
        EXPECT_EQ(KeysLeft(), 0u) << c.what;
        std::string shown = c.result;
        shown.resize(static_cast<size_t>(c.length), ' ');
        EXPECT_EQ(TextAt(fieldColumn, fieldRow, c.length), shown) << c.what;
        EXPECT_TRUE(AttributeRunIs(fieldColumn, fieldRow, c.length, editAttribute)) << c.what;
        EXPECT_EQ(TextAt(fieldColumn + c.length, fieldRow, 1), " ") << c.what << ": nothing beyond";
        EXPECT_EQ(textScreen.cursorColumn, fieldColumn + c.cursorOffset) << c.what;
        EXPECT_EQ(textScreen.cursorRow, fieldRow) << c.what;
    }
}

TEST(EditField, TheCursorFollowsEveryKey) {
    // Length 3 from empty: 1 -> place 1, 2 -> place 2, 3 fills the field and stays on the last
    // cell, 4 replaces it there; backspace in the full field stays, the next one moves back.
    StartKeys(KeyScript().Keys("1234").Backspace(2).Enter());
    std::string text;
    EditField(fieldColumn, fieldRow, 3, yellow, blue, text, true);
    std::vector<int> places;
    for (const CursorSeen& seen : CursorLog()) {
        places.push_back(seen.column - fieldColumn);
    }
    EXPECT_EQ(places, (std::vector<int>{0, 1, 2, 2, 2, 2, 1}));
    EXPECT_EQ(text, "1");
}

TEST(NormalizeFieldText, CleansByFieldType) {
    struct Case {
        const char* text;
        FieldType type;
        int length;
        const char* result;
    };
    const Case cases[] = {
        // Numbers: two decimals when there is a positive fraction, else none; then cut.
        {"2.5", FieldType::number, 4, "2.50"},
        {"2.5", FieldType::number, 3, "2.5"},
        {"-2.5", FieldType::number, 4, "-3"}, // halves away from zero
        {"-2.4", FieldType::number, 4, "-2"},
        {"1.5", FieldType::number, 3, "1.5"},
        {"0.25", FieldType::number, 4, "0.25"},
        {"125", FieldType::number, 3, "125"},
        {"1234", FieldType::number, 3, "123"},
        {" 60", FieldType::number, 3, "60"},
        {"+7", FieldType::number, 3, "7"},
        {"12.", FieldType::number, 3, "12"},
        {"", FieldType::number, 3, "0"},
        {"abc", FieldType::number, 3, "0"},
        {"1,5", FieldType::number, 3, "0"},
        {"1.2.3", FieldType::number, 5, "0"},
        {"--1", FieldType::number, 3, "0"},
        {"5 ", FieldType::number, 3, "0"},
        {"1e3", FieldType::number, 4, "0"},
        // Whole numbers: never decimals.
        {"2.5", FieldType::wholeNumber, 3, "3"},
        {"-2.5", FieldType::wholeNumber, 3, "-3"},
        {"2.4", FieldType::wholeNumber, 3, "2"},
        {"-0.4", FieldType::wholeNumber, 3, "0"},
        {"x", FieldType::wholeNumber, 3, "0"},
        // Yes/no: the first character only.
        {"y", FieldType::yesNo, 1, "J"},
        {"Y", FieldType::yesNo, 1, "J"},
        {"1", FieldType::yesNo, 1, "J"},
        {"0", FieldType::yesNo, 1, "N"},
        {"J", FieldType::yesNo, 1, "J"},
        {"N", FieldType::yesNo, 1, "N"},
        {"j", FieldType::yesNo, 1, "j"},
        {"n", FieldType::yesNo, 1, "n"},
        {"Nein", FieldType::yesNo, 1, "N"},
        {"x", FieldType::yesNo, 1, ""},
        {"a", FieldType::yesNo, 1, ""},
        {"5", FieldType::yesNo, 1, ""},
        {"2", FieldType::yesNo, 1, ""},
        {"", FieldType::yesNo, 1, ""},
        // Text and single characters stay as they are.
        {"Hallo 1.5", FieldType::text, 3, "Hallo 1.5"},
        {"ab", FieldType::singleCharacter, 1, "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizeFieldText(c.text, c.type, c.length), c.result)
            << "\"" << c.text << "\" as type " << int(c.type) << " in " << c.length;
    }
}

namespace {

// Three fields in scheme 5 inside a window at (10, 3): labels in column 12.
constexpr int formScheme = 5;
constexpr int okColumn = 14;
constexpr int okRow = 12;

void SetUpFields() {
    formFields[1] = {"Eins: ", 12, 6, 3, FieldType::number, "10"};
    formFields[2] = {"Zwei: ", 12, 7, 3, FieldType::number, "20"};
    formFields[3] = {"Name: ", 12, 8, 5, FieldType::text, "abc"};
}

int RunTestForm(TextWindow& window) {
    return RunForm(10, 3, 30, 8, 0, formScheme, 3, okColumn, okRow, false, true, "Form", window);
}

// Which part of the form waits for a key: a field's value place by its row, or the button.
std::string FocusWhereKeysRanOut(const KeyScript& keys) {
    SetUpFields();
    StartKeys(keys);
    TextWindow window;
    try {
        RunTestForm(window);
    } catch (const KeysRanOut&) {
        const CursorSeen& seen = CursorLog().back();
        if (!seen.visible) {
            const bool okFocused = AttributeRunIs(okColumn, okRow, 6, 0x1E);
            return okFocused ? "OK" : "hidden cursor, OK not focused";
        }
        for (int k = 1; k <= 3; ++k) {
            if (seen.row == formFields[static_cast<size_t>(k)].row) {
                return "field " + std::to_string(k);
            }
        }
        return "cursor in no field";
    }
    return "form ended";
}

} // namespace

TEST(RunForm, FocusMovesBetweenFieldsAndTheButton) {
    struct Case {
        const char* what;
        KeyScript keys;
        const char* focus;
    };
    const Case cases[] = {
        {"the first field at start", KeyScript(), "field 1"},
        {"Enter to the next field", KeyScript().Enter(), "field 2"},
        {"down to the next field", KeyScript().Down(), "field 2"},
        {"after the last field the button", KeyScript().Enter(3), "OK"},
        {"up on field 1 goes to the button", KeyScript().Up(), "OK"},
        {"up on field 2 goes to field 1", KeyScript().Enter().Up(), "field 1"},
        {"down on the button goes to field 1", KeyScript().Up().Down(), "field 1"},
        {"up on the button goes to the last field", KeyScript().Up().Up(), "field 3"},
        {"other keys on the button do nothing", KeyScript().Up().Keys("x 1").Extended(75), "OK"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FocusWhereKeysRanOut(c.keys), c.focus) << c.what;
        EXPECT_EQ(BellCount(), 0) << c.what;
    }
}

TEST(RunForm, EndsWithOkOrEsc) {
    struct Case {
        const char* what;
        KeyScript keys;
        int result;
    };
    const Case cases[] = {
        {"Enter on the button", KeyScript().Up().Enter(), formConfirmed},
        {"O on the button", KeyScript().Up().Keys("O"), formConfirmed},
        {"o on the button", KeyScript().Up().Keys("o"), formConfirmed},
        {"Esc on the button", KeyScript().Up().Escape(), formEscaped},
        {"Esc in field 2", KeyScript().Enter().Escape(), formEscaped},
        {"Enter through every field and the button", KeyScript().Enter(4), formConfirmed},
    };
    for (const Case& c : cases) {
        SetUpFields();
        StartKeys(c.keys);
        TextWindow window;
        EXPECT_EQ(RunTestForm(window), c.result) << c.what;
        EXPECT_EQ(KeysLeft(), 0u) << c.what;
        EXPECT_FALSE(window.savedCells.empty()) << c.what << ": the window stays open";
    }
}

TEST(RunForm, DrawsLabelsValuesAndButtonInTheSchemeColours) {
    SetUpFields();
    StartKeys(KeyScript());
    TextWindow window;
    EXPECT_THROW(RunTestForm(window), KeysRanOut);
    // Scheme 5: labels (3, 1), values (7, 0), field being edited (1, 14), button (4, 14).
    EXPECT_EQ(TextAt(12, 7, 6), "Zwei: ");
    EXPECT_TRUE(AttributeRunIs(12, 7, 6, 0x31));
    EXPECT_EQ(TextAt(18, 7, 3), "20 ");
    EXPECT_TRUE(AttributeRunIs(18, 7, 3, 0x70));
    EXPECT_EQ(TextAt(18, 8, 5), "abc  ");
    EXPECT_TRUE(AttributeRunIs(18, 8, 5, 0x70));
    EXPECT_EQ(TextAt(18, 6, 3), "10 ");
    EXPECT_TRUE(AttributeRunIs(18, 6, 3, 0x1E)) << "field 1 is being edited";
    EXPECT_EQ(TextAt(okColumn, okRow, 6), "  OK  ");
    EXPECT_TRUE(AttributeRunIs(okColumn, okRow, 6, 0x4E));

    const CursorSeen& seen = CursorLog().back();
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.block);
    EXPECT_EQ(seen.column, 20) << "after the 2 characters of 10";
    EXPECT_EQ(seen.row, 6);
}

TEST(RunForm, TheCursorShowsOnlyWhileAFieldIsEdited) {
    SetUpFields();
    StartKeys(KeyScript().Enter(3).Down());
    TextWindow window;
    EXPECT_THROW(RunTestForm(window), KeysRanOut);
    const std::vector<CursorSeen>& log = CursorLog();
    ASSERT_EQ(log.size(), 6u) << "three fields, the button twice (0 then 80), field 1";
    for (size_t i : {0u, 1u, 2u, 5u}) {
        EXPECT_TRUE(log[i].visible && log[i].block) << "key " << i << " read in a field";
    }
    EXPECT_FALSE(log[3].visible) << "at the button";
    EXPECT_FALSE(log[4].visible) << "at the button";
    EXPECT_TRUE(AttributeRunIs(okColumn, okRow, 6, 0x4E)) << "the button no longer focused";
    EXPECT_TRUE(AttributeRunIs(18, 8, 5, 0x70)) << "field 3 redrawn in value colours";
}

TEST(RunForm, FieldsAreCutFirstAndCleanedWhenEdited) {
    formFields[1] = {"A: ", 12, 6, 3, FieldType::number, "12.5"};
    formFields[2] = {"B: ", 12, 7, 4, FieldType::yesNo, "yes"};
    formFields[3] = {"C: ", 12, 8, 3, FieldType::singleCharacter, "xyz"};
    formFields[4] = {"D: ", 12, 9, 3, FieldType::number, "9876"};
    // Edit field 1 (emptied: cleaned to 0) and field 2, then Esc in field 3.
    StartKeys(KeyScript().Backspace(3).Enter().Enter().Escape());
    TextWindow window;
    EXPECT_EQ(RunForm(10, 3, 30, 8, 0, 5, 4, okColumn, okRow, false, false, "", window),
              formEscaped);
    EXPECT_EQ(formFields[1].value, "0");
    EXPECT_EQ(formFields[2].length, 1) << "a yes/no field has one cell";
    EXPECT_EQ(formFields[2].value, "J") << "y cleaned";
    EXPECT_EQ(formFields[3].length, 1) << "a single character has one cell";
    EXPECT_EQ(formFields[3].value, "x");
    EXPECT_EQ(formFields[4].value, "987") << "never edited, only cut";
    EXPECT_EQ(TextAt(15, 6, 3), "0  ") << "field 1 redrawn after cleaning";
}
