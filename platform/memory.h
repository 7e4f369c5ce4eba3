// Large blank memory from the system, for the frame store.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes that read as 0, taken from the system in one piece; null when it has none to give.
// The system backs them with memory only where they are written.
uint8_t* AllocateBlankMemory(size_t bytes);
// Makes every byte of a stretch of memory from AllocateBlankMemory read as 0 again, writing only
// where it must: pages never written stay untouched, pages in use stay in place. The stretch may
// begin and end anywhere; the bytes around it are left as they are.
void BlankMemory(uint8_t* memory, size_t bytes);
// The same, handing every whole page back to the system, for memory that will not be needed for a
// while.
void HandBackMemory(uint8_t* memory, size_t bytes);
