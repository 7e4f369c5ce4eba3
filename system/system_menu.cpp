#include "system/system_menu.h"

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "platform/mouse.h"
#include "system/info_quit.h"
#include "system/resize.h"
#include "system/scan.h"

namespace {

// By menu position from 2 on.
constexpr void (*systemCommands[])() = {NewSizeCommand, ScanCommand, InfoCommand, QuitCommand};
constexpr int firstItemPosition = 2;

} // namespace

void SystemMenuCommand() {
    StoreCurrentFrame();
    const int item = editor.menuItem - firstItemPosition;
    if (item >= 0 && item < static_cast<int>(std::size(systemCommands))) {
        systemCommands[item]();
        // SIZE and SCAN end with the main menu under the pointer; a press still held would open
        // the item there (COLORS after SCAN).
        WaitForButtonRelease();
    }
}
