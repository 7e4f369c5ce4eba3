// The built-in palette in the registers, and the interface colours 240..255 that key C brings
// back. The palette's values are palette/builtin_palette.h's.
#pragma once

// Writes all 256 entries: standard colours, ramps, their darker copies and the interface colours.
void SetDefaultPalette();
// Copies palette entries 240..255 into savedUiColors.
void SaveUiColors();
// Writes savedUiColors back into entries 240..255.
void RestoreUiColors();
