#include "samples/icon_art.h"

#include <filesystem>
#include <system_error>

#include "exchange/png_export.h"
#include "exchange/tool_files.h"

namespace {

// Whole factors from the 16-pixel cloth reach every size but 24, which has a cloth of its own
// with six threads each way: a 16-pixel cloth enlarged by 1.5 would no longer be crisp.
constexpr IconSize iconSizes[] = {
    {16, 16}, {24, 24}, {32, 16}, {48, 16}, {64, 16}, {128, 16}, {256, 16},
};

// A thread is three pixels wide with a pixel of space beside it: four pixels a thread.
constexpr int threadPitch = 4;
constexpr int threadWidth = 3;

// Five shades a thread, brightest first: the lit edge of a thread lying on top, its middle, its
// shaded edge, and two deeper ones for where it dives under its neighbour.
constexpr int shades = 5;
constexpr uint8_t warpFirst = 1;                  // gold, running down
constexpr uint8_t weftFirst = warpFirst + shades; // teal, running across

constexpr uint8_t iconColours[][3] = {
    {0, 0, 0},                                                         // background
    {63, 58, 36}, {58, 44, 12}, {46, 30, 4}, {32, 18, 2}, {20, 10, 1}, // warp
    {44, 63, 60}, {12, 48, 52}, {4, 32, 40}, {2, 20, 28}, {1, 11, 17}, // weft
};

// The light falls from the top left: across a thread its left or upper edge is lit; along it, a
// thread lying on top bulges at the middle of the crossing and falls away at its ends.
uint8_t ClothPixel(int x, int y) {
    const int across = x % threadPitch;
    const int down = y % threadPitch;
    const bool inWarp = across < threadWidth; // a warp thread runs through this column
    const bool inWeft = down < threadWidth;   // a weft thread runs through this row
    if (!inWarp && !inWeft) {
        return 0; // the space between four threads: the cloth is see-through there
    }
    // Plain weave: at each crossing the warp lies on top in one place and under in the next.
    const bool warpOnTop = (x / threadPitch + y / threadPitch) % 2 == 0;
    if (inWarp && (!inWeft || warpOnTop)) {
        const int along = inWeft ? (down == 1 ? 0 : 1) : 2;
        return static_cast<uint8_t>(warpFirst + across + along);
    }
    const int along = inWarp ? (across == 1 ? 0 : 1) : 2;
    return static_cast<uint8_t>(weftFirst + down + along);
}

} // namespace

std::span<const IconSize> IconSizes() {
    return iconSizes;
}

SpriteImage DrawIcon(int artSide) {
    SpriteImage image;
    image.width = artSide;
    image.height = artSide;
    image.frameCount = 1;
    for (size_t i = 0; i < std::size(iconColours); ++i) {
        for (int c = 0; c < 3; ++c) {
            image.palette[3 * i + c] = iconColours[i][c];
        }
    }
    image.pixels.resize(image.FrameSize());
    for (int y = 0; y < artSide; ++y) {
        for (int x = 0; x < artSide; ++x) {
            image.pixels[static_cast<size_t>(y) * artSide + x] = ClothPixel(x, y);
        }
    }
    return image;
}

bool WriteIconFiles(const std::string& folder, std::string& problem) {
    for (const IconSize& size : iconSizes) {
        const std::string side = std::to_string(size.side);
        const std::filesystem::path apps =
            std::filesystem::path(folder) / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(apps, error);
        if (error) {
            problem = apps.string() + ": " + error.message();
            return false;
        }
        const SpriteImage art = DrawIcon(size.artSide);
        PngExportOptions options;
        options.scale = size.side / size.artSide;
        options.transparent = 0;
        const std::string path = (apps / "pix-weaver.png").string();
        std::string what;
        if (!WriteOutputFile(
                path,
                [&](OutputFile& file, std::string& failure) {
                    return WritePngSheet(file, art, options, failure);
                },
                what)) {
            problem = path + ": " + what;
            return false;
        }
    }
    return true;
}
