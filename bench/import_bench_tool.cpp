// The pictures of the import benchmark, and the colour error of what each program made of them.
//   import_bench_tool pictures   writes sheet.png, a true-colour animation of 100 frames of 60x60
//                                laid out ten to a row, and a palette of 256 colours as GAME.PAL
//                                and as palette.png (16x16 pixels, one per colour)
//   import_bench_tool error SHEET RESULT [6]
//                                the mean distance, in 8-bit red, green and blue, between each
//                                pixel of SHEET and the colour RESULT shows there; RESULT is a
//                                sprite file of the frames (its 6-bit palette widened as the
//                                editor's window widens it) or a picture of the sheet's size. With
//                                6, the sheet's colours are first narrowed to 6 bits and widened
//                                back: the least error any palette the editor can hold can reach.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <string>

#include "exchange/decoded_pictures.h"
#include "exchange/sprite_image.h"
#include "exchange/tool_files.h"
#include "palette/palette_format.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace {

constexpr int side = 60;
constexpr int columns = 10;
constexpr int frames = 100;
constexpr int sheetSide = side * columns;

uint8_t Clamp(double value) {
    return static_cast<uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, value))));
}

// A shaded ball circling over an evening sky and a moving ground: smooth gradients, as in
// rendered or painted art, thousands of colours in every frame.
void Pixel(int frame, int x, int y, uint8_t* rgb) {
    const double t = 2 * M_PI * frame / frames;
    double r = 40 + 150 * y / double(side) + 20 * std::sin(x * 0.1 + t);
    double g = 60 + 70 * y / double(side);
    double b = 200 - 120 * y / double(side);
    if (y > side * 0.8) { // the ground, its stripes moving
        const double stripe = std::sin((x + frame * 0.7) * 0.5) * 0.5 + 0.5;
        r = 60 + 40 * stripe;
        g = 110 + 60 * stripe + (y - side * 0.8) * 3;
        b = 40;
    }
    const double cx = side / 2.0 + side / 4.0 * std::cos(t);
    const double cy = side / 2.5 + side / 6.0 * std::sin(2 * t);
    const double dx = (x - cx) / 11.0;
    const double dy = (y - cy) / 11.0;
    const double d2 = dx * dx + dy * dy;
    if (d2 < 1.0) {
        const double dz = std::sqrt(1.0 - d2);
        const double light = std::fmax(0.0, -0.5 * dx - 0.6 * dy + 0.62 * dz);
        const double shine = std::pow(light, 24.0);
        r = 40 + 200 * light + 255 * shine;
        g = 20 + 90 * light + 255 * shine;
        b = 30 + 60 * light + 255 * shine;
    }
    rgb[0] = Clamp(r);
    rgb[1] = Clamp(g);
    rgb[2] = Clamp(b);
}

bool WriteRgbPng(const char* path, int width, int height, const std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
}

// 256 colours as a game might have them: a cube of 6 x 6 x 7 levels and four greys, 6-bit.
PaletteBytes GamePalette() {
    PaletteBytes palette{};
    int i = 0;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 7; ++b, ++i) {
                palette[3 * i] = static_cast<uint8_t>(r * 63 / 5);
                palette[3 * i + 1] = static_cast<uint8_t>(g * 63 / 5);
                palette[3 * i + 2] = static_cast<uint8_t>(b * 63 / 6);
            }
        }
    }
    for (int grey = 1; i < 256; ++i, ++grey) {
        palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = static_cast<uint8_t>(grey * 12);
    }
    return palette;
}

int WritePictures() {
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetSide) * sheetSide * 3);
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const size_t at = (static_cast<size_t>((f / columns) * side + y) * sheetSide +
                                   (f % columns) * side + x) *
                                  3;
                Pixel(f, x, y, &sheet[at]);
            }
        }
    }
    const PaletteBytes palette = GamePalette();
    std::vector<uint8_t> swatches;
    for (uint8_t value : palette) {
        swatches.push_back(WidenColour(value));
    }
    const auto file = EncodePaletteFile(palette);
    if (!WriteWholeFile("GAME.PAL", file.data(), file.size()) ||
        !WriteRgbPng("sheet.png", sheetSide, sheetSide, sheet) ||
        !WriteRgbPng("palette.png", 16, 16, swatches)) {
        std::fprintf(stderr, "import_bench_tool: cannot write the pictures\n");
        return 1;
    }
    return 0;
}

// A PNG's pixels as colours, whatever its kind, or nothing when it cannot be read.
std::vector<uint32_t> PngColours(const std::vector<uint8_t>& bytes) {
    PictureRules rules;
    rules.cut.cellWidth = side; // every cell of the sheet kept, so the kept pixels are all of them
    rules.cut.cellHeight = side;
    rules.framesWanted = frames;
    rules.asColours = true;
    DecodedPictures pictures;
    std::string problem;
    if (!DecodePng(bytes.data(), bytes.size(), rules, pictures, problem) ||
        pictures.layout.across.Length() != sheetSide ||
        pictures.layout.down.Length() != sheetSide) {
        std::fprintf(stderr, "import_bench_tool: %s\n", problem.c_str());
        return {};
    }
    return pictures.colours[0];
}

// A sprite file of the sheet's frames, laid out as the sheet is.
std::vector<uint32_t> SpriteColours(const std::vector<uint8_t>& bytes) {
    SpriteImage image;
    std::string problem;
    if (!DecodeSpriteImage(bytes.data(), bytes.size(), image, problem) || image.width != side ||
        image.height != side || image.frameCount != frames) {
        std::fprintf(stderr, "import_bench_tool: not the sheet's frames %s\n", problem.c_str());
        return {};
    }
    DecodeAllFrames(image);
    std::vector<uint32_t> colours(static_cast<size_t>(sheetSide) * sheetSide);
    for (int f = 0; f < frames; ++f) {
        for (int p = 0; p < side * side; ++p) {
            const uint8_t index = image.Frame(f)[p];
            const int x = (f % columns) * side + p % side;
            const int y = (f / columns) * side + p / side;
            colours[static_cast<size_t>(y) * sheetSide + x] =
                static_cast<uint32_t>(WidenColour(image.palette[3 * index]) << 16 |
                                      WidenColour(image.palette[3 * index + 1]) << 8 |
                                      WidenColour(image.palette[3 * index + 2]));
        }
    }
    return colours;
}

int PrintError(const char* sheetPath, const char* resultPath, bool sixBits) {
    std::vector<uint8_t> sheetBytes;
    std::vector<uint8_t> resultBytes;
    std::string problem;
    if (!ReadInputFile(sheetPath, sheetBytes, problem) ||
        !ReadInputFile(resultPath, resultBytes, problem)) {
        std::fprintf(stderr, "import_bench_tool: %s\n", problem.c_str());
        return 1;
    }
    const std::vector<uint32_t> source = PngColours(sheetBytes);
    const bool png = resultBytes.size() >= 8 && std::memcmp(resultBytes.data(), "\x89PNG", 4) == 0;
    std::vector<uint32_t> result = sixBits ? source
                                   : png   ? PngColours(resultBytes)
                                           : SpriteColours(resultBytes);
    if (source.empty() || result.size() != source.size()) {
        return 1;
    }
    double sum = 0;
    for (size_t p = 0; p < source.size(); ++p) {
        double squares = 0;
        for (int shift = 16; shift >= 0; shift -= 8) {
            const auto wanted = static_cast<uint8_t>(source[p] >> shift);
            const auto value = static_cast<uint8_t>(result[p] >> shift);
            const int shown = sixBits ? WidenColour(NarrowColour(value)) : value;
            squares += (shown - wanted) * (shown - wanted);
        }
        sum += std::sqrt(squares);
    }
    std::printf("%.2f\n", sum / static_cast<double>(source.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "pictures" && argc == 2) {
        return WritePictures();
    }
    if (command == "error" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "6"))) {
        return PrintError(argv[2], argv[3], argc == 5);
    }
    std::fprintf(stderr, "usage: import_bench_tool pictures | error SHEET RESULT [6]\n");
    return 2;
}
