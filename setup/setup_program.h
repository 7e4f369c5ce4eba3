// pwsetup's steps: the full-screen window, the settings form filled from the settings file, the
// file written anew from the form, and the screen given back as it was.
#pragma once

#include <string>

#include "platform/settings_file.h"
#include "setup/text_window.h"

constexpr int settingsFieldCount = 5;

// Puts the five fields of the settings form into the form's slots: the labels, places and
// lengths of the form, the numbers right-aligned to their fields, the palette name as it is.
void FillSettingsFields(const SettingsRecord& record);

// Runs the settings form in its window; the window stays open in saveArea.
int SettingsForm(TextWindow& saveArea);

// The record the fields hold: numbers read as whole numbers (0 when they are none), width and
// height in their low 8 bits and at most 60, frames and speed in their low 16 bits.
SettingsRecord SettingsFromFields();

// Runs pwsetup from taking the terminal to giving it back. Returns the exit code; message gets
// the one line to show once the terminal is back, empty when there is nothing to say.
int RunSetup(std::string& message);
