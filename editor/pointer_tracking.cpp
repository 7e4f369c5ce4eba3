/*
 * Keeps the drawn pointer under the mouse: mouseX, mouseY hold the latest reading, pointerX,
 * pointerY the place last drawn.
 */
#include "editor/pointer_tracking.h"

#include "editor/editor_state.h"
#include "platform/mouse.h"
#include "platform/screen.h"

void MovePointer() {
    // HidePointer needs the old place, so it runs before pointerX, pointerY are overwritten.
    HidePointer(editor.pointerX, editor.pointerY);
    editor.pointerX = editor.mouseX;
    editor.pointerY = editor.mouseY;
    ShowPointer(editor.pointerX, editor.pointerY);
}

void ShowPointerAtMouse() {
    ShowPointer(editor.mouseX, editor.mouseY);
    editor.pointerX = editor.mouseX;
    editor.pointerY = editor.mouseY;
}

bool TrackPointer() {
    MouseGetPosition(editor.mouseX, editor.mouseY);
    if (editor.mouseX == editor.pointerX && editor.mouseY == editor.pointerY) {
        return false;
    }
    MovePointer();
    return true;
}
