#include "setup/text_screen.h"

#include <algorithm>

TextScreen textScreen;

namespace {

bool OnScreen(int column, int row) {
    return column >= 1 && column <= screenColumns && row >= 1 && row <= screenRows;
}

void ScrollUp() {
    std::copy(textScreen.cells.begin() + screenColumns, textScreen.cells.end(),
              textScreen.cells.begin());
    std::fill(textScreen.cells.end() - screenColumns, textScreen.cells.end(),
              TextCell{' ', textScreen.attribute});
}

} // namespace

void ResetTextScreen() {
    textScreen = TextScreen{};
}

TextCell& CellAt(int column, int row) {
    return textScreen.cells[static_cast<size_t>((row - 1) * screenColumns + (column - 1))];
}

void SetForeground(int color) {
    uint8_t attribute = textScreen.attribute & 0x70;
    attribute |= static_cast<uint8_t>(color & 0x0F);
    if (color > 15) {
        attribute |= blinkBit;
    }
    textScreen.attribute = attribute;
}

void SetBackground(int color) {
    textScreen.attribute =
        static_cast<uint8_t>((textScreen.attribute & 0x8F) | ((color & 0x07) << 4));
}

void MoveCursor(int column, int row) {
    textScreen.cursorColumn = std::clamp(column, 1, screenColumns);
    textScreen.cursorRow = std::clamp(row, 1, screenRows);
}

void WriteAt(int column, int row, std::string_view text) {
    MoveCursor(column, row);
    for (const char c : text) {
        CellAt(textScreen.cursorColumn, textScreen.cursorRow) = {static_cast<uint8_t>(c),
                                                                 textScreen.attribute};
        if (++textScreen.cursorColumn > screenColumns) {
            textScreen.cursorColumn = 1;
            if (++textScreen.cursorRow > screenRows) {
                textScreen.cursorRow = screenRows;
                ScrollUp();
            }
        }
    }
}

std::string RepeatChar(uint8_t character, int count) {
    return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(character));
}

void PutCell(int column, int row, uint8_t character, uint8_t attribute) {
    if (OnScreen(column, row)) {
        CellAt(column, row) = {character, attribute};
    }
}

void SetCursorShape(uint8_t first, uint8_t last) {
    textScreen.cursorFirst = first;
    textScreen.cursorLast = last;
}

void HideCursor() {
    SetCursorShape(1, 0);
}

bool CursorVisible() {
    return textScreen.cursorFirst <= textScreen.cursorLast;
}

bool CursorIsBlock() {
    return CursorVisible() && textScreen.cursorLast - textScreen.cursorFirst + 1 >= 8;
}

void ShadowCell(int column, int row) {
    if (!OnScreen(column, row)) {
        return;
    }
    TextCell& cell = CellAt(column, row);
    const int foreground = cell.attribute & 0x0F;
    int shadowed = foreground;
    if (foreground == 0) {
        shadowed = 8;
    } else if (foreground >= 8) {
        shadowed = foreground - 8;
    }
    cell.attribute = static_cast<uint8_t>((cell.attribute & blinkBit) | shadowed);
}
