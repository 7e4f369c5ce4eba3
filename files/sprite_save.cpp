/*
 * Feeds a range of the editor's stored frames, with its palette, to the sprite file writer.
 */
#include "files/sprite_save.h"

#include "editor/editor_state.h"
#include "editor/file_palette.h"
#include "editor/frame_store.h"
#include "files/sprite_file.h"
#include "platform/system.h"

bool WriteSpriteFile(OutputFile& file, uint16_t first, uint16_t last) {
    // Frames 3 to 5 make a count of 3, and n from 0 to 2 is turned back into frames 3 to 5. first
    // must not be above last.
    return WriteSpriteFrames(file, editor.spriteWidth, editor.spriteHeight,
                             static_cast<uint16_t>(last - first + 1), FilePaletteBytes(),
                             TimeOfDay(), [first](uint16_t n) -> const uint8_t* {
                                 return StoredFrameSlot(static_cast<uint16_t>(first + n));
                             });
}

bool SaveSpriteFile(std::string_view name, uint16_t first, uint16_t last) {
    return WriteFileWith(name,
                         [&](OutputFile& file) { return WriteSpriteFile(file, first, last); });
}
