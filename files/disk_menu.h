// The commands of the DISK sub-menu: LOAD, SAVE and MERGE of sprite files.
#pragma once

#include <string>

// Replaces size, palette and every frame with the file's.
void LoadSpriteCommand(const std::string& name);
// The same for a file named on the command line: a plain name as LOAD finds it, or a path.
void LoadSpritePath(const std::string& path);
// Writes a range of frames, asked with two prompts, with the current palette.
void SaveSpriteCommand(const std::string& name);
// Reads a file of the current size into the frames from a start frame on.
void MergeSpriteCommand(const std::string& name);
