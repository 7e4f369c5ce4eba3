/*
 * Turns the command line into EditorOptions and, once the editor is up, opens the file named
 * there. The two steps are separate because the options are read before there is a window, while
 * loading draws on the screen.
 */
#include "editor/pwedit_options.h"

#include "editor/undo_history.h"
#include "editor/views.h"
#include "files/disk_menu.h"
#include "platform/command_line.h"
#include "platform/keyboard.h"
#include "system/intro.h"

namespace {

constexpr HelpLine editorHelp[] = {
    {"FILE.SPR", "open this sprite file once the intro has played"},
    {"--no-intro", "start without the intro"},
};

constexpr ProgramDescription editorProgram = {
    "pwedit",
    "[--no-intro] [FILE.SPR]",
    "Pix-Weaver, the 256-colour sprite and animation editor.",
    editorHelp,
    1,
    "A key or a click ends the intro's loop. The start values come from PIXWEAVE.INI in the\n"
    "current folder (see pwsetup); files are loaded from and saved to the current folder.",
};

} // namespace

std::optional<int> TakeEditorOptions(int argc, const char* const* argv, EditorOptions& options,
                                     std::FILE* out, std::FILE* err) {
    CommandLine commandLine;
    // An exit code means the program should end now, and options is left untouched; nullopt at the
    // end means carry on.
    if (const std::optional<int> exitCode =
            ReadCommandLine(argc, argv, editorProgram, commandLine, out, err)) {
        return exitCode;
    }
    options.intro = !HasSwitch(commandLine, "--no-intro");
    // An empty startFile stands for no file, which OpenStartFile tests.
    options.startFile = commandLine.operands.empty() ? "" : commandLine.operands.front();
    if (options.intro) {
        UseInstalledIntroFolders();
    } else {
        introFolders.clear();
    }
    return std::nullopt;
}

void OpenStartFile(const EditorOptions& options) {
    if (options.startFile.empty()) {
        return;
    }
    // Keys typed before this point are dropped so that they do not reach the load.
    DiscardKeys();
    LoadSpritePath(options.startFile);
    RedrawGrid();
    // The file opened at start is where the history begins, not a change to take back.
    ResetHistory();
}
