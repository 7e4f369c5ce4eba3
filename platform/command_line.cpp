#include "platform/command_line.h"

#include <algorithm>

namespace {

constexpr HelpLine standardLines[] = {
    {"--help", "show this help and exit"},
    {"--version", "show the version and exit"},
};

bool IsProgramSwitch(const ProgramDescription& program, std::string_view argument) {
    return std::any_of(program.lines.begin(), program.lines.end(), [&](const HelpLine& line) {
        return line.name.starts_with('-') && line.name == argument;
    });
}

void PrintUsage(const ProgramDescription& program, std::FILE* to) {
    std::fprintf(to, "Usage: %.*s %.*s\n", static_cast<int>(program.name.size()),
                 program.name.data(), static_cast<int>(program.synopsis.size()),
                 program.synopsis.data());
}

void PrintHelpLine(const HelpLine& line, std::FILE* to) {
    std::fprintf(to, "  %-12.*s %.*s\n", static_cast<int>(line.name.size()), line.name.data(),
                 static_cast<int>(line.text.size()), line.text.data());
}

void PrintHelp(const ProgramDescription& program, std::FILE* to) {
    PrintUsage(program, to);
    std::fprintf(to, "%.*s\n\n", static_cast<int>(program.summary.size()), program.summary.data());
    for (const HelpLine& line : program.lines) {
        PrintHelpLine(line, to);
    }
    for (const HelpLine& line : standardLines) {
        PrintHelpLine(line, to);
    }
    if (!program.notes.empty()) {
        std::fprintf(to, "\n%.*s\n", static_cast<int>(program.notes.size()), program.notes.data());
    }
}

int Misuse(const ProgramDescription& program, const std::string& problem, std::FILE* err) {
    std::fprintf(err, "%.*s: %s\n", static_cast<int>(program.name.size()), program.name.data(),
                 problem.c_str());
    PrintUsage(program, err);
    std::fprintf(err, "Try '%.*s --help' for more.\n", static_cast<int>(program.name.size()),
                 program.name.data());
    return 2;
}

} // namespace

std::optional<int> ReadCommandLine(int argc, const char* const* argv,
                                   const ProgramDescription& program, CommandLine& commandLine,
                                   std::FILE* out, std::FILE* err) {
    commandLine = {};
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool looksLikeOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!looksLikeOption) {
            if (commandLine.operands.size() == program.mostOperands) {
                return Misuse(program,
                              program.mostOperands == 0 ? "takes no file, got '" + argument + "'"
                                                        : "too many files: '" + argument + "'",
                              err);
            }
            commandLine.operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            PrintHelp(program, out);
            return 0;
        } else if (argument == "--version") {
            std::fputs(VersionLine(program.name).c_str(), out);
            return 0;
        } else if (IsProgramSwitch(program, argument)) {
            commandLine.switches.push_back(argument);
        } else {
            return Misuse(program, "unknown option '" + argument + "'", err);
        }
    }
    return std::nullopt;
}

std::string VersionLine(std::string_view programName) {
    return std::string(programName) + " (Pix-Weaver) " + std::string(pixWeaverVersion) + "\n";
}

bool HasSwitch(const CommandLine& commandLine, std::string_view name) {
    return std::find(commandLine.switches.begin(), commandLine.switches.end(), name) !=
           commandLine.switches.end();
}
