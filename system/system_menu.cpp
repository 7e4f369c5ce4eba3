#include "system/system_menu.h"

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/menu_panel.h"
#include "platform/mouse.h"
#include "system/info_quit.h"
#include "system/resize.h"
#include "system/scan.h"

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
