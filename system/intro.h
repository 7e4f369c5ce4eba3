// The intro played at start-up: still pictures from the intro file, a loop that runs until a key
// or a click, and a closing animation. The file is a sprite file whose frames, size and palette
// borrow the editor's frame store, geometry and palette until start-up puts its own in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/intro_layout.h"

// Where the intro file is looked for, in order; "" is the current folder, where the name is found
// whatever its case. Empty: there is no intro.
extern std::vector<std::string> introFolders;

// The current folder, then the program's own folder, then the data folder of an installed tree
// (../share/pix-weaver beside the program's bin folder).
void UseInstalledIntroFolders();

// Reads the intro file into the frame store with its own size and palette. False when there is
// nothing to show: no file, no palette flag, a head or palette cut short, or a frame size the
// screen cannot take (width 1..93, height 1..200). Records are checked before they are decoded;
// the first that is cut short, too long for the record buffer or that runs past its frame ends
// the reading, and it and the frames after it stay blank.
bool LoadIntroFile();

// Copies frame n to the screen with its top-left corner at (x, y), colour 0 included. Rows and
// columns off the screen are left out; a frame the store cannot hold shows as colour 0.
void DrawIntroFrame(uint16_t n, int x, int y);

// The whole intro; returns at once when there is nothing to show.
void RunIntro();
