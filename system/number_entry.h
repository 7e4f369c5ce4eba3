// Typing a frame number or the speed into its field beside the preview.
#pragma once

// Stores the frame being edited, reads a frame number into the frame number field and shows that
// frame; no digits give frame 1 and a number beyond the last frame the last one.
void TypeFrameNumber();
// Reads the speed, 0..999 milliseconds, into the speed field.
void TypeSpeed();
