// pwtool's view of the editor's recovery journals: the list of them with what each holds, and
// the animation of one taken out as a sprite file. A running editor's journal is read as it is,
// without its lock, and never changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/sprite_image.h"

struct JournalSummary {
    std::string path;
    int64_t lastTime = 0; // milliseconds since 1970
    int width = 0;
    int height = 0;
    int drawnFrames = 0; // frames holding a pixel other than 0
    size_t steps = 0;    // the steps its undo history holds
    std::string state;   // running, interrupted, quit or saved
};

// The journals of the folder, the one whose last record is newest first; files that are not
// journals are left out.
std::vector<JournalSummary> ListJournals(const std::string& folder);

// One line of `pwtool recover --list`: the number, the date and time of the last record (local
// time), the frame size, the frames holding pictures, the steps and the state.
std::string JournalLine(int number, const JournalSummary& journal);

// The animation of a journal as the editor had it after its last whole record: frames 1 to the
// last one holding a pixel other than 0 (at least one), and the palette. False with problem set
// when the file cannot be read or is no journal.
bool RecoveredImage(const std::string& path, SpriteImage& image, std::string& problem);
