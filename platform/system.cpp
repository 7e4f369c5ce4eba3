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

void ExitProgram(int code) {
    BackendExit(code);
}
