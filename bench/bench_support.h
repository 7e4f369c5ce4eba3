// What the editor's benchmarks share: medians of timed runs, and frames to measure on.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"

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

// Every frame of the store drawn like a sprite's: a figure of a few colours on an empty
// background, moving from frame to frame.
inline void DrawMovingFigure() {
    const int side = editor.spriteWidth;
    for (uint16_t f = 1; f <= editor.maxFrames; ++f) {
        uint8_t* slot = StoredFrameSlot(f);
        const double cx = side / 2.0 + side / 4.0 * std::sin(f * 0.3);
        const double cy = side / 2.0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                slot[y * side + x] = d < side / 3.0 ? static_cast<uint8_t>(160 + d / 2) : 0;
            }
        }
    }
}
