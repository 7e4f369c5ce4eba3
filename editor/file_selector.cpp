/*
 * Runs the modal window that yields a file name, picked from a list or typed. SelectFileName
 * resets fileList, fills it from the folder and draws it; the save modes then read a name from the
 * keyboard, the others loop over clicks and keys until Close sets done. Handlers change fileList
 * first and redraw from it. Names are numbered from 1, with 0 for none, and the selected one stays
 * within the rows shown.
 */
#include "editor/file_selector.h"

#include <cctype>

#include "editor/editor_state.h"
#include "editor/pointer_tracking.h"
#include "platform/files.h"
#include "platform/font8.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/small_font.h"
#include "platform/system.h"

FileList fileList;

namespace {

// What the opener draws where the window was, once it closes; set by every opening.
void (*coveredRedraw)() = nullptr;

struct ModeInfo {
    const char* wildcard;
    const char* extension; // appended to a typed name; empty in the list modes
    bool typed;
};

// The order must follow FileSelectorMode, whose values start at 1: savePalette, 5, takes the row
// at index 4.
const ModeInfo modes[] = {
    {"*.SPR", "", false},    // loadSprite
    {"*.SPR", ".SPR", true}, // saveSprite
    {"*.SPR", "", false},    // mergeSprite
    {"*.PAL", "", false},    // loadPalette
    {"*.PAL", ".PAL", true}, // savePalette
};

const ModeInfo& InfoOf(FileSelectorMode mode) {
    return modes[static_cast<int>(mode) - 1];
}

// A name as the list shows it: upper-cased and cut to twelve characters.
std::string ShownName(const std::string& name) {
    std::string shown = name.substr(0, shownNameLength);
    for (char& c : shown) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return shown;
}

// The edges themselves do not count: with 82 and 118 the columns 83 to 117 match, just the face
// DrawButton fills.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x > left && x < right && y > top && y < bottom;
}

void ClearNameField() {
    FillBox(13, 57, 78, 64, 247);
    DrawFrameBox(12, 56, 79, 65, 243);
}

void DrawButton(int top) {
    FillBox(83, top + 1, 119, top + 19, 247);
    FillBox(82, top, 118, top + 18, 240);
    FillBox(83, top + 1, 117, top + 17, 241);
}

void DrawWindow() {
    FillBox(10, 40, 122, 164, 244);
    DrawFrameBox(10, 40, 122, 164, 245);
    DrawShadowedLabel(41, 47, "SELECT FILENAME", 240, 243);
    ClearNameField();

    FillBox(70, 69, 79, 161, 245);
    DrawFrameBox(70, 69, 79, 161, 247);
    DrawFrameBox(70, 82, 79, 148, 247);
    // The arrows: 2, 4 and 6 pixels wide, pointing up at the top and down at the bottom.
    FillBox(74, 73, 75, 74, 250);
    FillBox(73, 75, 76, 76, 250);
    FillBox(72, 77, 77, 79, 250);
    FillBox(72, 152, 77, 154, 250);
    FillBox(73, 155, 76, 156, 250);
    FillBox(74, 157, 75, 158, 250);

    DrawButton(76);
    DrawText8("OK", 93, 83, 240);
    DrawText8("OK", 92, 82, 250);
    DrawButton(136);
    DrawShadowedLabel(86, 143, "CHANCEL", 250, 240);
}

void DrawRow(int row, const std::string& name, bool isSelected) {
    const int y = 70 + 6 * row;
    std::string shown = ShownName(name);
    shown.resize(shownNameLength, ' ');
    FillBox(14, y, 14 + 4 * shownNameLength, y + 6, isSelected ? 250 : 243);
    DrawLabel(15, y + 1, shown, isSelected ? 255 : 245);
}

void RedrawList() {
    FillBox(71, 83, 78, 147, 245);
    const int count = static_cast<int>(fileList.names.size());
    if (count > 0) {
        for (int row = 0; row < fileListRows && fileList.firstShown + row <= count; ++row) {
            const int number = fileList.firstShown + row;
            DrawRow(row, fileList.names[number - 1], number == fileList.selected);
        }
        if (fileList.selected - fileList.firstShown < fileListRows) {
            ClearNameField();
            DrawLabel(14, 58, ShownName(fileList.names[fileList.selected - 1]), 255);
        }
    }
    const int p = ThumbPosition(fileList.selected, count);
    FillBox(71, 82 + p, 78, 85 + p, 255);
}

// At the top row the list scrolls with the selection, which so stays visible. A click on an arrow
// is not waited out: a held button comes back here from the loop, paced by the wait.
void StepUp() {
    if (fileList.selected > 1) {
        if (fileList.selected == fileList.firstShown) {
            --fileList.firstShown;
        }
        --fileList.selected;
        RedrawList();
        Wait(100);
    }
}

void StepDown() {
    if (fileList.selected < static_cast<int>(fileList.names.size())) {
        // With firstShown 4 the last row holds number 18; stepping on to 19 moves the top row to
        // 5.
        if (fileList.selected == fileList.firstShown + fileListRows - 1) {
            ++fileList.firstShown;
        }
        ++fileList.selected;
        RedrawList();
        Wait(100);
    }
}

// Closing puts back what the window covered, as its opener draws it.
void Close() {
    fileList.done = true;
    FillBox(10, 40, 122, 164, 0);
    if (coveredRedraw != nullptr) {
        coveredRedraw();
    }
}

void Cancel() {
    // Zero makes SelectFileName return the empty name, as it also does when no file matched.
    fileList.selected = 0;
    Close();
}

void HandleClick() {
    const int x = editor.mouseX;
    const int y = editor.mouseY;
    if (Inside(x, y, 82, 136, 118, 154)) {
        Cancel();
    } else if (Inside(x, y, 82, 76, 118, 94)) {
        Close();
    } else if (Inside(x, y, 70, 70, 78, 82)) {
        StepUp();
    } else if (Inside(x, y, 70, 148, 78, 160)) {
        StepDown();
    } else if (Inside(x, y, 13, 69, 70, 160)) {
        // Rows are six pixels high from y 70: a click at y 88 is row 3, which is number 8 when
        // firstShown is 5.
        const int number = fileList.firstShown + (y - 70) / 6;
        // An empty list has firstShown 0, so a click in its top row gives number 0, which the size
        // test alone would let through.
        if (fileList.names.empty() || number > static_cast<int>(fileList.names.size())) {
            return;
        }
        if (number == fileList.selected) {
            Close(); // a second click on the selected name confirms it
        } else {
            fileList.selected = number;
            RedrawList();
            // Without this the loop would meet the same press again, find the name selected and
            // confirm it.
            WaitForButtonRelease();
        }
    }
    if (fileList.done) {
        // The buttons and the list lie over the grid: the click that closes the window must not
        // reach the drawing tools once it is gone.
        WaitForButtonRelease();
    }
}

void HandleKey() {
    const uint8_t key = static_cast<uint8_t>(std::toupper(ReadKey()));
    if (key == 'C' || key == keyEscape) {
        Cancel();
    } else if (key == 'O' || key == keyEnter) {
        Close();
    } else if (key == keyExtended) {
        // The scan code is taken even when it has no use here; left waiting, it would be read as a
        // character.
        const uint8_t scan = ReadKey();
        if (scan == scanUp) {
            StepUp();
        } else if (scan == scanDown) {
            StepDown();
        }
    }
}

} // namespace

int ThumbPosition(int selected, int count) {
    // Rounds selected * 60 / count to the nearest whole: 3 of 7 gives 367 / 14 = 26. In a long
    // list the first names can round to 0, as 1 of 250 does, hence the lower bound.
    int p = count == 0 ? 0 : (selected * 120 + count) / (2 * count);
    if (p == 0 || selected == 1) {
        p = 1;
    }
    // Tested last, so it wins: a single name, and an empty list with both values 0, put the thumb
    // at 60.
    if (selected == count) {
        p = 60;
    }
    return p;
}

std::string EnterFileName() {
    ClearNameField();
    std::string name;
    for (;;) {
        // Characters are four pixels wide, so after three letters the cursor starts at x 26. After
        // a backspace it lands on the removed letter and wipes it.
        const int cell = 14 + 4 * static_cast<int>(name.size());
        FillBox(cell, 58, cell + 3, 63, 250);
        uint8_t key = ReadKey();
        FillBox(cell, 58, cell + 3, 63, 247);
        if (key == keyExtended) {
            // Cursor and function keys add nothing to a name.
            ReadKey();
            continue;
        }
        if (name.size() < typedNameLength) {
            if (key >= 'a' && key <= 'z') {
                key = static_cast<uint8_t>(key - 'a' + 'A');
            }
            if ((key >= 65 && key <= 92) || (key >= '0' && key <= '9')) {
                DrawLabel(cell, 58, std::string(1, static_cast<char>(key)), 255);
                name += static_cast<char>(key);
            }
        }
        if (key == keyEnter) {
            return name;
        }
        if (key == keyBackspace && !name.empty()) {
            name.pop_back();
        }
    }
}

std::string SelectFileName(FileSelectorMode mode, void (*redrawCovered)()) {
    const ModeInfo& info = InfoOf(mode);
    coveredRedraw = redrawCovered;
    // A fresh list, so that done and the selection of the last opening do not carry over.
    fileList = FileList{};
    fileList.names = FindFiles(info.wildcard);
    if (fileList.names.size() > fileListCapacity) {
        fileList.names.resize(fileListCapacity);
    }
    if (!fileList.names.empty()) {
        fileList.firstShown = 1;
        fileList.selected = 1;
    }
    DrawWindow();
    RedrawList();

    // Here the list is only for looking at: keys go to the name field, and Enter on an empty name
    // cancels.
    if (info.typed) {
        const std::string base = EnterFileName();
        Close();
        return base.empty() ? std::string() : base + info.extension;
    }

    ShowPointerAtMouse();
    while (!fileList.done) {
        TrackPointer();
        if (MouseButtons() != 0) {
            // The pointer comes off while the handlers draw, or its save-under would later put old
            // pixels back over the new ones.
            HidePointer(editor.pointerX, editor.pointerY);
            HandleClick();
            ShowPointerAtMouse();
        }
        // After a closing click, a waiting key is left for whoever reads next.
        if (!fileList.done && KeyPressed()) {
            HidePointer(editor.pointerX, editor.pointerY);
            HandleKey();
            ShowPointerAtMouse();
        }
    }
    HidePointer(editor.pointerX, editor.pointerY);
    return fileList.selected == 0 ? std::string() : fileList.names[fileList.selected - 1];
}
