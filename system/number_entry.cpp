#include "system/number_entry.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/prompts.h"
#include "editor/views.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

void TypeFrameNumber() {
    StoreCurrentFrame();
    FillBox(239, 104, 251, 110, 243);
    // Keys typed before the click are no digits of this entry.
    DiscardKeys();
    const int n = std::clamp(ReadNumber(240, 105), 1, static_cast<int>(editor.maxFrames));
    ShowFrame(static_cast<uint16_t>(n));
    RedrawGrid();
    ShowFrameNumber();
}

void TypeSpeed() {
    FillBox(239, 114, 251, 120, 243);
    DiscardKeys();
    editor.speed = static_cast<uint16_t>(ReadNumber(240, 115));
    ShowSpeed();
}
