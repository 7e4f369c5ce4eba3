// Saving and loading a full frame store, timed beside a plain memory copy of the same bytes.
// Files go to a folder in /dev/shm where there is one, so the figures are the program's own work
// rather than the disk's.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <vector>

#include "bench/bench_support.h"
#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "files/disk_menu.h"
#include "files/sprite_file.h"
#include "files/sprite_save.h"
#include "platform/files.h"
#include "platform/scripted_backend.h"

namespace {

// The median of several runs, in microseconds.
double MedianOf(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        times.push_back(Timed(work));
    }
    return Median(times);
}

void Measure(int side) {
    UseGeometry(side);
    DrawMovingFigure();
    const size_t bytes = static_cast<size_t>(editor.maxFrames) * editor.frameSize;
    std::vector<uint8_t> copy(bytes);

    const double save = MedianOf(15, [] { SaveSpriteFile("BENCH.SPR", 1, editor.maxFrames); });
    const double load = MedianOf(15, [] {
        StartScript(Script());
        LoadSpriteCommand("BENCH.SPR");
    });
    const double memoryCopy = MedianOf(15, [&] {
        size_t done = 0;
        for (uint16_t f = 1; f <= editor.maxFrames; ++f) {
            editor.currentFrame = f;
            LocateFrame();
            std::memcpy(copy.data() + done, LocatedSlot(), editor.frameSize);
            done += editor.frameSize;
        }
    });
    std::printf("%4d frames of %2dx%-2d (%6zu bytes, file %6ju bytes): save %8.1f us (%5.1fx), "
                "load %8.1f us (%5.1fx), memory copy %6.1f us\n",
                editor.maxFrames, side, side, bytes,
                static_cast<uintmax_t>(std::filesystem::file_size("BENCH.SPR")), save,
                save / memoryCopy, load, load / memoryCopy, memoryCopy);
}

} // namespace

int main() {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::filesystem::path folder = base / ("pw-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    AllocateFrameStore();
    SetDefaultPalette();
    std::printf("Goal: save and load within 10x of the memory copy.\n");
    Measure(16);
    Measure(60);
    std::filesystem::current_path(base);
    std::filesystem::remove_all(folder);
    return 0;
}
