#include "system/info_quit.h"

#include <algorithm>
#include <array>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/main_screen.h"
#include "editor/pointer_tracking.h"
#include "editor/prompts.h"
#include "editor/views.h"
#include "platform/font8.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/small_font.h"
#include "platform/system.h"

namespace {

constexpr const char* infoTitle = "PIX-WEAVER V1.2";
constexpr const char* infoMiddleLine = "TESTS AND DEMOS BY ORVANDEL";
constexpr const char* quitQuestion = "QUIT PROGRAM";

// The first and third lines are kept scrambled, each a length byte and the bytes, with their
// keys of six and seven characters.
constexpr std::array<uint8_t, 28> infoFirstLine = {
    27,   0xA4, 0x9B, 0xAD, 0x92, 0xA5, 0x9E, 0x77, 0x92, 0xAF, 0x93, 0x77, 0xA0, 0xAB,
    0xA0, 0xB4, 0x96, 0xB1, 0xAE, 0xB2, 0xAB, 0x8D, 0xA0, 0xA7, 0xB4, 0xBD, 0xB2, 0xC5};
constexpr const char* infoFirstKey = "PIXELS";
constexpr std::array<uint8_t, 27> infoThirdLine = {
    26,   0x83, 0x78, 0x85, 0x69, 0x9C, 0xA9, 0x98, 0xA7, 0x9F, 0xA8, 0xA3, 0x80, 0xA2,
    0xA1, 0xA3, 0x71, 0x96, 0x90, 0xA0, 0x88, 0xA0, 0xB8, 0x99, 0xB1, 0xA3, 0xC1};
constexpr const char* infoThirdKey = "PALETTE";

constexpr uint8_t infoTextColour = 249;
constexpr uint8_t shadowColour = 240;

// Asks the quit question with the pointer hidden; ends the program on OK.
void AskToQuit() {
    const bool yes = ConfirmPrompt(quitQuestion);
    // A close of the window while the question was up asked the same: it is answered already.
    TakeCloseRequest();
    if (yes) {
        SetVideoMode(textMode);
        ExitProgram(0);
    }
    // The answering press may lie on the grid or the menu: it must not draw or choose there.
    WaitForButtonRelease();
}

} // namespace

void DrawCenteredLabel(std::string_view text, int y, uint8_t colour) {
    const int x = (screenWidth - smallCharPitch * static_cast<int>(text.size())) / 2;
    DrawLabel(x + 1, y, text, shadowColour);
    DrawLabel(x, y, text, colour);
}

std::string UnscrambleText(std::span<const uint8_t> stored, std::string_view key) {
    std::string plain;
    if (stored.empty() || key.empty()) {
        return plain;
    }
    // A length byte beyond the stored bytes reads no further than they go.
    const size_t length = std::min<size_t>(stored[0], stored.size() - 1);
    size_t k = 0;
    for (size_t i = 1; i <= length; ++i) {
        const auto code = static_cast<uint8_t>(stored[i] - static_cast<uint8_t>(key[k]) - i);
        plain += static_cast<char>(code);
        k = (k + 1) % key.size();
    }
    return plain;
}

void InfoCommand() {
    StoreCurrentFrame();
    FillBox(60, 50, 260, 150, 0);
    DrawFrameBox(61, 51, 259, 149, 240);
    DrawFrameBox(62, 52, 258, 148, 241);
    DrawFrameBox(63, 53, 257, 147, 240);
    FillBox(64, 54, 256, 146, 242);
    DrawText8(infoTitle, 101, 61, 240);
    DrawText8(infoTitle, 100, 60, 243);
    DrawCenteredLabel(UnscrambleText(infoFirstLine, infoFirstKey), 90, infoTextColour);
    DrawCenteredLabel(infoMiddleLine, 105, infoTextColour);
    DrawCenteredLabel(UnscrambleText(infoThirdLine, infoThirdKey), 120, infoTextColour);

    // The box closes on a new press only, and without a pointer.
    WaitForButtonRelease();
    while (MouseButtons() == 0) {
    }
    DrawMainScreen();
    ShowFrame(editor.currentFrame);
    RedrawGrid();
    editor.currentMenu = 0;
    // The box lay over the grid and the menu: its closing press must not draw or choose there.
    WaitForButtonRelease();
}

void QuitCommand() {
    AskToQuit();
}

void AnswerCloseRequest() {
    HidePointer(editor.pointerX, editor.pointerY);
    AskToQuit();
    ShowPointerAtMouse();
}
