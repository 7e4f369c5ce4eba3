#include "palette/color_menu.h"

#include <array>

#include "editor/controls.h"
#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/file_selector.h"
#include "editor/pointer_tracking.h"
#include "editor/prompts.h"
#include "editor/screen_regions.h"
#include "editor/undo_history.h"
#include "editor/views.h"
#include "palette/palette_file.h"
#include "palette/palette_operations.h"
#include "platform/font8.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/small_font.h"

namespace {

struct ColorMenuItem {
    const char* label;
    int x, y; // of the label; its shadow is one pixel right and down
    void (*operation)();
};

void Back();

const std::array<ColorMenuItem, 9> colorMenuItems = {{
    {"COPY", 123, 52, CopyColors},
    {"SWAP", 123, 63, SwapColors},
    {"MIX", 125, 74, MixColors},
    {"INVERT", 119, 85, InvertColors},
    {"FADE", 123, 96, FadeColors},
    {"RESTORE", 117, 107, RestoreColors},
    {"LOAD", 123, 118, LoadColors},
    {"SAVE", 123, 129, SaveColors},
    {"BACK", 123, 140, Back},
}};

// Where the menu answers the mouse, both ends inclusive.
constexpr ScreenRect buttonsRegion{111, 150, 51, 146};
constexpr ScreenRect messageLineOkRegion{142, 160, 155, 168};
constexpr int sliderTop = 67; // v = 130 - y, so the hit area gives 0..63
constexpr int sliderBottom = 130;
constexpr ScreenRect SliderRegion(int k) {
    return {37 + 20 * k, 46 + 20 * k, sliderTop, sliderBottom};
}

const char* const badFileMessage = "BAD FILE";
const char* const saveFailedMessage = "SAVE FAILED";

bool menuDone = false;

void Back() {
    menuDone = true;
}

void DrawMessageLine() {
    FillBox(30, 155, 160, 168, 247);
    DrawFrameBox(29, 154, 161, 169, 244);
    DrawLine(29, 162, 141, 162, 244);
    DrawLine(141, 154, 141, 169, 244);
}

void ShowMessageText(std::string_view text) {
    DrawLabel(32, 156, text, 246);
    DrawText8("OK", 144, 158, 246);
}

void DrawPanel() {
    FillBox(19, 19, 171, 171, 243);
    const uint8_t outlines[] = {243, 244, 245, 244, 243};
    for (int i = 0; i < 5; ++i) {
        DrawFrameBox(15 + i, 15 + i, 175 - i, 175 - i, outlines[i]);
    }
    DrawLine(17, 40, 173, 40, 245);
    DrawLine(18, 39, 172, 39, 244);
    DrawLine(18, 41, 172, 41, 244);
    DrawLine(19, 38, 171, 38, 243);
    DrawLine(19, 42, 171, 42, 243);
    DrawText8("COLOR Menu", 55, 25, 247);
    DrawText8("COLOR Menu", 54, 25, 240);
    DrawText8("COLOR Menu", 53, 25, 242);
}

void DrawSliderBox() {
    FillBox(29, 49, 102, 152, 247);
    FillBox(31, 51, 100, 150, 243);
    DrawLine(30, 49, 102, 49, 245);
    DrawLine(31, 50, 102, 50, 245);
    DrawLine(101, 49, 101, 151, 245);
    DrawLine(102, 49, 102, 152, 245);
    DrawLine(102, 49, 101, 50, 243);
    const char* const letters[] = {"R", "G", "B"};
    for (int k = 0; k < 3; ++k) {
        DrawText8(letters[k], 39 + 20 * k, 53, 247);
        DrawText8(letters[k], 38 + 20 * k, 53, 241);
        DrawFrameBox(36 + 20 * k, 61, 47 + 20 * k, 131, 247);
        for (int y = 64; y <= 128; y += 4) {
            PutPixel(48 + 20 * k, y, 246);
        }
        DrawFrameBox(36 + 20 * k, 133, 47 + 20 * k, 140, 247);
    }
    for (int m = 0; m <= 8; ++m) {
        DrawNumber(90, 62 + 8 * m, static_cast<int16_t>(64 - 8 * m), 246);
    }
}

void DrawButtons() {
    for (int k = 0; k < static_cast<int>(colorMenuItems.size()); ++k) {
        const int top = 50 + 11 * k;
        DrawFrameBox(110, top, 150, top + 9, 245);
        DrawFrameBox(110, top + 1, 149, top + 9, 247);
        FillBox(111, top + 1, 149, top + 8, 243);
        PutPixel(110, top, 247);
        const ColorMenuItem& item = colorMenuItems[k];
        DrawShadowedLabel(item.x, item.y, item.label, 241, 247);
    }
}

// Slider k's track and value field, showing v.
void DrawSlider(int k, uint8_t v) {
    const int left = 37 + 20 * k;
    FillBox(left, 62, left + 9, 130, 0);
    FillBox(left, 134, left + 9, 139, 0);
    FillBox(left + 1, 126 - v, left + 8, 130 - v, 249);
    DrawLine(left, 128 - v, left + 9, 128 - v, 248);
    DrawNumber(left + 1, 134, v, 250);
}

uint8_t& Component(PaletteEntry& e, int k) {
    return k == 0 ? e.red : k == 1 ? e.green : e.blue;
}

void PickGridColor() {
    SelectPaletteColor();
    DrawColorSliders(static_cast<uint8_t>(editor.currentColor));
}

// Every test is made in turn, against the pointer as it is when the test comes.
void HandleClick() {
    if (paletteGridRegion.Contains(editor.mouseX, editor.mouseY)) {
        PickGridColor();
        WaitForButtonRelease();
    }
    for (int k = 0; k < 3; ++k) {
        if (SliderRegion(k).Contains(editor.mouseX, editor.mouseY)) {
            DragColorSlider(k);
        }
    }
    if (buttonsRegion.Contains(editor.mouseX, editor.mouseY)) {
        colorMenuItems[(editor.mouseY - 50) / 11].operation();
    }
    if (previewRegion.Contains(editor.mouseX, editor.mouseY)) {
        PickPreviewColor();
    }
}

void ShowCurrentSliders() {
    DrawColorSliders(static_cast<uint8_t>(editor.currentColor));
}

} // namespace

void RunColorMenu() {
    DrawColorMenu();
    menuDone = false;
    ShowPointerAtMouse();
    // Each operation, each slider drag from press to release and the key C is a step of its own.
    bool changing = false;
    while (!menuDone) {
        TrackPointer();
        const bool pressed = MouseButtons() != 0;
        if (pressed) {
            HidePointer(editor.pointerX, editor.pointerY);
            HandleClick();
            ShowPointerAtMouse();
            changing = true;
        }
        if (KeyPressed() && ReadKey() == 'C') {
            RestoreUiColors();
            // The current colour may be one of the interface colours.
            HidePointer(editor.pointerX, editor.pointerY);
            ShowCurrentSliders();
            ShowPointerAtMouse();
            changing = true;
        }
        if (changing && !pressed) {
            RecordStep();
            changing = false;
        }
    }
    HidePointer(editor.pointerX, editor.pointerY);
    RedrawGrid();
    editor.currentMenu = 0;
    // BACK lies over the grid: its press must not become a dot once the grid is back.
    WaitForButtonRelease();
}

void DrawColorMenu() {
    FillBox(5, 5, 3 * editor.spriteWidth + 4, 3 * editor.spriteHeight + 4, 247);
    DrawPanel();
    DrawSliderBox();
    DrawButtons();
    DrawMessageLine();
    ShowCurrentSliders();
}

void DrawColorSliders(uint8_t c) {
    const PaletteEntry e = ShownEntry(c);
    DrawSlider(0, e.red);
    DrawSlider(1, e.green);
    DrawSlider(2, e.blue);
}

void DragColorSlider(int k) {
    const auto v = static_cast<uint8_t>(130 - editor.mouseY);
    const auto c = static_cast<uint8_t>(editor.currentColor);
    PaletteEntry e = GetPaletteEntry(c);
    Component(e, k) = v;
    SetPaletteEntry(c, e.red, e.green, e.blue);
    DrawSlider(k, v);
}

void PickPreviewColor() {
    SetCurrentColor(GetPixel(editor.mouseX, editor.mouseY));
    ShowCurrentSliders();
}

uint8_t SelectColorPrompt(std::string_view text) {
    ShowMessageText(text);
    WaitForButtonRelease();
    ShowPointerAtMouse();
    for (;;) {
        TrackPointer();
        if (MouseButtons() == 0) {
            continue;
        }
        if (paletteGridRegion.Contains(editor.mouseX, editor.mouseY)) {
            HidePointer(editor.pointerX, editor.pointerY);
            PickGridColor();
            WaitForButtonRelease();
            ShowPointerAtMouse();
        } else if (messageLineOkRegion.Contains(editor.mouseX, editor.mouseY)) {
            break;
        }
    }
    HidePointer(editor.pointerX, editor.pointerY);
    DrawMessageLine();
    return static_cast<uint8_t>(editor.currentColor);
}

void ColorMenuMessage(std::string_view text) {
    ShowMessageText(text);
    WaitForClick();
    // The answering click may lie on a button of the menu; it ends here.
    WaitForButtonRelease();
    DrawMessageLine();
}

void CopyColors() {
    const uint8_t s = SelectColorPrompt("SELECT SOURCE START");
    const uint8_t e = SelectColorPrompt("SELECT SOURCE END");
    const uint8_t d = SelectColorPrompt("SELECT DESTINATION");
    CopyEntries(s, e, d);
    ShowCurrentSliders();
}

void SwapColors() {
    const uint8_t a = SelectColorPrompt("SELECT FIRST COLOR");
    const uint8_t b = SelectColorPrompt("SELECT SECOND COLOR");
    SwapEntries(a, b);
    ShowCurrentSliders();
}

void MixColors() {
    const uint8_t a = SelectColorPrompt("SELECT FIRST COLOR");
    const uint8_t b = SelectColorPrompt("SELECT SECOND COLOR");
    const uint8_t d = SelectColorPrompt("SELECT DESTINATION");
    MixEntries(a, b, d);
    ShowCurrentSliders();
}

void InvertColors() {
    const uint8_t s = SelectColorPrompt("SELECT START");
    const uint8_t e = SelectColorPrompt("SELECT END");
    InvertEntries(s, e);
    ShowCurrentSliders();
}

void FadeColors() {
    const uint8_t s = SelectColorPrompt("SELECT START");
    const uint8_t e = SelectColorPrompt("SELECT END");
    FadeEntries(s, e);
    ShowCurrentSliders();
}

void RestoreColors() {
    SetDefaultPalette();
    ShowCurrentSliders();
    WaitForButtonRelease();
}

void LoadColors() {
    // The file window lies over the menu, which it puts back when it closes; after a load the
    // menu is drawn anew, its sliders showing the current colour as the loaded palette has it.
    const std::string name = SelectFileName(FileSelectorMode::loadPalette, DrawColorMenu);
    if (!name.empty()) {
        LoadPaletteCommand(name);
        DrawColorMenu();
    }
}

void SaveColors() {
    const std::string name = SelectFileName(FileSelectorMode::savePalette, DrawColorMenu);
    if (!name.empty()) {
        SavePaletteCommand(name);
        DrawColorMenu();
    }
}

void LoadPaletteCommand(const std::string& name) {
    switch (LoadPaletteFile(name, PaletteFormats::ownOrJasc)) {
    case PaletteLoadResult::notFound:
        ConfirmPrompt("NOT FOUND");
        break;
    case PaletteLoadResult::tooShort:
    case PaletteLoadResult::malformed:
        ColorMenuMessage(badFileMessage);
        break;
    case PaletteLoadResult::notPalette: // passed over without a word
    case PaletteLoadResult::loaded:
        break;
    }
}

void SavePaletteCommand(const std::string& name) {
    if (!SavePaletteFile(name)) {
        ColorMenuMessage(saveFailedMessage);
    }
}
