/*
 * Asks questions in the message line and reads frame numbers, each in a small loop of its own. A
 * prompt shows its text, waits for the button to come up, follows the mouse until it has an
 * answer, then hides the pointer and clears the line. The answer travels through editor: the mouse
 * position for a yes or no, currentFrame for a frame.
 */
#include "editor/prompts.h"

#include <string>

#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/pointer_tracking.h"
#include "editor/screen_regions.h"
#include "editor/views.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/small_font.h"

void ShowQuestion(std::string_view text) {
    DrawLabel(293, 127, "OK", 15);
    DrawLabel(240, 127, text, 10);
}

void ClearMessageLine() {
    FillBox(239, 126, 288, 132, 243);
    FillBox(292, 126, 300, 132, 243);
}

void WaitForClick() {
    WaitForButtonRelease();
    ShowPointerAtMouse();
    // The position is read before the button in each pass, so mouseX, mouseY are fresh when the
    // press is seen.
    do {
        TrackPointer();
    } while (MouseButtons() == 0);
    HidePointer(editor.pointerX, editor.pointerY);
}

bool ConfirmPrompt(std::string_view text) {
    ShowQuestion(text);
    WaitForClick();
    ClearMessageLine();
    // The answering click is not waited out: its position stays in mouseX, mouseY.
    return messageOkRegion.Contains(editor.mouseX, editor.mouseY);
}

uint16_t SelectFramePrompt(std::string_view text) {
    ShowQuestion(text);
    // Two prompts may follow each other, as START and END do; without this wait the click on the
    // first OK, still held, would answer the second.
    WaitForButtonRelease();
    ShowPointerAtMouse();
    for (bool done = false; !done;) {
        TrackPointer();
        if (KeyPressed()) {
            // The waiting key is the entry's first digit.
            EnterFrameNumber();
            done = true;
        } else if (MouseButtons() != 0) {
            const int x = editor.mouseX;
            const int y = editor.mouseY;
            if (frameRockerRegion.Contains(x, y)) {
                HidePointer(editor.pointerX, editor.pointerY);
                StepFrames();
                // The undo copy follows the frame shown, so no later undo pastes one frame's
                // picture into another.
                TakeUndoCopy();
                ShowPointerAtMouse();
            } else if (messageOkRegion.Contains(x, y)) {
                done = true;
            } else if (frameNumberRegion.Contains(x, y)) {
                DiscardKeys();
                EnterFrameNumber();
                done = true;
            }
        }
    }
    HidePointer(editor.pointerX, editor.pointerY);
    ClearMessageLine();
    return editor.currentFrame;
}

void EnterFrameNumber() {
    HidePointer(editor.pointerX, editor.pointerY);
    ReadFrameNumber();
    ShowPointerAtMouse();
}

void ReadFrameNumber() {
    // The frame being edited is stored before another one is shown in its place.
    StoreCurrentFrame();
    FillBox(239, 104, 251, 110, 243);
    int n = ReadNumber(240, 105);
    // An empty entry and a typed 0 both mean frame 1, and a number past the end means the last
    // frame: 150 becomes 20 when maxFrames is 20.
    if (n == 0) {
        n = 1;
    }
    if (n > editor.maxFrames) {
        n = editor.maxFrames;
    }
    ShowFrame(static_cast<uint16_t>(n));
    RedrawGrid();
    ShowFrameNumber();
}

int ReadNumber(int x, int y) {
    std::string digits;
    for (;;) {
        const int cell = x + 4 * static_cast<int>(digits.size());
        FillBox(cell, y, cell + 3, y + 4, 246);
        const uint8_t key = ReadKey();
        FillBox(cell, y, cell + 3, y + 4, 247);
        if (digits.size() < 3 && key >= '0' && key <= '9') {
            DrawDigit(cell, y, static_cast<uint8_t>(key - '0'), 246);
            digits += static_cast<char>(key);
        }
        if (key == keyEnter || digits.size() == 3) {
            break;
        }
        // The next pass paints the cell of the removed digit as the cursor, which erases it.
        if (key == keyBackspace && !digits.empty()) {
            digits.pop_back();
        }
    }
    return digits.empty() ? 0 : std::stoi(digits);
}
