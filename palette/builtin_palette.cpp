#include "palette/builtin_palette.h"

#include "platform/screen.h"

namespace {

constexpr std::array<PaletteEntry, 16> standardColours = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// Entries 240..250: background, arrows, light text, greys, highlight, shadows and labels.
constexpr std::array<PaletteEntry, 11> interfaceColours = {{
    {60, 40, 0},  // 240 screen background, menu labels
    {60, 50, 15}, // 241 shift arrows, "CUT"
    {60, 50, 30}, // 242 light copy of the title and rocker signs
    {30, 30, 30}, // 243 fields, panels, pointer outline
    {40, 40, 40}, // 244 button frames, icons, pointer fill
    {50, 50, 50}, // 245 panel frames, raised button face
    {0, 63, 20},  // 246 selected tool, number entry
    {20, 20, 20}, // 247 label shadows
    {60, 60, 30}, // 248 "BACK"
    {40, 10, 10}, // 249 colour menu
    {10, 10, 50}, // 250 colour menu
}};

} // namespace

PaletteBytes DefaultPaletteBytes() {
    PaletteBytes bytes{}; // every entry black to begin with
    // The components below are all 0..63, so each fits its byte.
    const auto set = [&bytes](int index, int red, int green, int blue) {
        SetEntryBytes(bytes, index, static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                      static_cast<uint8_t>(blue));
    };
    // Entry to = entry from with each component scaled by numerator / denominator, rounded down;
    // each step sees the entries the earlier ones wrote.
    const auto setScaled = [&](int to, int from, int numerator, int denominator) {
        set(to, bytes[3 * from] * numerator / denominator,
            bytes[3 * from + 1] * numerator / denominator,
            bytes[3 * from + 2] * numerator / denominator);
    };
    for (int i = 0; i < 16; ++i) {
        set(i, standardColours[i].red, standardColours[i].green, standardColours[i].blue);
    }
    for (int i = 0; i < 11; ++i) {
        set(240 + i, interfaceColours[i].red, interfaceColours[i].green, interfaceColours[i].blue);
    }
    for (int i = 0; i < 16; ++i) {
        set(16 + i, 32 + 2 * i, 32 + 2 * i, 32 + 2 * i);
    }
    for (int i = 0; i < 32; ++i) {
        setScaled(32 + i, i, 1, 2);
    }
    for (int i = 0; i < 8; ++i) {
        set(64 + i, 63 - 4 * i, 0, 8 * i);
    }
    for (int i = 0; i < 8; ++i) {
        set(79 - i, 63 - 4 * i, 63 - 4 * i, 8 * i); // stored backwards
    }
    for (int i = 0; i < 8; ++i) {
        set(80 + i, 63 - 4 * i, 63, 8 * i);
    }
    for (int i = 0; i < 8; ++i) {
        set(88 + i, 31 + 4 * i, 0, 8 * i);
    }
    for (int i = 0; i < 32; ++i) {
        setScaled(96 + i, 64 + i, 2, 3);
    }
    for (int i = 0; i < 32; ++i) {
        setScaled(128 + i, 64 + i, 1, 2);
    }
    for (int i = 0; i < 16; ++i) {
        set(160 + i, 63 - i, 63 - 4 * i, 0);
    }
    for (int i = 0; i < 16; ++i) {
        set(176 + i, 55 + i / 3, 5 + 3 * i, 48 - i);
    }
    for (int i = 0; i < 32; ++i) {
        setScaled(192 + i, 160 + i, 1, 2);
    }
    set(255, 63, 63, 63);
    set(254, 51, 15, 0);
    return bytes;
}
