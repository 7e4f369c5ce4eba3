// Start-up and the one polling loop that moves the pointer and hands every press to the screen
// region under it.
//
// The dispatcher, the top of pwedit: this, editor/menu_dispatch (the menu items), editor/settings
// (the start values and palette) and editor/pwedit_options (the command line). It may call every
// subsystem (tools/, frames/, palette/, files/, system/); they stand on the editor's floor (the
// rest of editor/: state, frame store, views, prompts, pointer, shared drawing and dialogs) and
// never include the dispatcher, and the floor includes no subsystem. Only pwedit's main (and the
// tests) include the dispatcher. Something every command needs, such as an undo history, hooks in
// here or in the floor (the frame store, the views), not inside the commands.
// scripts/check-includes.py holds these rules.
#pragma once

// Brings up the screen, fills the editor state and draws the editor; the pointer is not drawn yet.
void StartUp();
// Runs until the program ends.
[[noreturn]] void MainLoop();
// Handles the button state of one pass of the loop.
void DispatchClick();
