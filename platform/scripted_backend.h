// The scripted backend for tests: no window; the mouse, the keys and the clock follow a script
// that the test writes, and time is virtual, so waits cost nothing. When the script has run out,
// the next input poll throws ScriptEnded, which ends the run where the test catches it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct ScriptEnded {};
// Thrown where the program would end, with its exit code.
struct ProgramEnded {
    int code;
};

// A hold in passes that no pointer read ends gives up after this many polls.
constexpr int passLimitPolls = 10000;

struct ScriptStep {
    enum class Kind { move, press, release, key, close, polls, passes, milliseconds };
    Kind kind;
    int a = 0;
    int b = 0;
};

// Steps run in order. Move, Press, Release, Key and Close take effect at once; Polls and Ms hold
// the state for a number of input polls or of virtual milliseconds. Every input poll (a read of the
// mouse position or buttons, a check for a key) also moves the clock on by one millisecond.
class Script {
  public:
    Script& Move(int x, int y);
    Script& Press(uint16_t buttons = 1);
    Script& Release();
    Script& Polls(int count);
    // Holds until the pointer position has been read count times: once at the start of every pass
    // of a loop that follows the pointer. A loop that never reads it ends the hold after
    // passLimitPolls polls instead of hanging.
    Script& Passes(int count);
    Script& Ms(uint32_t milliseconds);
    Script& Key(uint8_t byte);
    Script& Keys(std::string_view text);
    Script& Extended(uint8_t scanCode);
    // The user closes the window (its frame's close button).
    Script& Close();
    // A click as a hand makes it: the pointer arrives at (x, y) and one poll sees it there before
    // the button goes down; held for holdPolls polls, released, then settlePolls pass.
    Script& Click(int x, int y, int holdPolls = 12, int settlePolls = 12, uint16_t buttons = 1);

    std::vector<ScriptStep> steps;
};

// Starts afresh: clock at 0, pointer at (160, 100), no button, no keys, the given script.
void StartScript(const Script& script);

// What the scripted machine did, for tests to look at.
bool ScriptGraphicsOn();
// Called at the start of every wait with its length, before the clock moves on, so a test can
// look at the screen as it stands during the pause. StartScript removes it.
void SetWaitObserver(std::function<void(uint32_t milliseconds)> observer);
void SetScriptTimeOfDay(uint32_t milliseconds);
