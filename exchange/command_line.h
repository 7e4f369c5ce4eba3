// pwtool's command line: the commands, their options and the usage text.
#pragma once

#include <string>
#include <vector>

#include "exchange/image_import.h"
#include "exchange/palette_formats.h"

enum class ToolCommand { help, version, info, exportGif, exportPng, import, palette, recover };

struct ToolArguments {
    ToolCommand command = ToolCommand::help;
    std::string input;
    std::string output;

    // export
    bool framesGiven = false;
    bool singleFrame = false; // --frames N: one frame, not a sheet
    int firstFrame = 1;       // numbered from 1, as in the editor
    int lastFrame = 1;
    int delay = -1; // milliseconds; -1: the speed of the settings file
    int scale = 1;
    int columns = 0;      // 0: all in one row up to 16
    int transparent = -1; // --transparent, -1 when not given: export's index shown transparent,
                          // import's index of fully transparent pixels (not given: 0)

    // import: the options as ImportImage takes them, but for the palette, which is read from
    // paletteFile, and the transparent index, which is the one above; both are set as the
    // command runs
    ImportOptions import;
    std::string paletteFile; // empty: no --palette

    // palette
    PaletteFormat outputFormat = PaletteFormat::editor;
    bool outputFormatGiven = false; // by --to, which outranks the extension

    // recover
    bool list = false;     // --list: the journals, not one of them
    int journalNumber = 0; // the journal's number in the list, from 1
};

extern const char* const usageText;

// Reads the arguments after the program's name. False with problem set when they are wrong.
bool ParseArguments(const std::vector<std::string>& args, ToolArguments& parsed,
                    std::string& problem);
