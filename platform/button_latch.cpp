#include "platform/button_latch.h"

namespace {

int BitIndex(uint16_t button) {
    int index = 0;
    while (button > 1) {
        button >>= 1;
        ++index;
    }
    return index;
}

} // namespace

void LatchPress(ButtonLatch& latch, uint16_t button, uint32_t) {
    latch.down |= button;
    latch.releasePending &= static_cast<uint16_t>(~button);
    latch.seen &= static_cast<uint16_t>(~button);
}

void LatchRelease(ButtonLatch& latch, uint16_t button, uint32_t) {
    if (latch.down & button) {
        latch.releasePending |= button;
    }
}

void LatchReleaseAll(ButtonLatch& latch, uint32_t now) {
    for (uint16_t button = 1; button != 0; button = static_cast<uint16_t>(button << 1)) {
        LatchRelease(latch, button, now);
    }
}

uint16_t LatchRead(ButtonLatch& latch, uint32_t now) {
    for (uint16_t button = 1; button != 0; button = static_cast<uint16_t>(button << 1)) {
        if ((latch.releasePending & button) && (latch.seen & button) &&
            now - latch.seenAt[BitIndex(button)] >= minimumPressMs) {
            latch.down &= static_cast<uint16_t>(~button);
            latch.releasePending &= static_cast<uint16_t>(~button);
            latch.seen &= static_cast<uint16_t>(~button);
        }
    }
    for (uint16_t button = 1; button != 0; button = static_cast<uint16_t>(button << 1)) {
        if ((latch.down & button) && !(latch.seen & button)) {
            latch.seen |= button;
            latch.seenAt[BitIndex(button)] = now;
        }
    }
    return latch.down;
}

uint32_t LatchMsUntilRelease(const ButtonLatch& latch, uint32_t now) {
    uint32_t soonest = UINT32_MAX;
    for (uint16_t button = 1; button != 0; button = static_cast<uint16_t>(button << 1)) {
        if (latch.releasePending & button) {
            if (!(latch.seen & button)) {
                return 0;
            }
            const uint32_t elapsed = now - latch.seenAt[BitIndex(button)];
            const uint32_t left = elapsed >= minimumPressMs ? 0 : minimumPressMs - elapsed;
            if (left < soonest) {
                soonest = left;
            }
        }
    }
    return soonest;
}
