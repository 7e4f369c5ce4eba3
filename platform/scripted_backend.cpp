#include "platform/scripted_backend.h"

#include <deque>
#include <utility>

#include "platform/backend.h"
#include "platform/keyboard.h"

namespace {

struct PendingStep {
    ScriptStep step;
    bool started = false;
    uint32_t until = 0; // a hold in milliseconds: when it ends
    int pollsHeld = 0;  // a hold in passes: the polls it has lasted
};

std::deque<PendingStep> pending;
uint32_t clock = 0;
int mouseX = 160;
int mouseY = 100;
uint16_t buttons = 0;
bool graphicsOn = false;
bool closeRequested = false;
uint32_t timeOfDay = 12 * 3600 * 1000;
std::function<void(uint32_t)> waitObserver;

// Carries out steps up to the next hold that is still running. True when a hold remains.
bool RunScript() {
    while (!pending.empty()) {
        PendingStep& head = pending.front();
        switch (head.step.kind) {
        case ScriptStep::Kind::move:
            mouseX = head.step.a;
            mouseY = head.step.b;
            break;
        case ScriptStep::Kind::press:
            buttons = static_cast<uint16_t>(head.step.a);
            break;
        case ScriptStep::Kind::release:
            buttons = 0;
            break;
        case ScriptStep::Kind::key:
            if (head.step.b != 0) {
                PushExtendedKey(static_cast<uint8_t>(head.step.a));
            } else {
                PushKeyByte(static_cast<uint8_t>(head.step.a));
            }
            break;
        case ScriptStep::Kind::close:
            closeRequested = true;
            break;
        case ScriptStep::Kind::polls:
        case ScriptStep::Kind::passes:
            if (head.step.a > 0) {
                return true;
            }
            break;
        case ScriptStep::Kind::milliseconds:
            if (!head.started) {
                head.started = true;
                head.until = clock + static_cast<uint32_t>(head.step.a);
            }
            if (static_cast<int32_t>(clock - head.until) < 0) {
                return true;
            }
            break;
        }
        pending.pop_front();
    }
    return false;
}

} // namespace

Script& Script::Move(int x, int y) {
    steps.push_back({ScriptStep::Kind::move, x, y});
    return *this;
}

Script& Script::Press(uint16_t pressed) {
    steps.push_back({ScriptStep::Kind::press, pressed});
    return *this;
}

Script& Script::Release() {
    steps.push_back({ScriptStep::Kind::release});
    return *this;
}

Script& Script::Polls(int count) {
    steps.push_back({ScriptStep::Kind::polls, count});
    return *this;
}

Script& Script::Passes(int count) {
    steps.push_back({ScriptStep::Kind::passes, count});
    return *this;
}

Script& Script::Ms(uint32_t milliseconds) {
    steps.push_back({ScriptStep::Kind::milliseconds, static_cast<int>(milliseconds)});
    return *this;
}

Script& Script::Key(uint8_t byte) {
    steps.push_back({ScriptStep::Kind::key, byte, 0});
    return *this;
}

Script& Script::Keys(std::string_view text) {
    for (char c : text) {
        Key(static_cast<uint8_t>(c));
    }
    return *this;
}

Script& Script::Extended(uint8_t scanCode) {
    steps.push_back({ScriptStep::Kind::key, scanCode, 1});
    return *this;
}

Script& Script::Close() {
    steps.push_back({ScriptStep::Kind::close});
    return *this;
}

Script& Script::Click(int x, int y, int holdPolls, int settlePolls, uint16_t pressed) {
    return Move(x, y).Polls(1).Press(pressed).Polls(holdPolls).Release().Polls(settlePolls);
}

void StartScript(const Script& script) {
    pending.clear();
    clock = 0;
    mouseX = 160;
    mouseY = 100;
    buttons = 0;
    closeRequested = false;
    waitObserver = nullptr;
    DiscardKeys();
    for (const ScriptStep& step : script.steps) {
        pending.push_back({step});
    }
}

bool ScriptGraphicsOn() {
    return graphicsOn;
}

void SetWaitObserver(std::function<void(uint32_t)> observer) {
    waitObserver = std::move(observer);
}

void SetScriptTimeOfDay(uint32_t milliseconds) {
    timeOfDay = milliseconds;
}

bool BackendOpenDisplay(const char*, std::string&) {
    return true;
}

void BackendSetGraphicsMode(bool on) {
    graphicsOn = on;
}

void BackendPoll() {
    ++clock;
    if (!RunScript()) {
        throw ScriptEnded{};
    }
    PendingStep& head = pending.front();
    if (head.step.kind == ScriptStep::Kind::polls) {
        --head.step.a;
    }
    if (head.step.kind == ScriptStep::Kind::passes && ++head.pollsHeld >= passLimitPolls) {
        head.step.a = 0;
    }
}

void BackendMousePosition(int& x, int& y) {
    x = mouseX;
    y = mouseY;
    if (!pending.empty() && pending.front().step.kind == ScriptStep::Kind::passes &&
        pending.front().step.a > 0) {
        --pending.front().step.a;
    }
}

uint16_t BackendMouseButtons() {
    return buttons;
}

void BackendSetMousePosition(int x, int y) {
    mouseX = x;
    mouseY = y;
}

uint32_t BackendTicks() {
    return clock;
}

void BackendWait(uint32_t milliseconds) {
    if (waitObserver) {
        waitObserver(milliseconds);
    }
    clock += milliseconds;
}

uint32_t BackendTimeOfDay() {
    return timeOfDay + clock;
}

bool BackendTakeCloseRequest() {
    const bool requested = closeRequested;
    closeRequested = false;
    return requested;
}

void BackendExit(int code) {
    throw ProgramEnded{code};
}
