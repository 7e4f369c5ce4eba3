// Saving and loading a full frame store, timed beside a plain memory copy of the same bytes.
// Files go to a folder in /dev/shm where there is one, so the figures are the program's own work
// rather than the disk's.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <vector>

#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "files/disk_menu.h"
#include "files/sprite_file.h"
#include "files/sprite_save.h"
#include "platform/files.h"
#include "platform/scripted_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

// The median of several runs, in microseconds.
double Median(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void UseGeometry(int side) {
    editor.spriteWidth = static_cast<uint8_t>(side);
    editor.spriteHeight = static_cast<uint8_t>(side);
    editor.frameSize = static_cast<uint16_t>(side * side);
    editor.maxFrames = StoreCapacity();
}

// Frames like a sprite's: a figure of a few colours on an empty background, moving frame by frame.
void DrawFrames() {
    const int side = editor.spriteWidth;
    for (uint16_t f = 1; f <= editor.maxFrames; ++f) {
        editor.currentFrame = f;
        LocateFrame();
        uint8_t* slot = LocatedSlot();
        const double cx = side / 2.0 + side / 4.0 * std::sin(f * 0.3);
        const double cy = side / 2.0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                slot[y * side + x] = d < side / 3.0 ? static_cast<uint8_t>(160 + d / 2) : 0;
            }
        }
    }
    editor.currentFrame = 1;
}

void Measure(int side) {
    UseGeometry(side);
    DrawFrames();
    const size_t bytes = static_cast<size_t>(editor.maxFrames) * editor.frameSize;
    std::vector<uint8_t> copy(bytes);

    const double save = Median(15, [] { SaveSpriteFile("BENCH.SPR", 1, editor.maxFrames); });
    const double load = Median(15, [] {
        StartScript(Script());
        LoadSpriteCommand("BENCH.SPR");
    });
    const double memoryCopy = Median(15, [&] {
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
