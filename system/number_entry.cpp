#include "system/number_entry.h"

#include "editor/editor_state.h"
#include "editor/prompts.h"
#include "editor/views.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

void TypeFrameNumber() {
    // Keys typed before the click are no digits of this entry.
    DiscardKeys();
    ReadFrameNumber();
}

void TypeSpeed() {
    FillBox(239, 114, 251, 120, 243);
    DiscardKeys();
    editor.speed = static_cast<uint16_t>(ReadNumber(240, 115));
    ShowSpeed();
}
