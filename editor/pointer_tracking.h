// The editor's own pointer following the mouse. It belongs to the floor: every modal loop (prompts,
// dialogs, the drags of the tools, the colour menu) draws the pointer through these, so none of
// them needs the main loop that called it.
#pragma once

// Moves the drawn pointer from (pointerX, pointerY) to (mouseX, mouseY).
void MovePointer();
// Shows the pointer at (mouseX, mouseY) and makes that its drawn place.
void ShowPointerAtMouse();
// Reads the mouse position into mouseX, mouseY and moves the pointer when it moved; true then.
bool TrackPointer();
