// The seam between the editor's platform layer and the machine. Two backends implement it and
// are chosen at link time: the SDL2 window (sdl_backend.cpp) and the scripted one that tests
// drive (scripted_backend.cpp). Nothing above this seam knows that a window system exists.
#pragma once

#include <cstdint>
#include <string>

enum class ExitCause; // platform/system.h

// Opens the display. False, with a one-line reason, when there is none.
bool BackendOpenDisplay(const char* programName, std::string& reason);

// Mode 13h on (the window shows the screen) or off (the graphics screen is left).
void BackendSetGraphicsMode(bool on);

// One input poll: takes in what the user did since the last one, presents the screen and palette
// when they changed (at most at the display's rate), and rests briefly when nothing happens, so a
// polling loop never spins a core while it waits.
void BackendPoll();

// The pointer in screen pixels as last seen; it may lie outside 0..319 x 0..199.
void BackendMousePosition(int& x, int& y);
// The button state for one read: bit 0 left, bit 1 right, bit 2 middle. A press that began and
// ended between two reads is still reported down.
uint16_t BackendMouseButtons();
// Moves the pointer as the mouse driver would.
void BackendSetMousePosition(int x, int y);

// Milliseconds since the program started.
uint32_t BackendTicks();
// Waits, keeping the window alive and presenting what changes meanwhile.
void BackendWait(uint32_t milliseconds);
// Milliseconds since midnight, local time.
uint32_t BackendTimeOfDay();

// True once for each request to close the window (the close button of its frame) that came in
// since the last call. The window stays: the editor asks before it ends.
bool BackendTakeCloseRequest();

// Ends the program with the given exit code.
[[noreturn]] void BackendExit(int code);

// For the backends: runs the exit hook the program set (platform/system.h), once.
void RunExitHook(ExitCause cause);
