#include "editor/main_loop.h"

#include <cstdio>

#include "editor/controls.h"
#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/main_screen.h"
#include "editor/menu_panel.h"
#include "editor/settings.h"
#include "editor/views.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "tools/tool_bar.h"

namespace {

// The frame rocker leaves the frame it stepped to with a fresh undo copy.
void StepFramesThenUndo() {
    StepFrames();
    TakeUndoCopy();
}

// A screen region of the click table, both ends inclusive.
struct ClickRegion {
    int x1, x2, y1, y2;
    void (*handler)();
};

// Tested in this order, each against the pointer as it is at the moment of its test; every
// region that matches runs, so a handler with its own input loop can pass its last click on.
// Regions whose command is not built yet have no handler.
const ClickRegion clickTable[] = {
    {190, 228, 20, 178, SelectPaletteColor},  // palette grid
    {30, 36, 188, 194, ToggleCoordinates},    // coordinate display button
    {255, 277, 104, 110, StepFramesThenUndo}, // frame rocker
    {280, 300, 104, 110, PlayForward},        // play button
    {255, 277, 114, 120, StepSpeed},          // speed rocker
    {233, 311, 18, 33, SelectTool},           // tool bar
    {239, 251, 104, 110, nullptr},            // frame number field
    {238, 301, 139, 188, MenuClick},          // menu panel
    {305, 312, 41, 79, nullptr},              // shift arrows
    {305, 311, 92, 96, nullptr},              // button under "CUT"
    {239, 251, 114, 120, nullptr},            // speed field
    {240, 299, 40, 99, PreviewClick},         // preview: colour pick
};

bool Inside(const ClickRegion& region, int x, int y) {
    return x >= region.x1 && x <= region.x2 && y >= region.y1 && y <= region.y2;
}

} // namespace

void MovePointer() {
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

void StartUp() {
    if (!AllocateFrameStore()) {
        std::fprintf(stderr, "pwedit: not enough memory for the frame store\n");
        ExitProgram(1);
    }
    SetVideoMode(graphicsMode);
    ClearScreen(0);
    ClearFrameStore();
    MouseReset();

    editor.currentColor = 0;
    editor.mouseX = editor.pointerX = 160;
    editor.mouseY = editor.pointerY = 100;
    editor.currentTool = 0;
    editor.shiftWraps = true;
    editor.currentFrame = 1;

    SetDefaultPalette();
    ReadSettings();
    editor.frameSize = static_cast<uint16_t>(editor.spriteWidth * editor.spriteHeight);
    editor.coordinatesOn = false;

    MouseSetRange(0, 0, screenWidth - 1, screenHeight - 1);
    MouseSetPosition(160, 100);

    // The preview and the grid show a blank frame; nothing comes from the store yet.
    DrawMainScreen();
    editor.currentMenu = 0;
    DrawFrameBox(232, 17, 252, 26, 246);
    DrawFrameBox(189, 19, 194, 24, 15);
    for (std::string& text : editor.menuTexts) {
        text = std::string(10, ' ');
    }
    editor.getMode = true;
}

void MainLoop() {
    ShowPointer(editor.mouseX, editor.mouseY);
    for (;;) {
        MouseGetPosition(editor.mouseX, editor.mouseY);
        if (editor.mouseX != editor.pointerX || editor.mouseY != editor.pointerY) {
            MovePointer();
            if (editor.coordinatesOn && editor.mouseX > 4 && editor.mouseY > 4 &&
                editor.mouseX < editor.spriteWidth * 3 + 5 &&
                editor.mouseY < editor.spriteHeight * 3 + 5) {
                ShowPointerCoordinates();
            }
        }
        if (MouseButtons() != 0) {
            DispatchClick();
        }
        if (KeyPressed() && ReadKey() == 'C') {
            RestoreUiColors();
        }
    }
}

void DispatchClick() {
    HidePointer(editor.pointerX, editor.pointerY);
    if (MouseButtons() == leftButton) {
        if (PointerInGrid(editor.mouseX, editor.mouseY)) {
            TakeUndoCopy();
            RunTool(); // the tool shows the pointer again
            return;
        }
        for (const ClickRegion& region : clickTable) {
            if (region.handler != nullptr && Inside(region, editor.mouseX, editor.mouseY)) {
                region.handler();
            }
        }
    }
    if (MouseButtons() == rightButton && PointerInGrid(editor.mouseX, editor.mouseY)) {
        EraseAtPointer();
    }
    ShowPointerAtMouse();
}
