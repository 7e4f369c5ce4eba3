#include "editor/menu_panel.h"

#include <array>
#include <string>

#include "editor/editor_state.h"
#include "platform/screen.h"
#include "platform/small_font.h"

namespace {

struct MainItem {
    const char* label;
    int x, y;
};

const std::array<MainItem, 8> mainMenu = {{
    {"CLEAR", 243, 142},
    {"COPY", 278, 142},
    {"UPS", 248, 155},
    {"COLORS", 274, 155},
    {"FLIP", 246, 168},
    {"ANIMATE", 273, 168},
    {"DISK", 247, 181},
    {"SYSTEM", 274, 181},
}};

// Menu texts are drawn in 240 over their shadow in 247.
constexpr uint8_t menuTextColour = 240;
constexpr uint8_t menuShadowColour = 247;

// A sub-menu text centred in cell (r, c), cut to ten characters.
void DrawCellText(int r, int c, const std::string& text) {
    const std::string shown = text.substr(0, 10);
    const int n = static_cast<int>(shown.size());
    DrawShadowedLabel(239 + 33 * c + 14 - 2 * n, 142 + 13 * r, shown, menuTextColour,
                      menuShadowColour);
}

// The outline of cell (r, c), row r from the top and column c from the left.
void FrameCell(int r, int c) {
    DrawFrameBox(237 + 33 * c, 138 + 13 * r, 269 + 33 * c, 150 + 13 * r, 244);
}

} // namespace

void FillPanel() {
    FillBox(237, 138, 302, 189, 243);
}

void DrawBackButton() {
    FrameCell(3, 1);
    DrawShadowedLabel(278, 181, "BACK", 248, 244);
}

uint8_t PanelPosition(int x, int y) {
    return static_cast<uint8_t>((y - 138) / 13 * 2 + (x > 269 ? 1 : 0));
}

void DrawMainMenu() {
    FillPanel();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 2; ++c) {
            FrameCell(r, c);
        }
    }
    // All eight shadows first, then all eight labels.
    for (const MainItem& item : mainMenu) {
        DrawLabel(item.x + 1, item.y + 1, item.label, menuShadowColour);
    }
    for (const MainItem& item : mainMenu) {
        DrawLabel(item.x, item.y, item.label, menuTextColour);
    }
}

void DrawSubMenu(int count) {
    if (count > 5) {
        count = 5;
    }
    const int rows = count / 2;
    const std::string title = editor.menuTexts[0].substr(0, 10);
    const int n = static_cast<int>(title.size());
    DrawShadowedLabel(269 - 2 * n, 142, title, menuTextColour, menuShadowColour);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < 2; ++c) {
            FrameCell(r, c);
            DrawCellText(r, c, editor.menuTexts[2 * r + c - 1]);
        }
    }
    if (count % 2 == 1) {
        FrameCell(rows + 1, 0);
        DrawCellText(rows + 1, 0, editor.menuTexts[count]);
    }
}
