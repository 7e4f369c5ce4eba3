// What the editor's benchmarks share: medians of timed runs, and frames to measure on.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/main_screen.h"
#include "editor/undo_history.h"
#include "editor/views.h"

using BenchClock = std::chrono::steady_clock;

inline double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Microseconds that work took.
inline double Timed(const std::function<void()>& work) {
    const auto start = BenchClock::now();
    work();
    return std::chrono::duration<double, std::micro>(BenchClock::now() - start).count();
}

// Square frames of the given side, as many as the store holds; frame 1 current.
inline void UseGeometry(int side) {
    editor.spriteWidth = static_cast<uint8_t>(side);
    editor.spriteHeight = static_cast<uint8_t>(side);
    editor.frameSize = static_cast<uint16_t>(side * side);
    editor.maxFrames = StoreCapacity();
    editor.currentFrame = 1;
}

// What lies around the figure: nothing, or noise, so that no frame codes down to little.
enum class Background { empty, noise };

// Every frame of the store drawn like a sprite's: a figure of a few colours, moving from frame to
// frame, on the background given.
inline void DrawMovingFigure(Background background = Background::empty) {
    const int side = editor.spriteWidth;
    uint32_t seed = 1;
    for (uint16_t f = 1; f <= editor.maxFrames; ++f) {
        uint8_t* slot = StoredFrameSlot(f);
        const double cx = side / 2.0 + side / 4.0 * std::sin(f * 0.3);
        const double cy = side / 2.0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                seed = seed * 1103515245u + 12345u;
                const auto around =
                    background == Background::noise ? static_cast<uint8_t>(seed >> 28) : uint8_t{0};
                const double d = std::hypot(x - cx, y - cy);
                slot[y * side + x] = d < side / 3.0 ? static_cast<uint8_t>(160 + d / 2) : around;
            }
        }
    }
}

// Square frames of the given side, as many as the store holds, each with the moving figure; the
// main screen drawn, frame 1 shown, and the history starting there.
inline void ShowMovingFigure(int side, Background background = Background::empty) {
    UseGeometry(side);
    ClearFrameStore();
    DrawMovingFigure(background);
    DrawMainScreen();
    ShowFrame(1);
    RedrawGrid();
    ResetHistory();
}
