#include "setup/headless_backend.h"

#include <deque>

#include "setup/terminal_backend.h"
#include "setup/text_screen.h"

namespace {

std::deque<uint8_t> pendingKeys;
int bells = 0;
bool open = false;
std::string refusal;
std::vector<CursorSeen> cursorLog;

} // namespace

KeyScript& KeyScript::Keys(std::string_view text) {
    for (const char c : text) {
        bytes.push_back(static_cast<uint8_t>(c));
    }
    return *this;
}

KeyScript& KeyScript::Key(uint8_t byte) {
    bytes.push_back(byte);
    return *this;
}

KeyScript& KeyScript::Enter(int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(keyEnter);
    }
    return *this;
}

KeyScript& KeyScript::Backspace(int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(keyBackspace);
    }
    return *this;
}

KeyScript& KeyScript::Escape() {
    return Key(keyEscape);
}

KeyScript& KeyScript::Up() {
    return Extended(scanUp);
}

KeyScript& KeyScript::Down() {
    return Extended(scanDown);
}

KeyScript& KeyScript::Extended(uint8_t scanCode) {
    bytes.push_back(keyExtended);
    bytes.push_back(scanCode);
    return *this;
}

void StartKeys(const KeyScript& script) {
    ResetTextScreen();
    pendingKeys.assign(script.bytes.begin(), script.bytes.end());
    bells = 0;
    open = false;
    refusal.clear();
    cursorLog.clear();
}

void RefuseTerminal(std::string_view reason) {
    refusal = reason;
}

int BellCount() {
    return bells;
}

size_t KeysLeft() {
    return pendingKeys.size();
}

bool TerminalIsOpen() {
    return open;
}

const std::vector<CursorSeen>& CursorLog() {
    return cursorLog;
}

bool TerminalOpen(std::string& reason) {
    if (!refusal.empty()) {
        reason = refusal;
        return false;
    }
    open = true;
    return true;
}

uint8_t TerminalReadKey() {
    cursorLog.push_back(
        {CursorVisible(), CursorIsBlock(), textScreen.cursorColumn, textScreen.cursorRow});
    if (pendingKeys.empty()) {
        throw KeysRanOut{};
    }
    const uint8_t key = pendingKeys.front();
    pendingKeys.pop_front();
    return key;
}

void TerminalBell() {
    ++bells;
}

void TerminalClose() {
    open = false;
}
