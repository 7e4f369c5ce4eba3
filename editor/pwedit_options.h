// pwedit's command line: an optional sprite file to open and whether the intro plays. It belongs to
// the dispatcher (see editor/main_loop.h): it opens the file through the DISK commands.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

struct EditorOptions {
    bool intro = true;     // look for the intro file; --no-intro: start without it
    std::string startFile; // opened once start-up is done, as LOAD opens a file
};

// Reads the command line and sets up where the intro is looked for. An exit code when the
// program ends here (help, version, a misuse), with its text printed on out or err.
std::optional<int> TakeEditorOptions(int argc, const char* const* argv, EditorOptions& options,
                                     std::FILE* out = stdout, std::FILE* err = stderr);

// Opens the start file, if one was given, exactly as LOAD does, messages included.
void OpenStartFile(const EditorOptions& options);
