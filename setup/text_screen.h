// The 80x25 colour text screen pwsetup draws on: each cell a code page 437 character and an
// attribute byte, a current attribute that writing goes through, and the text cursor. The
// widgets change only these cells; the terminal backend shows them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int screenColumns = 80;
constexpr int screenRows = 25;

// Attribute bits: 0-3 foreground 0..15, 4-6 background 0..7, 7 blink.
constexpr uint8_t blinkBit = 0x80;
// What the screen holds before anything is drawn: blanks in light grey on black.
constexpr uint8_t plainAttribute = 0x07;

// The cursor shape the firmware sets for the 16-line cells of the colour text mode.
constexpr uint8_t normalCursorFirst = 13;
constexpr uint8_t normalCursorLast = 14;

struct TextCell {
    uint8_t character = ' ';
    uint8_t attribute = plainAttribute;
    bool operator==(const TextCell&) const = default;
};

struct TextScreen {
    std::array<TextCell, screenColumns * screenRows> cells; // row by row
    uint8_t attribute = plainAttribute;                     // used by every write
    int cursorColumn = 1;                                   // 1..80
    int cursorRow = 1;                                      // 1..25
    uint8_t cursorFirst = normalCursorFirst;                // first scan line of the cursor
    uint8_t cursorLast = normalCursorLast;                  // last scan line; hidden below first
};

extern TextScreen textScreen;

// Blanks in the plain attribute, the cursor at the top left in its normal shape.
void ResetTextScreen();

// The cell at column 1..80, row 1..25.
TextCell& CellAt(int column, int row);

// Sets the foreground of the current attribute; above 15 sets the blink bit with the low four
// bits as the colour.
void SetForeground(int color);
// Sets the background of the current attribute; only its low three bits count.
void SetBackground(int color);

void MoveCursor(int column, int row);

// Moves the cursor to (column, row) and writes the text in the current attribute. Writing runs
// on into the next row after column 80, and past the last cell of the screen it scrolls the
// screen up by one row, as the console does.
void WriteAt(int column, int row, std::string_view text);

// A text of count copies of the character; empty for a count of 0 or less.
std::string RepeatChar(uint8_t character, int count);

// Puts one cell straight into the screen without moving the cursor, so not even the last cell
// scrolls.
void PutCell(int column, int row, uint8_t character, uint8_t attribute);

void SetCursorShape(uint8_t first, uint8_t last);
// A first line below the last one hides the cursor.
void HideCursor();
bool CursorVisible();
// A visible cursor over at least half of the 16 scan lines of a cell.
bool CursorIsBlock();

// Darkens one cell as a window's shadow does: the character stays, the background becomes black,
// the foreground dims by 8 (black becomes dark grey), the blink bit stays.
void ShadowCell(int column, int row);
