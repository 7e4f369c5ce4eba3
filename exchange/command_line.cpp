/*
 * Turns the tool's argument list into a ToolArguments, or into one problem text that says why it
 * can't. Two tables drive it: one gives each command word and its number of files, the other gives
 * each option the commands it belongs to and a function that checks its value and stores it.
 * ParseArguments first sorts the arguments into files and pending options, and only then applies
 * the options, since the checks depend on the command and on the output's extension. The order is
 * fixed: values are stored, the output is chosen from them, each option is held against that
 * choice, and import's combinations come last.
 */
#include "exchange/command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "exchange/picture_layout.h"
#include "exchange/tool_files.h"

// Adjacent literals join into one string. The ranges named here, such as 1..64 for --scale or
// 2..256 for --colours, are written again in optionRules, so a change to one needs the other.
const char* const usageText =
    "Usage:\n"
    "  pwtool info FILE.SPR\n"
    "  pwtool export FILE.SPR OUT.gif [--frames A-B] [--delay MS] [--scale N] [--transparent I]\n"
    "  pwtool export FILE.SPR OUT.png [--frames A-B|N] [--scale N] [--columns C] "
    "[--transparent I]\n"
    "  pwtool import IN.png|IN.gif OUT.SPR [--crop X,Y,W,H] [--frame WxH] [--fit] [--count N]\n"
    "                [--palette FILE | --colours N [--dither]] [--transparent I]\n"
    "  pwtool palette IN OUT [--to pw|jasc|gpl|act]\n"
    "  pwtool recover --list\n"
    "  pwtool recover N OUT.SPR\n"
    "  pwtool --help | --version\n"
    "\n"
    "  info     the frame size, the number of frames and of palette entries they use\n"
    "  export   an animated GIF that loops, or an indexed PNG of one frame (--frames N) or a\n"
    "           sheet of frames laid out row by row\n"
    "  import   a PNG or GIF picture made into a sprite file of frames up to 60x60: each picture\n"
    "           cropped, cut into frames, the frames fitted, then all given one palette\n"
    "  palette  a palette converted between the editor's .PAL (pw), JASC-PAL (jasc), GIMP .gpl\n"
    "           (gpl) and Adobe .act (act); a sprite file's palette can be read too\n"
    "  recover  the editor's recovery journals: --list numbers them, newest first, with the\n"
    "           time of their last change, frame size, frames drawn, steps and state; N OUT.SPR\n"
    "           writes the animation of journal N as a sprite file\n"
    "\n"
    "  --frames A-B   frames A to B, numbered from 1 (default: all)\n"
    "  --delay MS     milliseconds per frame (default: the speed in PIXWEAVE.INI, else 150)\n"
    "  --scale N      every pixel becomes N x N pixels, 1..64\n"
    "  --columns C    cells in a row of the sheet (default: all in one row up to 16)\n"
    "  --transparent I  export: palette index I is transparent; import: the index fully\n"
    "                 transparent pixels take with --palette or --colours (default 0)\n"
    "  --crop X,Y,W,H only the W x H rectangle from column X, row Y of each picture is used\n"
    "  --frame WxH    cut the picture into frames of W x H, row by row (each 1..60, larger\n"
    "                 with --fit)\n"
    "  --fit          a frame larger than 60x60 shrinks by the least whole factor f that fits,\n"
    "                 keeping every f-th pixel of every f-th row\n"
    "  --count N      keep the first N frames\n"
    "  --palette FILE the palette of FILE (a sprite file, .PAL, JASC, .gpl or .act); every pixel\n"
    "                 becomes the index of its nearest colour\n"
    "  --colours N    a picture of more than N colours (2..256) is reduced to N, one palette\n"
    "                 for all its frames\n"
    "  --dither       dither while reducing colours (default: flat colours)\n"
    "  --to FORMAT    the output palette's format (default: from its extension;\n"
    "                 .pal writes the editor's format)\n"
    "  --list         list the recovery journals\n"
    "\n"
    "Examples:\n"
    "  pwtool import art.png ART.SPR --colours 32\n"
    "  pwtool import sheet.png WALK.SPR --frame 120x120 --fit --palette GAME.PAL\n"
    "  pwtool import photo.png REF.SPR --crop 40,0,240,240 --fit --colours 64 --dither\n"
    "  pwtool import anim.gif ANIM.SPR --palette GAME.PAL --transparent 255\n";

namespace {

// The commands an option belongs to, as bits.
constexpr unsigned gifExport = 1;
// Export has two bits because its two outputs take different options: --delay belongs to GIF alone
// and --columns to PNG alone, while --scale carries both bits.
constexpr unsigned pngExport = 2;
constexpr unsigned imageImport = 4;
constexpr unsigned paletteConversion = 8;
constexpr unsigned journalRecovery = 16;

// Reads a whole number low..high, nothing else.
bool TakeNumber(std::string_view text, int low, int high, int& value) {
    // from_chars skips no blanks, takes no plus sign and reports a number too large for int as an
    // error. It stops at the first character that is no digit, so "12x" leaves at short of end and
    // is refused. The test for '-' matters for "-0", which would otherwise pass as 0. A number
    // that parses but lies outside low..high has already been written to value when false comes
    // back.
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty() && text.front() != '-' &&
           value >= low && value <= high;
}

// "7" gives first and last 7 with singleFrame set; "7-7" gives the same two numbers with
// singleFrame clear, so the two spellings stay distinguishable. A reversed range such as "9-3" is
// refused.
bool TakeFrames(std::string_view text, ToolArguments& a) {
    const size_t dash = text.find('-');
    a.framesGiven = true;
    a.singleFrame = dash == std::string_view::npos;
    if (a.singleFrame) {
        if (!TakeNumber(text, 1, 65535, a.firstFrame)) {
            return false;
        }
        a.lastFrame = a.firstFrame;
        return true;
    }
    // The split is at the first dash, so "-5" fails on its empty first half and "3-7-9" fails
    // because "7-9" is not a whole number.
    return TakeNumber(text.substr(0, dash), 1, 65535, a.firstFrame) &&
           TakeNumber(text.substr(dash + 1), 1, 65535, a.lastFrame) && a.firstFrame <= a.lastFrame;
}

// Any side a picture can have; beyond 60 only with --fit, which is checked once every option is
// known.
constexpr int sideLimit = static_cast<int>(pictureAreaLimit);

bool TakeCellSize(std::string_view text, ToolArguments& a) {
    // For "16x24" the split is at 2, giving a width of 16 and a height of 24. A second x, as in
    // "16x24x2", stays in the height's text and makes TakeNumber refuse it.
    const size_t x = text.find_first_of("xX");
    return x != std::string_view::npos &&
           TakeNumber(text.substr(0, x), 1, sideLimit, a.import.cut.cellWidth) &&
           TakeNumber(text.substr(x + 1), 1, sideLimit, a.import.cut.cellHeight);
}

// A crop's width is at least 1, so a crop given is never taken for none.
bool TakeCrop(std::string_view text, ToolArguments& a) {
    CropRectangle& crop = a.import.cut.crop;
    // The order of the fields is the order X,Y,W,H of the text; the loop relies on it, as the
    // first two may be 0 and the last two must be at least 1.
    int* const fields[] = {&crop.x, &crop.y, &crop.width, &crop.height};
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a comma, the fourth takes all that is left. "40,0,240"
        // therefore fails for want of a third comma, and "40,0,240,240,1" fails because "240,1" is
        // not a number.
        const size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos ||
            !TakeNumber(text.substr(0, comma), i < 2 ? 0 : 1, sideLimit, *fields[i])) {
            return false;
        }
        // After the fourth number comma equals the text's size, and removing one character more
        // than there are is undefined, hence the min.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return true;
}

// The match is exact, letter case included. Setting outputFormatGiven is what lets ChooseOutput
// pass over the extension.
bool TakeFormat(std::string_view text, ToolArguments& a) {
    for (const PaletteFormat format :
         {PaletteFormat::editor, PaletteFormat::jasc, PaletteFormat::gimp, PaletteFormat::act}) {
        if (text == PaletteFormatName(format)) {
            a.outputFormat = format;
            a.outputFormatGiven = true;
            return true;
        }
    }
    return false;
}

// One row of the option table. A rule whose expects is null must have a take that always succeeds,
// because the message for a refused value appends expects to a string.
struct OptionRule {
    const char* name;
    unsigned commands;
    const char* expects; // what a wrong value is told it should be; nullptr: it takes no value
    bool (*take)(std::string_view value, ToolArguments& a);
};

// A new option needs only a row here, besides its line in usageText, unless it depends on other
// options; those rules are in CheckImportCombination. Each take overwrites what an earlier use of
// the same option stored, so "--scale 2 --scale 4" ends as 4.
const OptionRule optionRules[] = {
    {"--frames", gifExport | pngExport, "A-B or N, frames numbered from 1", TakeFrames},
    {"--delay", gifExport, "milliseconds 0..655350",
     [](std::string_view v, ToolArguments& a) { return TakeNumber(v, 0, 655350, a.delay); }},
    {"--scale", gifExport | pngExport, "a whole factor 1..64",
     [](std::string_view v, ToolArguments& a) { return TakeNumber(v, 1, 64, a.scale); }},
    {"--columns", pngExport, "1..999",
     [](std::string_view v, ToolArguments& a) { return TakeNumber(v, 1, 999, a.columns); }},
    {"--transparent", gifExport | pngExport | imageImport, "a palette index 0..255",
     [](std::string_view v, ToolArguments& a) { return TakeNumber(v, 0, 255, a.transparent); }},
    {"--frame", imageImport, "WxH, each 1..60 (larger with --fit)", TakeCellSize},
    {"--count", imageImport, "1..999",
     [](std::string_view v, ToolArguments& a) { return TakeNumber(v, 1, 999, a.import.count); }},
    {"--crop", imageImport, "X,Y,W,H: a corner from 0, a width and a height from 1", TakeCrop},
    {"--fit", imageImport, nullptr,
     [](std::string_view, ToolArguments& a) {
         a.import.cut.fit = true;
         return true;
     }},
    {"--palette", imageImport, "a palette file",
     [](std::string_view v, ToolArguments& a) {
         a.paletteFile = v;
         // An empty name is refused here because CheckImportCombination reads an empty paletteFile
         // as no palette given.
         return !v.empty();
     }},
    {"--colours", imageImport, "a number of colours 2..256",
     [](std::string_view v, ToolArguments& a) { return TakeNumber(v, 2, 256, a.import.colours); }},
    {"--dither", imageImport, nullptr,
     [](std::string_view, ToolArguments& a) {
         a.import.dither = true;
         return true;
     }},
    {"--to", paletteConversion, "pw, jasc, gpl or act", TakeFormat},
    {"--list", journalRecovery, nullptr,
     [](std::string_view, ToolArguments& a) {
         a.list = true;
         return true;
     }},
};

struct CommandRule {
    const char* word;
    ToolCommand command; // export's is settled by the output's extension
    size_t files;
};

// Export stands here as exportGif only until ChooseOutput has seen the extension. The number of
// files is exact: neither more nor fewer are accepted.
const CommandRule commandRules[] = {
    {"info", ToolCommand::info, 1},       {"export", ToolCommand::exportGif, 2},
    {"import", ToolCommand::import, 2},   {"palette", ToolCommand::palette, 2},
    {"recover", ToolCommand::recover, 2}, // none with --list
};

// An option as found on the command line, kept until the number of files has been checked. The
// rule points into the static table, so it stays valid.
struct PendingOption {
    const OptionRule* rule;
    std::string value;
};

// The import options that only make sense together, or not at all together.
bool CheckImportCombination(const ToolArguments& a, std::string& problem) {
    // This runs for every command, but the import-only options have already been refused
    // elsewhere. Only --transparent is shared with export, which is why its test alone looks at
    // the command. Zero colours means --colours was not given, as its smallest value is 2. The
    // first rule broken is the one reported.
    const ImportOptions& o = a.import;
    if (!o.cut.fit && (o.cut.cellWidth > importSideLimit || o.cut.cellHeight > importSideLimit)) {
        problem = "--frame " + std::to_string(o.cut.cellWidth) + "x" +
                  std::to_string(o.cut.cellHeight) + ": frames larger than 60x60 need --fit";
    } else if (!a.paletteFile.empty() && o.colours > 0) {
        problem = "--palette and --colours do not go together: each chooses the colours";
    } else if (o.dither && o.colours == 0) {
        problem = "--dither applies only with --colours";
    } else if (a.command == ToolCommand::import && a.transparent >= 0 && a.paletteFile.empty() &&
               o.colours == 0) {
        problem = "--transparent applies to import only with --palette or --colours";
    } else {
        return true;
    }
    return false;
}

// The output's extension decides what export and palette write.
bool ChooseOutput(ToolArguments& a, unsigned& commandSet, std::string& problem) {
    // Empty for info and for recover --list, which have no output; neither of them gets as far as
    // comparing it.
    const std::string extension = LowerExtension(a.output);
    switch (a.command) {
    case ToolCommand::exportGif:
    case ToolCommand::exportPng:
        if (extension == "gif" || extension == "png") {
            // The command and its option bit are settled together, so that the later check of the
            // options matches what will be written: with OUT.gif, --columns is refused and --delay
            // accepted.
            a.command = extension == "gif" ? ToolCommand::exportGif : ToolCommand::exportPng;
            commandSet = extension == "gif" ? gifExport : pngExport;
            return true;
        }
        problem = "unknown output extension: " + a.output + " (export writes .gif or .png)";
        return false;
    case ToolCommand::import:
        if (extension == "spr") {
            return true;
        }
        problem = "unknown output extension: " + a.output + " (import writes a .spr file)";
        return false;
    case ToolCommand::recover:
        if (a.list) {
            return true;
        }
        // For recover the first "file" is really the journal's number, so it is converted here and
        // not by an option's take.
        if (!TakeNumber(a.input, 1, 65535, a.journalNumber)) {
            problem =
                "recover takes a journal's number from 1 (see recover --list), not " + a.input;
            return false;
        }
        if (extension == "spr") {
            return true;
        }
        problem = "unknown output extension: " + a.output + " (recover writes a .spr file)";
        return false;
    case ToolCommand::palette:
        // With --to the output may have any extension or none. Without it, JASC can't be chosen,
        // since .pal means the editor's format.
        if (a.outputFormatGiven) {
            return true;
        }
        if (extension == "pal" || extension == "gpl" || extension == "act") {
            a.outputFormat = extension == "pal"   ? PaletteFormat::editor
                             : extension == "gpl" ? PaletteFormat::gimp
                                                  : PaletteFormat::act;
            return true;
        }
        problem = "unknown output extension: " + a.output + " (use .pal, .gpl, .act or --to)";
        return false;
    default:
        return true;
    }
}

} // namespace

// Fills parsed and returns true, or returns false with problem set; parsed may then be partly
// filled and should not be used. Arguments are read from left to right, but options may stand
// before, between or after the files.
bool ParseArguments(const std::vector<std::string>& args, ToolArguments& parsed,
                    std::string& problem) {
    // Starting from the defaults keeps the values of an earlier call out of this one.
    parsed = ToolArguments{};
    // Help and version are looked for before anything is checked, so they win even over an unknown
    // command or a faulty option. The search doesn't know which arguments are option values:
    // "--palette --help" asks for help too. Whichever of them comes first decides, and after "--"
    // neither is recognised.
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.command = ToolCommand::help;
            return true;
        }
        if (arg == "--version") {
            parsed.command = ToolCommand::version;
            return true;
        }
    }
    // This has to come before args[0] is read below.
    if (args.empty()) {
        problem = "no command given";
        return false;
    }
    const CommandRule* command = nullptr;
    for (const CommandRule& rule : commandRules) {
        if (args[0] == rule.word) {
            command = &rule;
        }
    }
    if (command == nullptr) {
        problem = "unknown command: " + args[0];
        return false;
    }
    parsed.command = command->command;

    std::vector<std::string> files;
    std::vector<PendingOption> options;
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only two dashes make an option: "-" and "-x" count as files, and so does everything
        // after a bare "--", which lets a file name begin with two dashes.
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only the first equals sign splits, so "--palette=a=b.pal" names the file "a=b.pal".
        // Without one, equals is npos and substr gives the whole argument as the name.
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionRule* rule = nullptr;
        for (const OptionRule& candidate : optionRules) {
            if (name == candidate.name) {
                rule = &candidate;
            }
        }
        if (rule == nullptr) {
            problem = "unknown option: " + name;
            return false;
        }
        if (rule->expects == nullptr) {
            if (equals != std::string::npos) {
                problem = name + " takes no value";
                return false;
            }
            options.push_back({rule, ""});
        } else if (equals != std::string::npos) {
            options.push_back({rule, arg.substr(equals + 1)});
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value whatever it looks like, and the loop skips
            // it: "--delay --scale" hands "--scale" to --delay, whose number check then refuses
            // it.
            options.push_back({rule, args[++i]});
        } else {
            problem = name + " needs a value (" + rule->expects + ")";
            return false;
        }
    }
    // The pending options are searched because parsed.list is set only when they are applied,
    // further down, while the number of files expected must be known now.
    const bool listing = parsed.command == ToolCommand::recover &&
                         std::any_of(options.begin(), options.end(), [](const PendingOption& o) {
                             return std::string_view(o.rule->name) == "--list";
                         });
    const size_t wanted = listing ? 0 : command->files;
    if (files.size() != wanted) {
        problem = std::string(command->word) +
                  (listing                                  ? " --list takes no file"
                   : parsed.command == ToolCommand::recover ? " takes a number and a file"
                   : command->files == 1                    ? " takes one file"
                                                            : " takes two files") +
                  ", not " + std::to_string(files.size());
        return false;
    }
    parsed.input = files.empty() ? std::string() : files[0];
    parsed.output = files.size() > 1 ? files[1] : std::string();

    // Export starts at 0 and gets its bit from ChooseOutput. Info keeps 0, so the mask test below
    // refuses every option given with it.
    unsigned commandSet = parsed.command == ToolCommand::import    ? imageImport
                          : parsed.command == ToolCommand::palette ? paletteConversion
                          : parsed.command == ToolCommand::recover ? journalRecovery
                                                                   : 0;
    // --to is taken before the extension is looked at, so it can decide the palette's format.
    for (const PendingOption& option : options) {
        // A bad value is reported here even when the option doesn't belong to the command, since
        // that is tested only afterwards.
        if (!option.rule->take(option.value, parsed)) {
            problem = std::string(option.rule->name) + " " + option.value + ": expected " +
                      option.rule->expects;
            return false;
        }
    }
    // This stands between the two loops for a reason: it needs list and outputFormatGiven from the
    // first, and the second needs the commandSet it picks for export.
    if (!ChooseOutput(parsed, commandSet, problem)) {
        return false;
    }
    for (const PendingOption& option : options) {
        // No shared bit means the option doesn't belong: for a GIF export, --columns has 2 and
        // commandSet is 1, and 2 & 1 is 0.
        if ((option.rule->commands & commandSet) == 0) {
            problem = std::string(option.rule->name) + " does not apply to " +
                      (parsed.command == ToolCommand::info      ? "info"
                       : parsed.command == ToolCommand::recover ? "recover"
                                                                : "this output");
            return false;
        }
    }
    return CheckImportCombination(parsed, problem);
}
