// The start values from the settings file. It belongs to the dispatcher (see editor/main_loop.h):
// it loads the start palette through the palette subsystem.
#pragma once

#include "platform/settings_file.h"

// Makes a record usable: a width or height of 0 takes the default 60 and one above 60 becomes
// 60; a maximum of 0 frames means no limit of its own (999).
SettingsRecord UsableSettings(SettingsRecord record);

// Reads the settings file into the editor's geometry, maxFrames and speed, loads the start
// palette when one is named, and saves the interface colours before and after it.
void ReadSettings();
