// pwsetup's command line: --help and --version; the program takes no files.
#pragma once

#include <cstdio>
#include <optional>

// An exit code when the program ends here, with its text printed on out or err.
std::optional<int> TakeSetupOptions(int argc, const char* const* argv, std::FILE* out = stdout,
                                    std::FILE* err = stderr);
