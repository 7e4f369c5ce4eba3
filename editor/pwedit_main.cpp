// pwedit: the sprite and animation editor in its window.
#include <cstdio>
#include <string>

#include "editor/main_loop.h"
#include "platform/system.h"

int main() {
    std::string reason;
    if (!OpenDisplay("pwedit", reason)) {
        std::fprintf(stderr, "pwedit: cannot open a window, no display available (%s)\n",
                     reason.c_str());
        return 1;
    }
    StartUp();
    MainLoop();
}
