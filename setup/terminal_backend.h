// The seam between pwsetup and the terminal. Two backends implement it and are chosen at link
// time: the ncurses terminal (ncurses_backend.cpp) and the scripted one that tests drive
// (headless_backend.cpp). Above this seam everything works on the cell screen of text_screen.h.
#pragma once

#include <cstdint>
#include <string>

// Key bytes as the keyboard delivers them; an extended key is a 0 followed by its scan code.
constexpr uint8_t keyBackspace = 8;
constexpr uint8_t keyEnter = 13;
constexpr uint8_t keyEscape = 27;
constexpr uint8_t keyExtended = 0;
constexpr uint8_t scanUp = 72;
constexpr uint8_t scanDown = 80;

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
