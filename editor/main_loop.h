// Start-up and the one polling loop that moves the pointer and hands every press to the screen
// region under it.
#pragma once

// Brings up the screen, fills the editor state and draws the editor; the pointer is not drawn yet.
void StartUp();
// Runs until the program ends.
[[noreturn]] void MainLoop();
// Handles the button state of one pass of the loop.
void DispatchClick();
