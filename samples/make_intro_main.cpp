// pw_make_intro: writes the intro file into the current folder.
#include <cstdio>
#include <string>

#include "samples/intro_art.h"

int main() {
    std::string problem;
    if (!WriteIntroFile(problem)) {
        std::fprintf(stderr, "pw_make_intro: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
