// pw_make_samples: writes the sample animations and palettes into the current folder.
#include <cstdio>

#include "samples/sample_files.h"

int main() {
    for (const std::string& name : WriteSampleFiles()) {
        std::printf("wrote %s\n", name.c_str());
    }
    return 0;
}
