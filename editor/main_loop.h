// Start-up and the one polling loop that moves the pointer and hands every press to the screen
// region under it.
#pragma once

// Brings up the screen, fills the editor state and draws the editor; the pointer is not drawn yet.
void StartUp();
// Runs until the program ends.
[[noreturn]] void MainLoop();
// Handles the button state of one pass of the loop.
void DispatchClick();
// Moves the drawn pointer from (pointerX, pointerY) to (mouseX, mouseY).
void MovePointer();
// Shows the pointer at (mouseX, mouseY) and makes that its drawn place.
void ShowPointerAtMouse();
// Reads the mouse position into mouseX, mouseY and moves the pointer when it moved; true then.
bool TrackPointer();
