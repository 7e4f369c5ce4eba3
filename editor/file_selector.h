// The one dialog through which the editor obtains a file name: a window over the left half of
// the screen that lists the matching files of the current folder, or takes a typed name. It belongs
// to the floor, like the prompts: the disk commands and the colour menu open it, and it knows
// neither; whoever opens it says how to redraw what it covered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class FileSelectorMode : uint8_t {
    loadSprite = 1,
    saveSprite = 2,
    mergeSprite = 3,
    loadPalette = 4,
    savePalette = 5,
};

constexpr int fileListCapacity = 250;
constexpr int fileListRows = 15;
constexpr int shownNameLength = 12;
constexpr int typedNameLength = 8;

struct FileList {
    std::vector<std::string> names; // real names in a stable order, at most fileListCapacity
    int firstShown = 0;             // number (from 1) of the name in the top row; 0 when empty
    int selected = 0;               // number of the selected name; 0 when none
    bool done = false;
};

// The list of the dialog now open, for tests to look at.
extern FileList fileList;

// A picked name as it is in the folder, a typed base name with the mode's extension, or the
// empty name when the user cancels. Closing blanks the window and calls redrawCovered to put back
// what lay under it, before the closing click is waited out; a null redrawCovered leaves it blank.
std::string SelectFileName(FileSelectorMode mode, void (*redrawCovered)());
// A typed base name of 0 to 8 capitals and digits; Enter ends it.
std::string EnterFileName();

// Where the thumb sits on the scroll bar's track, 1..60.
int ThumbPosition(int selected, int count);
