// Mouse buttons seen through polling. Events can come and go between two reads of the button
// state; the latch makes sure a quick click is still read as down, long enough for the reading
// loop to act on it.
#pragma once

#include <array>
#include <cstdint>

// How long a press stays visible after a read first saw it, when its release came sooner.
constexpr uint32_t minimumPressMs = 30;

struct ButtonLatch {
    uint16_t down = 0;           // what reads report
    uint16_t releasePending = 0; // released, but kept down until seen long enough
    uint16_t seen = 0;           // presses a read has reported
    std::array<uint32_t, 16> seenAt{};
};

void LatchPress(ButtonLatch& latch, uint16_t button, uint32_t now);
void LatchRelease(ButtonLatch& latch, uint16_t button, uint32_t now);
// Lets go of every button, as when the window loses the focus.
void LatchReleaseAll(ButtonLatch& latch, uint32_t now);
// The button state for one read at time now.
uint16_t LatchRead(ButtonLatch& latch, uint32_t now);
// Milliseconds until a pending release falls due; a large number when none is pending.
uint32_t LatchMsUntilRelease(const ButtonLatch& latch, uint32_t now);
