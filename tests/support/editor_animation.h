// The animation as a user sees it, to compare the editor's state before and after: the frames
// (the working copy for the current one), the palette registers, the size and the number of
// frames.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/undo_history.h"
#include "platform/screen.h"

struct Animation {
    int width = 0;
    int height = 0;
    int count = 0;
    std::array<PaletteEntry, 256> palette{};
    std::vector<uint8_t> frames;
    bool operator==(const Animation&) const = default;
};

inline Animation Now() {
    Animation a{editor.spriteWidth, editor.spriteHeight, editor.maxFrames, shadowPalette, {}};
    a.frames.resize(static_cast<size_t>(a.count) * editor.frameSize);
    for (int n = 1; n <= a.count; ++n) {
        CopyAnimationFrame(n, a.frames.data() + static_cast<size_t>(n - 1) * editor.frameSize);
    }
    return a;
}

// Where two animations part, for a failure message.
inline std::string Difference(const Animation& got, const Animation& want) {
    if (got.width != want.width || got.height != want.height || got.count != want.count) {
        return "shape " + std::to_string(got.width) + "x" + std::to_string(got.height) + " of " +
               std::to_string(got.count) + ", wanted " + std::to_string(want.width) + "x" +
               std::to_string(want.height) + " of " + std::to_string(want.count);
    }
    for (int c = 0; c < 256; ++c) {
        if (!(got.palette[c] == want.palette[c])) {
            return "palette entry " + std::to_string(c);
        }
    }
    const size_t size = static_cast<size_t>(got.width) * got.height;
    for (size_t i = 0; i < got.frames.size(); ++i) {
        if (got.frames[i] != want.frames[i]) {
            return "frame " + std::to_string(i / size + 1) + " pixel " + std::to_string(i % size);
        }
    }
    return "the same";
}

// The frames whose pixels differ between two animations of one shape.
inline std::vector<int> ChangedFrames(const Animation& a, const Animation& b) {
    std::vector<int> changed;
    const size_t size = static_cast<size_t>(a.width) * a.height;
    for (int n = 1; n <= a.count; ++n) {
        if (!std::equal(a.frames.begin() + (n - 1) * size, a.frames.begin() + n * size,
                        b.frames.begin() + (n - 1) * size)) {
            changed.push_back(n);
        }
    }
    return changed;
}
