#include "samples/sample_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "files/sprite_file.h"
#include "palette/builtin_palette.h"
#include "palette/palette_format.h"
#include "platform/files.h"
#include "samples/sample_seed.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// Draws one frame: paint(frame, x, y) gives the colour of each pixel.
using Painter = std::function<uint8_t(int frame, int x, int y)>;

struct SampleSprite {
    const char* name;
    int width, height, frames;
    Painter paint;
};

uint8_t Ball(int frame, int x, int y) {
    // A ball bouncing across a 30x20 frame, squashed where it meets the floor.
    const double t = frame / 12.0;
    const double cx = 4 + 22 * t;
    const double height = std::fabs(std::sin(pi * t * 2));
    const double cy = 15 - 10 * height;
    const double squash = height < 0.15 ? 1.3 : 1.0;
    const double dx = (x - cx) / (4.0 * squash);
    const double dy = (y - cy) / (4.0 / squash);
    const double d = dx * dx + dy * dy;
    if (d <= 1.0) {
        return static_cast<uint8_t>(160 +
                                    std::min(15.0, d * 12 + (dx < -0.2 && dy < -0.2 ? 0 : 4)));
    }
    if (y == 19 && std::fabs(x - cx) < 4 - 2 * height) {
        return 8; // the shadow on the floor
    }
    return y == 19 ? 7 : 0;
}

uint8_t Spinner(int frame, int x, int y) {
    // A bar turning about the middle of a 16x16 frame, trailing fading copies.
    const double px = x - 7.5;
    const double py = y - 7.5;
    const double r = std::sqrt(px * px + py * py);
    if (r > 7.5 || r < 1.0) {
        return r < 1.0 ? 15 : 0;
    }
    const double angle = std::atan2(py, px);
    for (int trail = 0; trail < 4; ++trail) {
        const double bar = 2 * pi * (frame - trail) / 24.0;
        double diff = std::remainder(angle - bar, pi);
        if (std::fabs(diff * r) < 0.8) {
            return static_cast<uint8_t>(64 + 2 * trail);
        }
    }
    return 0;
}

uint8_t Plasma(int frame, int x, int y) {
    // Interfering waves over a 60x60 frame, drawn in a colour ramp that runs on each frame.
    const double t = 2 * pi * frame / 8.0;
    const double v = std::sin(x / 6.0 + t) + std::sin(y / 5.0 - t) +
                     std::sin((x + y) / 9.0 + t / 2) +
                     std::sin(std::sqrt((x - 30.0) * (x - 30.0) + (y - 30.0) * (y - 30.0)) / 4.0);
    return static_cast<uint8_t>(96 + static_cast<int>((v + 4) * 31.0 / 8.0) % 32);
}

uint8_t Flame(int frame, int x, int y) {
    // A flickering flame in a 24x32 frame.
    const double flicker = std::sin(frame * 1.7 + y * 0.5) * 1.5 + std::sin(frame * 0.9 + y * 0.23);
    const double centre = 11.5 + flicker * (31 - y) / 31.0;
    const double halfWidth = (y < 6) ? 0 : 9.0 * std::sin(pi * (y - 6) / 30.0) + 1;
    const double d = std::fabs(x - centre) / std::max(halfWidth, 0.5);
    if (y < 6 || d > 1.0) {
        return 0;
    }
    return static_cast<uint8_t>(160 + std::min(15, static_cast<int>(d * 10 + (31 - y) / 6)));
}

const SampleSprite sprites[] = {
    {"BALL.SPR", 30, 20, 12, Ball},
    {"SPINNER.SPR", 16, 16, 24, Spinner},
    {"PLASMA.SPR", 60, 60, 8, Plasma},
    {"FLAME.SPR", 24, 32, 20, Flame},
};

bool WriteSprite(const SampleSprite& sprite) {
    const int frameSize = sprite.width * sprite.height;
    std::vector<uint8_t> pixels(static_cast<size_t>(frameSize) * sprite.frames);
    for (int n = 0; n < sprite.frames; ++n) {
        uint8_t* frame = &pixels[static_cast<size_t>(frameSize) * n];
        for (int y = 0; y < sprite.height; ++y) {
            for (int x = 0; x < sprite.width; ++x) {
                frame[y * sprite.width + x] = sprite.paint(n, x, y);
            }
        }
    }
    return WriteFileWith(sprite.name, [&](OutputFile& file) {
        return WriteSpriteFrames(file, static_cast<uint8_t>(sprite.width),
                                 static_cast<uint8_t>(sprite.height),
                                 static_cast<uint16_t>(sprite.frames), DefaultPaletteBytes(),
                                 sampleFillerSeed, [&](uint16_t n) -> const uint8_t* {
                                     return &pixels[static_cast<size_t>(frameSize) * n];
                                 });
    });
}

struct SamplePalette {
    const char* name;
    void (*shade)(PaletteBytes& palette, int index); // sets one entry below 240
};

void Sunset(PaletteBytes& palette, int i) {
    // Deep blue through purple and red to yellow, in 240 steps.
    const double t = i / 239.0;
    SetEntryBytes(palette, i, static_cast<uint8_t>(std::min(63.0, 80 * t)),
                  static_cast<uint8_t>(std::max(0.0, 63 * (t * t * 1.4 - 0.4))),
                  static_cast<uint8_t>(40 * std::sin(pi * std::min(1.0, t * 1.6))));
}

void Greys(PaletteBytes& palette, int i) {
    const auto v = static_cast<uint8_t>(i * 63 / 239);
    SetEntryBytes(palette, i, v, v, v);
}

const SamplePalette palettes[] = {
    {"SUNSET.PAL", Sunset},
    {"GREYS.PAL", Greys},
};

bool WritePalette(const SamplePalette& sample) {
    PaletteBytes palette = DefaultPaletteBytes(); // keeps the interface colours 240..255
    for (int i = 0; i < 240; ++i) {
        sample.shade(palette, i);
    }
    const auto bytes = EncodePaletteFile(palette);
    return WriteWholeFile(sample.name, bytes.data(), bytes.size());
}

} // namespace

std::vector<std::string> SampleFileNames() {
    std::vector<std::string> names;
    for (const SampleSprite& sprite : sprites) {
        names.emplace_back(sprite.name);
    }
    for (const SamplePalette& palette : palettes) {
        names.emplace_back(palette.name);
    }
    return names;
}

std::vector<std::string> WriteSampleFiles() {
    std::vector<std::string> written;
    for (const SampleSprite& sprite : sprites) {
        if (FindExistingName(sprite.name).empty() && WriteSprite(sprite)) {
            written.emplace_back(sprite.name);
        }
    }
    for (const SamplePalette& palette : palettes) {
        if (FindExistingName(palette.name).empty() && WritePalette(palette)) {
            written.emplace_back(palette.name);
        }
    }
    return written;
}
