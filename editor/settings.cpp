/*
 * Turns the settings file into the editor's starting state: the record is first made usable, then
 * its sizes, speed and frame limit go into the shared editor state, and the named palette is
 * loaded last.
 */
#include "editor/settings.h"

#include <algorithm>

#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "palette/palette_file.h"
#include "platform/files.h"

SettingsRecord UsableSettings(SettingsRecord record) {
    const SettingsRecord defaults;
    const auto usableSide = [&](uint8_t side, uint8_t fallback) -> uint8_t {
        if (side == 0) {
            return fallback;
        }
        return std::min<uint8_t>(side, maxSpriteSide);
    };
    // Each side is mended on its own, so 0 by 200 becomes 60 by 60.
    record.width = usableSide(record.width, defaults.width);
    record.height = usableSide(record.height, defaults.height);
    if (record.maxFrames == 0) {
        record.maxFrames = defaults.maxFrames;
    }
    return record;
}

void ReadSettings() {
    const SettingsRecord record = UsableSettings(ReadSettingsFile());
    editor.spriteWidth = record.width;
    editor.spriteHeight = record.height;
    editor.speed = record.speed;
    // Needs both sides set above; at most 60 * 60 = 3600, so the cast loses nothing.
    editor.frameSize = static_cast<uint16_t>(editor.spriteWidth * editor.spriteHeight);
    editor.maxFrames = StoreCapacity();
    // The record can only lower the store's limit: 999 against a capacity of 500 leaves 500.
    if (record.maxFrames < editor.maxFrames) {
        editor.maxFrames = record.maxFrames;
    }

    SaveUiColors();
    // The name is a base name in the current directory; one with a path in it is not followed.
    if (!record.paletteName.empty() && IsPlainFileName(record.paletteName)) {
        LoadPaletteFile(record.paletteName + ".pal");
    }
    SaveUiColors();
}
