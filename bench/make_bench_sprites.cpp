// Writes the two largest frame stores as sprite files for the GIF export benchmark: 153 frames of
// 60x60 and 999 frames of 16x16, a shaded ball moving over a still background, as a sprite's
// frames look.
#include <cmath>
#include <cstdio>
#include <string>

#include "exchange/sprite_image.h"
#include "exchange/tool_files.h"

namespace {

SpriteImage Animation(int side, int frames) {
    SpriteImage image;
    image.width = side;
    image.height = side;
    image.frameCount = frames;
    for (int i = 0; i < 256; ++i) {
        image.palette[3 * i] = static_cast<uint8_t>((i * 3) % 64);
        image.palette[3 * i + 1] = static_cast<uint8_t>((i * 5) % 64);
        image.palette[3 * i + 2] = static_cast<uint8_t>((i * 7) % 64);
    }
    for (int f = 0; f < frames; ++f) {
        const double cx = side / 2.0 + side / 4.0 * std::sin(f * 0.3);
        const double cy = side / 2.0 + side / 8.0 * std::cos(f * 0.21);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                uint8_t value = 0;
                if (y > side * 0.85) {
                    value = static_cast<uint8_t>(7 + (x / 3 + y) % 2); // the ground
                } else if (x > side * 0.75 && x < side * 0.8 && y > side * 0.4) {
                    value = 100; // a post
                }
                const double d = std::hypot(x - cx, y - cy);
                if (d < side / 5.0) {
                    value = static_cast<uint8_t>(160 + d / 1.5);
                }
                image.pixels.push_back(value);
            }
        }
    }
    return image;
}

} // namespace

int main() {
    const struct {
        const char* name;
        int side, frames;
    } stores[] = {{"BIG60.SPR", 60, 153}, {"BIG16.SPR", 16, 999}};
    for (const auto& store : stores) {
        const SpriteImage image = Animation(store.side, store.frames);
        std::string problem;
        if (!WriteOutputFile(
                store.name,
                [&image](OutputFile& file, std::string&) { return WriteSpriteImage(file, image); },
                problem)) {
            std::fprintf(stderr, "%s: %s\n", store.name, problem.c_str());
            return 1;
        }
    }
    return 0;
}
