// pw_make_icons FOLDER: writes the program's icon in every size under FOLDER, as an icon theme
// lays them out (16x16/apps/pix-weaver.png, ...).
#include <cstdio>
#include <string>

#include "samples/icon_art.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: pw_make_icons FOLDER\n");
        return 2;
    }
    std::string problem;
    if (!WriteIconFiles(argv[1], problem)) {
        std::fprintf(stderr, "pw_make_icons: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
