// pwtool: the command-line exchange program beside pwedit and pwsetup.
#include <iostream>

#include "exchange/pwtool.h"

int main(int argc, char** argv) {
    return RunPwtool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
