#include "editor/controls.h"

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/main_screen.h"
#include "editor/views.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/small_font.h"
#include "platform/system.h"

namespace {

// The rockers' halves: x up to 266 is the ">" half.
bool OnForwardHalf() {
    return editor.mouseX <= 266;
}

uint16_t NextFrame(uint16_t frame, int step) {
    int next = frame + step;
    if (next == 0) {
        next = editor.maxFrames;
    }
    if (next > editor.maxFrames) {
        next = 1;
    }
    return static_cast<uint16_t>(next);
}

} // namespace

void SelectPaletteColor() {
    const int clicked = (editor.mouseY - 20) / 5 + 32 * ((editor.mouseX - 190) / 5);
    SetCurrentColor(static_cast<uint8_t>(clicked));
}

void ToggleCoordinates() {
    editor.coordinatesOn = !editor.coordinatesOn;
    DrawCoordinateButton();
    WaitForButtonRelease();
}

void StepFrames() {
    const int step = OnForwardHalf() ? 1 : -1;
    StoreCurrentFrame();
    // The pointer position is not read again while the button is held.
    while (MouseButtons() != 0) {
        editor.currentFrame = NextFrame(editor.currentFrame, step);
        FetchCurrentFrame();
        ShowFrameNumber();
        Wait(100);
    }
    RedrawGrid();
    WaitForButtonRelease();
}

void PlayForward() {
    StoreCurrentFrame();
    const uint16_t before = editor.currentFrame;
    while (MouseButtons() == leftButton) {
        editor.currentFrame = NextFrame(editor.currentFrame, 1);
        FetchCurrentFrame();
        Wait(editor.speed);
    }
    ShowFrameNumber();
    RedrawGrid();
    // The undo copy belongs to the frame now current, so UNDO LAST cannot bring the earlier
    // frame's picture into it.
    if (editor.currentFrame != before) {
        TakeUndoCopy();
    }
}

void StepSpeed() {
    uint16_t speed = static_cast<uint16_t>(editor.speed + (OnForwardHalf() ? 1 : -1));
    if (speed > 2000) {
        speed = 0; // a step below 0
    }
    if (speed >= 1000) {
        speed = 999;
    }
    editor.speed = speed;
    ShowSpeed();
}
