// The on-screen controls of the main screen: palette grid, coordinate button, frame rocker, play
// button and speed rocker. Each runs with the pointer hidden. It belongs to the floor: the click
// table runs them, and the prompts and the colour menu use the frame rocker and the palette grid
// too.
#pragma once

// Makes the palette cell under the pointer the current colour.
void SelectPaletteColor();
// Switches the coordinate display on or off.
void ToggleCoordinates();
// Steps through the frames while a button is held: forward on the ">" half, back on the "<" half.
void StepFrames();
// Plays the frames one after another while the left button is held.
void PlayForward();
// Adds or takes one from the speed, within 0..999.
void StepSpeed();
