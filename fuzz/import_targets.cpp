#include "fuzz/import_targets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exchange/gif_export.h"
#include "exchange/image_import.h"
#include "exchange/palette_formats.h"
#include "exchange/png_export.h"
#include "exchange/tool_files.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "import reader went wrong: %s\n", what);
        std::abort();
    }
}

void CheckFrames(const SpriteImage& image) {
    Require(image.width >= 1 && image.width <= importSideLimit, "frame width");
    Require(image.height >= 1 && image.height <= importSideLimit, "frame height");
    Require(image.frameCount >= 1 && image.frameCount <= importFrameLimit, "frame count");
    Require(image.pixels.size() == image.FrameSize() * image.frameCount, "pixels");
    for (uint8_t value : image.palette) {
        Require(value <= 63, "palette value above 63");
    }
}

// Frames read from a picture, written as a GIF and read back, come back unchanged: with every
// index opaque, and with one of them transparent.
void CheckGifRoundTrip(const SpriteImage& image, int transparent) {
    GifExportOptions options;
    options.count = image.frameCount;
    options.transparent = transparent;
    MemoryOutput output;
    std::string problem;
    Require(WriteAnimatedGif(output.file(), image, options, problem), "GIF not written");
    const std::vector<uint8_t> gif = output.Bytes();
    SpriteImage back;
    Require(ImportImage(gif.data(), gif.size(), ImportOptions{}, back, problem),
            "written GIF not read back");
    Require(back.width == image.width && back.height == image.height, "GIF size changed");
    Require(back.frameCount == image.frameCount, "GIF frame count changed");
    Require(back.palette == image.palette, "GIF palette changed");
    Require(back.pixels == image.pixels, "GIF frames changed");
}

// The same for a PNG sheet of the frames, cut back into frames.
void CheckPngRoundTrip(const SpriteImage& image) {
    PngExportOptions options;
    options.count = image.frameCount;
    MemoryOutput output;
    std::string problem;
    Require(WritePngSheet(output.file(), image, options, problem), "PNG not written");
    const std::vector<uint8_t> png = output.Bytes();
    SpriteImage back;
    const ImportOptions cells{image.width, image.height, image.frameCount};
    Require(ImportImage(png.data(), png.size(), cells, back, problem), "written PNG not read back");
    Require(back.palette == image.palette, "PNG palette changed");
    Require(back.pixels == image.pixels, "PNG frames changed");
}

// Imports with these options: false when the file is refused (which must come with a reason),
// else true with the frames checked.
bool ImportChecked(const uint8_t* data, size_t size, const ImportOptions& options,
                   SpriteImage& image) {
    std::string problem;
    if (!ImportImage(data, size, options, image, problem)) {
        Require(!problem.empty(), "a refusal without a reason");
        return false;
    }
    CheckFrames(image);
    return true;
}

// One more import whose options come from the input's bytes, so that every combination is met:
// a crop, cells, --fit, and a palette or a number of colours, dithered or not, with a
// transparent index.
void RunImportWithChosenOptions(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 16777619u;
    }
    const auto bits = [&hash](int shift, uint32_t mask) {
        return static_cast<int>(hash >> shift & mask);
    };
    ImportOptions options;
    FrameCut& cut = options.cut;
    cut.fit = bits(0, 1) != 0;
    if (bits(1, 1) != 0) {
        cut.crop = {bits(2, 7), bits(5, 7), 1 + bits(8, 63), 1 + bits(14, 63)};
    }
    if (bits(20, 3) == 0) {
        cut.cellWidth = 1 + bits(8, 31) * (cut.fit ? 4 : 1);
        cut.cellHeight = 1 + bits(14, 31) * (cut.fit ? 4 : 1);
    }
    PaletteBytes greys{};
    for (size_t i = 0; i < greys.size(); ++i) {
        greys[i] = static_cast<uint8_t>(i / 3 / 4);
    }
    switch (bits(22, 3)) {
    case 1:
        options.palette = greys;
        break;
    case 2:
    case 3:
        options.colours = 2 + bits(24, 255) % 255;
        options.dither = bits(22, 3) == 3;
        break;
    default:
        break;
    }
    options.transparent = options.palette || options.colours > 0 ? bits(11, 255) : 0;

    SpriteImage image;
    if (!ImportChecked(data, size, options, image)) {
        return;
    }
    if (options.palette) {
        Require(image.palette == greys, "--palette not taken");
    }
    if (options.colours > 0) {
        bool used[256] = {};
        int count = 0;
        for (uint8_t index : image.pixels) {
            count += used[index] ? 0 : 1;
            used[index] = true;
        }
        Require(count <= options.colours, "more colours than --colours");
    }
}

void RunImport(const uint8_t* data, size_t size, bool gif) {
    // The whole picture as frames, and cut into small cells with some kept.
    const ImportOptions choices[] = {{0, 0, 0}, {8, 8, 0}, {3, 5, 7}};
    for (const ImportOptions& options : choices) {
        SpriteImage image;
        if (!ImportChecked(data, size, options, image)) {
            continue;
        }
        if (options.count > 0) {
            Require(image.frameCount == options.count, "--count not kept");
        }
        // The writers get the frames of the whole pictures back, when they are few enough for
        // the fuzzer to keep its pace; inputs of odd length try a transparent colour.
        if (&options != &choices[0] || image.FrameSize() * image.frameCount > 20000) {
            continue;
        }
        if (gif) {
            CheckGifRoundTrip(image, size % 2 == 0 ? -1 : image.pixels[0]);
        } else {
            CheckPngRoundTrip(image);
        }
    }
    RunImportWithChosenOptions(data, size);
}

} // namespace

void RunPngImportTarget(const uint8_t* data, size_t size) {
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
        RunImport(data, size, false);
    }
}

void RunGifImportTarget(const uint8_t* data, size_t size) {
    if (size >= 6 && std::memcmp(data, "GIF8", 4) == 0) {
        RunImport(data, size, true);
    }
}

void RunPaletteReaderTarget(const uint8_t* data, size_t size) {
    PaletteBytes palette{};
    PaletteFormat format = PaletteFormat::editor;
    std::string problem;
    if (!ReadPalette(data, size, palette, format, problem)) {
        Require(!problem.empty(), "a refusal without a reason");
        return;
    }
    // What was read converts through every format and comes back the same, as far as 6 bits
    // hold it.
    PaletteBytes sixBits = palette;
    for (uint8_t& value : sixBits) {
        value &= 63;
    }
    for (const PaletteFormat to :
         {PaletteFormat::editor, PaletteFormat::jasc, PaletteFormat::gimp, PaletteFormat::act}) {
        const std::vector<uint8_t> bytes = EncodePalette(palette, to, "fuzz");
        PaletteBytes back{};
        PaletteFormat found = PaletteFormat::editor;
        Require(ReadPalette(bytes.data(), bytes.size(), back, found, problem),
                "written palette not read back");
        Require(found == to, "written palette read as another format");
        Require(back == (to == PaletteFormat::editor ? palette : sixBits), "palette changed");
    }
}
