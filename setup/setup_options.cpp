#include "setup/setup_options.h"

#include "platform/command_line.h"

namespace {

constexpr ProgramDescription setupProgram = {
    "pwsetup",
    "[--help | --version]",
    "Pix-Weaver's setup: the values pwedit starts with, in a text-mode form.",
    {},
    0,
    "It reads and writes PIXWEAVE.INI in the current folder: run it where you run pwedit.\n"
    "It needs a terminal of at least 80 columns and 25 rows with a UTF-8 locale.",
};

} // namespace

std::optional<int> TakeSetupOptions(int argc, const char* const* argv, std::FILE* out,
                                    std::FILE* err) {
    CommandLine commandLine;
    return ReadCommandLine(argc, argv, setupProgram, commandLine, out, err);
}
