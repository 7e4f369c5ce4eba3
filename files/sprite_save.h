// The editor's side of sprite files: frames come from the frame store and the palette from the
// palette registers. The bytes themselves are files/sprite_file.h's.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"

// Writes magic, head, the palette, the end mark and the records of frames first..last of the
// frame store; currentFrame stays as it is. False when a write failed.
bool WriteSpriteFile(OutputFile& file, uint16_t first, uint16_t last);

// Creates or replaces the named file with frames first..last. False when it could not be
// written; an old file of that name is then as it was.
bool SaveSpriteFile(std::string_view name, uint16_t first, uint16_t last);
