// The command lines of both programs: --help and --version, a program's own switches and its
// file operands. Everything is printed before any window or terminal is taken.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view pixWeaverVersion = "1.1";

// One line of the help: an operand ("FILE.SPR") or a switch ("--no-intro"), and what it does.
// Lines whose name starts with '-' are the switches the program accepts.
struct HelpLine {
    std::string_view name;
    std::string_view text;
};

struct ProgramDescription {
    std::string_view name;     // "pwedit"
    std::string_view synopsis; // what follows the name in the usage line
    std::string_view summary;  // one line: what the program is
    std::span<const HelpLine> lines;
    size_t mostOperands;    // file operands it takes
    std::string_view notes; // printed after the options, may be empty
};

struct CommandLine {
    std::vector<std::string> switches; // the program's own switches as given, in order
    std::vector<std::string> operands;
};

// Reads argv[1..argc-1]. --help and --version print on out and give exit code 0; an unknown
// option or too many operands print what is wrong and the usage on err and give exit code 2.
// Without an exit code the program runs with what commandLine holds. "--" ends the options.
std::optional<int> ReadCommandLine(int argc, const char* const* argv,
                                   const ProgramDescription& program, CommandLine& commandLine,
                                   std::FILE* out, std::FILE* err);

// What --version prints: "pwedit (Pix-Weaver) 1.1" and a line end.
std::string VersionLine(std::string_view programName);

// Was the switch given?
bool HasSwitch(const CommandLine& commandLine, std::string_view name);
