// Key bytes: a character as its code, Enter 13, Backspace 8, Esc 27, and an extended key as 0
// followed by its PC scan code.
#pragma once

#include <cstdint>

constexpr uint8_t keyEnter = 13;
constexpr uint8_t keyBackspace = 8;
constexpr uint8_t keyEscape = 27;
constexpr uint8_t keyExtended = 0;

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

// Is a key byte waiting? One input poll.
bool KeyPressed();
// Reads one key byte, waiting for one if none is there.
uint8_t ReadKey();
// Drops every waiting key byte.
void DiscardKeys();

// The backends hand key bytes in here.
void PushKeyByte(uint8_t byte);
void PushExtendedKey(uint8_t scanCode);
