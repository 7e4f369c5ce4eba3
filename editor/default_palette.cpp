/*
 * Moves colours between the palette registers and the editor record. Element i of savedUiColors
 * belongs to entry 240 + i, and RestoreUiColors needs an earlier SaveUiColors to have filled them.
 */
#include "editor/default_palette.h"

#include "editor/editor_state.h"
#include "editor/file_palette.h"
#include "palette/builtin_palette.h"
#include "platform/screen.h"

void SetDefaultPalette() {
    ApplyFilePalette(DefaultPaletteBytes());
}

void SaveUiColors() {
    for (int i = 0; i < 16; ++i) {
        editor.savedUiColors[i] = GetPaletteEntry(static_cast<uint8_t>(240 + i));
    }
}

void RestoreUiColors() {
    for (int i = 0; i < 16; ++i) {
        const PaletteEntry& e = editor.savedUiColors[i];
        SetPaletteEntry(static_cast<uint8_t>(240 + i), e.red, e.green, e.blue);
    }
}
