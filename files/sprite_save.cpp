// The editor's side of sprite files: frames come from the frame store and the palette from the
// palette registers. The bytes themselves are sprite_file.cpp's, which knows nothing of the editor.
#include <array>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "files/sprite_file.h"
#include "platform/screen.h"
#include "platform/system.h"

void ApplyFilePalette(const std::array<uint8_t, 768>& palette) {
    for (int i = 0; i < 256; ++i) {
        SetPaletteEntry(static_cast<uint8_t>(i), palette[3 * i], palette[3 * i + 1],
                        palette[3 * i + 2]);
    }
}

std::array<uint8_t, 768> FilePaletteBytes() {
    std::array<uint8_t, 768> palette{};
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry e = GetPaletteEntry(static_cast<uint8_t>(i));
        palette[3 * i] = e.red;
        palette[3 * i + 1] = e.green;
        palette[3 * i + 2] = e.blue;
    }
    return palette;
}

bool WriteSpriteFile(OutputFile& file, uint16_t first, uint16_t last) {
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
