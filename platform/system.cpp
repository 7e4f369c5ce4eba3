#include "platform/system.h"

#include "platform/backend.h"

bool OpenDisplay(const char* programName, std::string& reason) {
    return BackendOpenDisplay(programName, reason);
}

void Wait(uint32_t milliseconds) {
    BackendWait(milliseconds);
}

uint32_t Ticks() {
    return BackendTicks();
}

uint32_t TimeOfDay() {
    return BackendTimeOfDay();
}

bool TakeCloseRequest() {
    return BackendTakeCloseRequest();
}

namespace {

void (*exitHook)(ExitCause) = nullptr;

} // namespace

void SetExitHook(void (*hook)(ExitCause cause)) {
    exitHook = hook;
}

void RunExitHook(ExitCause cause) {
    // Once: what the hook does may end the program in its turn.
    if (void (*hook)(ExitCause) = exitHook) {
        exitHook = nullptr;
        hook(cause);
    }
}

void ExitProgram(int code) {
    RunExitHook(ExitCause::command);
    BackendExit(code);
}
