#include "editor/menu_dispatch.h"

#include <array>
#include <string>

#include "editor/editor_state.h"
#include "editor/file_selector.h"
#include "editor/frame_store.h"
#include "editor/menu_panel.h"
#include "editor/prompts.h"
#include "editor/views.h"
#include "files/disk_menu.h"
#include "frames/animation.h"
#include "frames/clear_copy.h"
#include "frames/shift_flip.h"
#include "frames/undo.h"
#include "palette/color_menu.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "system/info_quit.h"
#include "system/resize.h"
#include "system/scan.h"

namespace {

struct SubMenu {
    const char* title;
    std::array<const char*, 4> items;
    int count;
    void (*handler)(); // acts on menuItem; null where the command is not built yet
};

// By currentMenu - 1; the fourth main item has no sub-menu.
const std::array<SubMenu, 8> subMenus = {{
    {"CLEAR MENU", {"ONE", "ALL", "SOME", ""}, 3, ClearMenuCommand},
    {"COPY MENU", {"LAST", "ONE", "SOME", "MIX"}, 4, CopyMenuCommand},
    {"UNDO MENU", {"LAST", "ALL", "", ""}, 2, UndoMenuCommand},
    {"", {"", "", "", ""}, 0, nullptr},
    {"FLIP MENU", {"FLIP X", "FLIP Y", "", ""}, 2, FlipMenuCommand},
    {"ANIMATE", {"FORWARD", "REVERS", "CYCLE", ""}, 3, AnimateMenuCommand},
    {"DISK MENU", {"LOAD", "SAVE", "MERGE", ""}, 3, DiskMenuCommand},
    {"SYSTEM", {"SIZE", "SCAN", "INFO", "QUIT"}, 4, SystemMenuCommand},
}};

// CLEAR ONE from the menu acts once per press: held, the next pass of the main loop would take
// the undo copy of the blank frame and the picture could not come back.
void ClearOneCommand() {
    ClearOneFrame();
    WaitForButtonRelease();
}

// Asks for the range and plays it; a range of one frame plays nothing.
void PlayAskedRange(void (*play)(uint16_t, uint16_t)) {
    const uint16_t start = SelectFramePrompt("START");
    const uint16_t end = SelectFramePrompt("END");
    if (start != end) {
        play(start, end);
    }
}

} // namespace

void OpenSubMenu() {
    const uint8_t p = editor.menuItem;
    if (p == colorsPosition) {
        FillPanel();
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
    editor.currentMenu = static_cast<uint8_t>(p + 1);
    editor.menuItem = 0;
    DrawOpenMenu();
    WaitForButtonRelease();
}

void DrawOpenMenu() {
    if (editor.currentMenu == 0) {
        DrawMainMenu();
        return;
    }
    FillPanel();
    DrawSubMenu(subMenus[editor.currentMenu - 1].count);
    DrawBackButton();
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
    editor.menuItem = PanelPosition(editor.mouseX, editor.mouseY);
    if (editor.currentMenu == 0) {
        OpenSubMenu();
        return;
    }
    const SubMenu& menu = subMenus[editor.currentMenu - 1];
    if (menu.handler != nullptr) {
        menu.handler();
    }
}

void ClearMenuCommand() {
    static const MenuCommand commands[] = {ClearOneCommand, ClearAllFrames, ClearSomeFrames};
    RunMenuItem(commands);
}

void CopyMenuCommand() {
    static const MenuCommand commands[] = {CopyLastFrame, CopyOneFrame, CopySomeFrames, MixFrames};
    RunMenuItem(commands);
}

void UndoMenuCommand() {
    static const MenuCommand commands[] = {UndoLast, UndoAll};
    RunMenuItem(commands);
}

void FlipMenuCommand() {
    static const MenuCommand commands[] = {FlipX, FlipY};
    RunMenuItem(commands);
}

void AnimateMenuCommand() {
    static const MenuCommand commands[] = {
        [] { PlayAskedRange(AnimateForward); },
        [] { PlayAskedRange(AnimateReverse); },
        [] { PlayAskedRange(AnimateCycle); },
    };
    RunMenuItem(commands);
}

void DiskMenuCommand() {
    struct Entry {
        FileSelectorMode mode;
        void (*command)(const std::string&);
    };
    static const Entry entries[] = {
        {FileSelectorMode::loadSprite, LoadSpriteCommand},
        {FileSelectorMode::saveSprite, SaveSpriteCommand},
        {FileSelectorMode::mergeSprite, MergeSpriteCommand},
    };
    if (editor.menuItem < 2 || editor.menuItem > 4) {
        return;
    }
    const Entry& entry = entries[editor.menuItem - 2];
    DiscardKeys();
    // The file window lies over the grid, which it puts back when it closes.
    const std::string name = SelectFileName(entry.mode, RedrawGrid);
    if (!name.empty()) {
        entry.command(name);
    }
    RedrawGrid();
}

void SystemMenuCommand() {
    static constexpr MenuCommand commands[] = {NewSizeCommand, ScanCommand, InfoCommand,
                                               QuitCommand};
    StoreCurrentFrame();
    if (RunMenuItem(commands)) {
        // SIZE and SCAN end with the main menu under the pointer; a press still held would open
        // the item there (COLORS after SCAN).
        WaitForButtonRelease();
    }
}
