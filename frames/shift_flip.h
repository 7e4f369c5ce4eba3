// Moving the picture of the current frame by one pixel (the arrows beside the preview and the
// CUT button) and mirroring it (the FLIP sub-menu). All act on the working copy, then redraw the
// grid; the store is not touched.
#pragma once

// The arrows' click handler: an undo copy, then the shift of the arrow under the pointer.
void ShiftClick();
// Up and down repeat while a button is held; left and right make one step.
void ShiftUp();
void ShiftDown();
void ShiftLeft();
void ShiftRight();
// Switches between wrapping shifted-out pixels round and dropping them (CUT).
void ToggleShiftCut();

// Mirrors left to right.
void FlipX();
// Mirrors top to bottom.
void FlipY();
