// The keyboard of pwedit: a buffer of key bytes that the backends fill.
#pragma once

#include <cstdint>

#include "platform/key_bytes.h"

// Is a key byte waiting? One input poll.
bool KeyPressed();
// Reads one key byte, waiting for one if none is there.
uint8_t ReadKey();
// Drops every waiting key byte.
void DiscardKeys();

// The backends hand key bytes in here.
void PushKeyByte(uint8_t byte);
void PushExtendedKey(uint8_t scanCode);
