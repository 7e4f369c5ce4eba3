#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"

namespace {

// Like the PC's keyboard buffer: bytes beyond its size are dropped, not queued without end.
constexpr size_t keyBufferSize = 64;
std::deque<uint8_t> keyBuffer;

} // namespace

void PushKeyByte(uint8_t byte) {
    if (keyBuffer.size() < keyBufferSize) {
        keyBuffer.push_back(byte);
    }
}

void PushExtendedKey(uint8_t scanCode) {
    // Both bytes or neither, so a full buffer never leaves half a key.
    if (keyBuffer.size() + 2 <= keyBufferSize) {
        keyBuffer.push_back(keyExtended);
        keyBuffer.push_back(scanCode);
    }
}

bool KeyPressed() {
    BackendPoll();
    return !keyBuffer.empty();
}

uint8_t ReadKey() {
    while (!KeyPressed()) {
    }
    const uint8_t byte = keyBuffer.front();
    keyBuffer.pop_front();
    return byte;
}

void DiscardKeys() {
    keyBuffer.clear();
}
