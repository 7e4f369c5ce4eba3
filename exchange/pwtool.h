// pwtool: sprite files to GIF and PNG and back, and palettes between formats.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit statuses: success, a file could not be read or written, wrong usage.
constexpr int exitSuccess = 0;
constexpr int exitFileProblem = 1;
constexpr int exitUsage = 2;

// Runs one command line (without the program's name). Results go to out; a problem goes to err
// as one line naming the file, or for wrong usage as a line followed by the usage text.
int RunPwtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
