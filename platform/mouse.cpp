#include "platform/mouse.h"

#include <algorithm>
#include <utility>

#include "platform/backend.h"
#include "platform/screen.h"

namespace {

struct MouseRange {
    int16_t left, top, right, bottom;
};

MouseRange range{0, 0, screenWidth - 1, screenHeight - 1};

} // namespace

bool MouseReset() {
    range = {0, 0, screenWidth - 1, screenHeight - 1};
    return true;
}

void MouseGetPosition(int16_t& x, int16_t& y) {
    BackendPoll();
    int rawX = 0;
    int rawY = 0;
    BackendMousePosition(rawX, rawY);
    x = static_cast<int16_t>(std::clamp<int>(rawX, range.left, range.right));
    y = static_cast<int16_t>(std::clamp<int>(rawY, range.top, range.bottom));
}

uint16_t MouseButtons() {
    BackendPoll();
    return BackendMouseButtons();
}

void MouseSetPosition(int16_t x, int16_t y) {
    BackendSetMousePosition(std::clamp(x, range.left, range.right),
                            std::clamp(y, range.top, range.bottom));
}

void MouseSetRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    range = {x1, y1, x2, y2};
}

void WaitForButtonRelease() {
    while (MouseButtons() != 0) {
    }
}
