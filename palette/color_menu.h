// The colour menu: a panel over the magnified grid with red, green and blue sliders for the
// current colour, nine buttons of palette operations and palette files, and a message line. The
// palette grid and the preview stay visible and choose colours while it is open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Opens the menu and runs it until BACK, then puts the grid back. The press on BACK is waited
// out, so it never reaches the grid once the menu is gone.
void RunColorMenu();
// The whole menu and the sliders of the current colour.
void DrawColorMenu();
// The three sliders and value fields showing colour c's red, green and blue.
void DrawColorSliders(uint8_t c);
// Sets component k (0 red, 1 green, 2 blue) of the current colour from the pointer's height.
void DragColorSlider(int k);
// The colour under the pointer in the preview becomes current.
void PickPreviewColor();
// Asks for a colour in the message line: colours are picked in the palette grid until OK.
uint8_t SelectColorPrompt(std::string_view text);
// Shows a message in the menu's message line until the next click.
void ColorMenuMessage(std::string_view text);

// The operations of the buttons, each with its prompts.
void CopyColors();
void SwapColors();
void MixColors();
void InvertColors();
void FadeColors();
void RestoreColors();
void LoadColors();
void SaveColors();

// Loads a palette file picked in the menu: the editor's own format or a JASC palette. A missing
// file shows "NOT FOUND", a damaged one "BAD FILE". The caller draws the menu afresh.
void LoadPaletteCommand(const std::string& name);
// Saves the palette; "SAVE FAILED" when the file could not be written.
void SavePaletteCommand(const std::string& name);
