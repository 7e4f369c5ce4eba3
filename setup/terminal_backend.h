// The seam between pwsetup and the terminal. Two backends implement it and are chosen at link
// time: the ncurses terminal (ncurses_backend.cpp) and the scripted one that tests drive
// (headless_backend.cpp). Above this seam everything works on the cell screen of text_screen.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/key_bytes.h"

// Takes over the terminal for the 80x25 screen. False, with a one-line reason and the terminal
// as it was, when there is no terminal, it is smaller than 80x25 or it cannot show the
// characters.
bool TerminalOpen(std::string& reason);

// Shows what changed on the cell screen and the cursor, then waits for the next key byte.
uint8_t TerminalReadKey();

// The bell for a refused key.
void TerminalBell();

// Gives the terminal back showing what it showed before TerminalOpen.
void TerminalClose();
