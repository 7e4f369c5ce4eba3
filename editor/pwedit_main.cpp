// pwedit: the sprite and animation editor in its window.
#include <cstdio>
#include <string>

#include "editor/main_loop.h"
#include "editor/pwedit_options.h"
#include "editor/work_recovery.h"
#include "platform/system.h"

int main(int argc, char** argv) {
    EditorOptions options;
    // A set exit code ends the program before a window opens.
    if (const std::optional<int> exitCode = TakeEditorOptions(argc, argv, options)) {
        return *exitCode;
    }
    std::string reason;
    if (!OpenDisplay("pwedit", reason)) {
        std::fprintf(stderr, "pwedit: cannot open a window, no display available (%s)\n",
                     reason.c_str());
        return 1;
    }
    // StartUp fills the editor state, so it precedes the start file; MainLoop never returns, so
    // everything else must be done before it.
    StartUp();
    OpenStartFile(options);
    StartRecovery();
    MainLoop();
}
