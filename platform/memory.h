// Large blank memory from the system, for the frame store.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes that read as 0, taken from the system in one piece; null when it has none to give.
// The system backs them with memory only where they are written.
uint8_t* AllocateBlankMemory(size_t bytes);
// Makes every byte of memory from AllocateBlankMemory read as 0 again; whole pages go back to the
// system until they are written again.
void BlankMemory(uint8_t* memory, size_t bytes);
