// The scripted terminal for tests: no terminal at all; the keys come from a script the test
// writes and the cell screen is looked at directly. When the program waits for a key and the
// script has none left, TerminalReadKey throws KeysRanOut, which ends the run where the test
// catches it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KeysRanOut {};

// Key bytes in the order they are read.
class KeyScript {
  public:
    // Each character of the text as its code page 437 byte.
    KeyScript& Keys(std::string_view text);
    KeyScript& Key(uint8_t byte);
    KeyScript& Enter(int count = 1);
    KeyScript& Backspace(int count = 1);
    KeyScript& Escape();
    KeyScript& Up();
    KeyScript& Down();
    KeyScript& Extended(uint8_t scanCode);

    std::vector<uint8_t> bytes;
};

// The cursor as the terminal showed it when a key was read.
struct CursorSeen {
    bool visible;
    bool block; // covers at least half the cell
    int column;
    int row;
};

// Starts afresh: the cell screen blank, the given keys, no bells, the terminal closed and
// willing to open.
void StartKeys(const KeyScript& script);
// Makes the next TerminalOpen fail with this reason.
void RefuseTerminal(std::string_view reason);

int BellCount();
// How many keys of the script are still unread.
size_t KeysLeft();
bool TerminalIsOpen();
// One entry for every key read, in order.
const std::vector<CursorSeen>& CursorLog();
