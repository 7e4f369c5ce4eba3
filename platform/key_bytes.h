// Key bytes as the PC keyboard delivers them to both programs: a character as its code, Enter 13,
// Backspace 8, Esc 27, and an extended key as 0 followed by its scan code.
#pragma once

#include <cstdint>

constexpr uint8_t keyEnter = 13;
constexpr uint8_t keyBackspace = 8;
constexpr uint8_t keyEscape = 27;
constexpr uint8_t keyExtended = 0;
// Ctrl+Z takes the newest change back; Ctrl+Y and Ctrl+Shift+Z do it again.
constexpr uint8_t keyUndo = 26;
constexpr uint8_t keyRedo = 25;

// Scan codes that follow keyExtended.
constexpr uint8_t scanUp = 72;
constexpr uint8_t scanDown = 80;
constexpr uint8_t scanLeft = 75;
constexpr uint8_t scanRight = 77;
constexpr uint8_t scanHome = 71;
constexpr uint8_t scanEnd = 79;
constexpr uint8_t scanPageUp = 73;
constexpr uint8_t scanPageDown = 81;
constexpr uint8_t scanInsert = 82;
constexpr uint8_t scanDelete = 83;
constexpr uint8_t scanF1 = 59; // F1..F10 are 59..68
