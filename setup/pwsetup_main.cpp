// pwsetup: the form of the editor's start values in the terminal, writing the settings file.
#include <cstdio>
#include <string>

#include "setup/setup_options.h"
#include "setup/setup_program.h"

int main(int argc, char** argv) {
    if (const std::optional<int> exitCode = TakeSetupOptions(argc, argv)) {
        return *exitCode;
    }
    std::string message;
    const int code = RunSetup(message);
    if (!message.empty()) {
        std::fprintf(stderr, "pwsetup: %s\n", message.c_str());
    }
    return code;
}
