#include "editor/main_loop.h"

#include <cstdio>

#include "editor/controls.h"
#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/main_screen.h"
#include "editor/menu_dispatch.h"
#include "editor/onion_skin.h"
#include "editor/pointer_tracking.h"
#include "editor/recovery_journal.h"
#include "editor/screen_regions.h"
#include "editor/settings.h"
#include "editor/undo_history.h"
#include "editor/views.h"
#include "frames/shift_flip.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "system/info_quit.h"
#include "system/intro.h"
#include "system/number_entry.h"
#include "tools/tool_bar.h"

namespace {

// The frame rocker leaves the frame it stepped to with a fresh undo copy.
void StepFramesThenUndo() {
    StepFrames();
    TakeUndoCopy();
}

// A region of the click table and the command it runs; none where the command is not built yet.
struct ClickRegion {
    ScreenRect area;
    void (*handler)();
};

// Key O: the grid shows the next view of the onion skin. Only the frame's cells are drawn again,
// so stepping back to off gives the screen exactly as it was.
void StepOnionSkin() {
    editor.onionSkin = NextOnionSkin(editor.onionSkin);
    DrawGridCells();
}

// A key of the main loop: a character, or an extended key (0 and a scan code) by its scan code.
// `changes`: the command may change the animation, which then becomes a step of the history.
struct KeyCommand {
    bool extended;
    uint8_t code;
    void (*handler)();
    bool changes;
};

// Ctrl+Z and Ctrl+Y: a step of the history back or forth. A size change redraws the whole
// screen, and with it the menu that is open.
void TakeStepBack() {
    if (UndoStep() == StepShown::wholeScreen) {
        DrawOpenMenu();
    }
}

void DoStepAgain() {
    if (RedoStep() == StepShown::wholeScreen) {
        DrawOpenMenu();
    }
}

// clang-format off
const KeyCommand keyTable[] = {
    {false, 'C', RestoreUiColors, true},
    {true, scanF1 + 8, RestoreUiColors, true}, // F9
    {false, 'O', StepOnionSkin, false},
    {false, 'o', StepOnionSkin, false},
    {false, keyUndo, TakeStepBack, false},
    {false, keyRedo, DoStepAgain, false},
};
// clang-format on

// Runs the command of the key waiting; its scan code is read along with an extended key, so no
// scan code is ever taken for a character. True when the command may have changed the animation.
bool DispatchKey() {
    uint8_t code = ReadKey();
    const bool extended = code == keyExtended;
    if (extended) {
        code = ReadKey();
    }
    for (const KeyCommand& command : keyTable) {
        if (command.extended == extended && command.code == code) {
            HidePointer(editor.pointerX, editor.pointerY);
            command.handler();
            ShowPointerAtMouse();
            return command.changes;
        }
    }
    return false;
}

// Tested in this order, each against the pointer as it is at the moment of its test; every
// region that matches runs, so a handler with its own input loop can pass its last click on.
// clang-format off
const ClickRegion clickTable[] = {
    {paletteGridRegion, SelectPaletteColor},
    {coordinateButtonRegion, ToggleCoordinates},
    {frameRockerRegion, StepFramesThenUndo},
    {playButtonRegion, PlayForward},
    {speedRockerRegion, StepSpeed},
    {toolBarRegion, SelectTool},
    {frameNumberRegion, TypeFrameNumber},
    {menuPanelRegion, MenuClick},
    {shiftArrowsRegion, ShiftClick},
    {cutButtonRegion, ToggleShiftCut},
    {speedFieldRegion, TypeSpeed},
    {previewRegion, PreviewClick},
};
// clang-format on

} // namespace

void StartUp() {
    if (!AllocateFrameStore()) {
        std::fprintf(stderr, "pwedit: not enough memory for the frame store\n");
        ExitProgram(1);
    }
    SetVideoMode(graphicsMode);
    ClearScreen(0);
    // The intro borrows the frame store, the palette and the geometry; what follows resets all.
    RunIntro();
    HandBackFrameStore();
    MouseReset();

    editor.currentColor = 0;
    editor.mouseX = editor.pointerX = 160;
    editor.mouseY = editor.pointerY = 100;
    editor.currentTool = 0;
    editor.shiftWraps = true;
    editor.onionSkin = OnionSkin::off;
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
    ResetHistoryOfBlankFrames();
}

void MainLoop() {
    ShowPointer(editor.mouseX, editor.mouseY);
    // A press may change the animation until its button is up; the change then becomes one step.
    bool changing = false;
    for (;;) {
        MouseGetPosition(editor.mouseX, editor.mouseY);
        if (editor.mouseX != editor.pointerX || editor.mouseY != editor.pointerY) {
            MovePointer();
            if (editor.coordinatesOn && PointerInGrid(editor.mouseX, editor.mouseY)) {
                ShowPointerCoordinates();
            }
        }
        const bool pressed = MouseButtons() != 0;
        if (pressed) {
            DispatchClick();
            changing = true;
        }
        if (KeyPressed() && DispatchKey()) {
            // The key changed the animation (C, say): the change is a step once no button is down.
            changing = true;
        }
        if (changing && !pressed) {
            RecordStep();
            changing = false;
        }
        if (!pressed) {
            // The speed and the current frame are no steps: the journal notes them itself.
            KeepJournalUpToDate();
        }
        // Only here: a close during a prompt, a drag or a dialog is asked once that has ended.
        if (TakeCloseRequest()) {
            AnswerCloseRequest();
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
            if (region.handler != nullptr && region.area.Contains(editor.mouseX, editor.mouseY)) {
                region.handler();
            }
        }
    }
    if (MouseButtons() == rightButton && PointerInGrid(editor.mouseX, editor.mouseY)) {
        EraseAtPointer();
    }
    ShowPointerAtMouse();
}
