#include "editor/menu_panel.h"

#include <array>
#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "files/disk_menu.h"
#include "palette/color_menu.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/small_font.h"
#include "system/system_menu.h"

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

struct SubMenu {
    const char* title;
    std::array<const char*, 4> items;
    int count;
    void (*handler)(); // acts on menuItem; null where the command is not built yet
};

// By currentMenu - 1; the fourth main item has no sub-menu.
const std::array<SubMenu, 8> subMenus = {{
    {"CLEAR MENU", {"ONE", "ALL", "SOME", ""}, 3, nullptr},
    {"COPY MENU", {"LAST", "ONE", "SOME", "MIX"}, 4, nullptr},
    {"UNDO MENU", {"LAST", "ALL", "", ""}, 2, nullptr},
    {"", {"", "", "", ""}, 0, nullptr},
    {"FLIP MENU", {"FLIP X", "FLIP Y", "", ""}, 2, nullptr},
    {"ANIMATE", {"FORWARD", "REVERS", "CYCLE", ""}, 3, nullptr},
    {"DISK MENU", {"LOAD", "SAVE", "MERGE", ""}, 3, DiskMenuCommand},
    {"SYSTEM", {"SIZE", "SCAN", "INFO", "QUIT"}, 4, SystemMenuCommand},
}};

void FillPanel() {
    FillBox(237, 138, 302, 189, 243);
}

void FrameCell(int r, int c) {
    DrawFrameBox(237 + 33 * c, 138 + 13 * r, 269 + 33 * c, 150 + 13 * r, 244);
}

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

} // namespace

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

void OpenSubMenu() {
    const uint8_t p = editor.menuItem;
    FillPanel();
    if (p == colorsPosition) {
        // The colour menu takes the panel's role while it runs; the main menu returns after it.
        RunColorMenu();
        DrawMainMenu();
        return;
    }
    const SubMenu& menu = subMenus[p];
    editor.menuTexts[0] = menu.title;
    for (int i = 0; i < menu.count; ++i) {
        editor.menuTexts[1 + i] = menu.items[i];
    }
    DrawSubMenu(menu.count);
    FrameCell(3, 1);
    DrawShadowedLabel(278, 181, "BACK", 248, 244);
    editor.currentMenu = static_cast<uint8_t>(p + 1);
    editor.menuItem = 0;
    WaitForButtonRelease();
}

void MenuClick() {
    // The BACK test looks at the position the previous click recorded: a held click on BACK
    // records 7 on its first pass and goes back on the next one.
    if (editor.currentMenu != 0 && editor.menuItem == backPosition) {
        editor.currentMenu = 0;
        DrawMainMenu();
        WaitForButtonRelease();
        return;
    }
    editor.menuItem =
        static_cast<uint8_t>((editor.mouseY - 138) / 13 * 2 + (editor.mouseX > 269 ? 1 : 0));
    if (editor.currentMenu == 0) {
        OpenSubMenu();
        return;
    }
    const SubMenu& menu = subMenus[editor.currentMenu - 1];
    if (menu.handler != nullptr) {
        menu.handler();
    }
}
