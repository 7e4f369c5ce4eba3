// Time and the program's life on the platform.
#pragma once

#include <cstdint>
#include <string>

// Opens the display; false with a one-line reason when there is none.
bool OpenDisplay(const char* programName, std::string& reason);

// Waits the given number of milliseconds; the screen stays live meanwhile.
void Wait(uint32_t milliseconds);
// Milliseconds since the program started.
uint32_t Ticks();
// Milliseconds since midnight, to seed pseudo-random numbers.
uint32_t TimeOfDay();

// True once for each request to close the window that came in since the last call.
bool TakeCloseRequest();

// How the program comes to its end.
enum class ExitCause {
    command, // ExitProgram: the program chose to end
    signal   // SIGTERM, SIGHUP or SIGINT, taken in by the real backend
};
// Called once before the program ends in either way, on the main thread; null for none. The
// editor registers here what must reach the disk first; the platform knows nothing of it.
void SetExitHook(void (*hook)(ExitCause cause));

// Ends the program with the given exit code.
[[noreturn]] void ExitProgram(int code);
