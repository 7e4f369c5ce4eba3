/*
 * Builds sprite images in memory, passes pictures and sprites through the import, write and read
 * code, and runs pwtool or a shell command with its output captured. The random frames are laid
 * into a sprite by MakeSprite, so both kinds of sprite share one palette. Helpers that return a
 * value record a failure with EXPECT and still return, since gtest's ASSERT macros need a void
 * function; a caller may therefore get an image that was never filled. Import records no failure,
 * which leaves refusals for the test to examine.
 */
#include "tests/exchange/exchange_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <sys/wait.h>

#include "exchange/pwtool.h"
#include "exchange/tool_files.h"
#include "tests/support/editor_fixture.h"

SpriteImage MakeSprite(int width, int height, int frames,
                       const std::function<uint8_t(int, int, int)>& paint) {
    SpriteImage image;
    image.width = width;
    image.height = height;
    image.frameCount = frames;
    for (int i = 0; i < 256; ++i) {
        // Red and blue repeat every 64 entries while green moves on by 16, so all 256 entries
        // differ: 6 is (6, 1, 57) and 70 is (6, 17, 57).
        image.palette[3 * i] = static_cast<uint8_t>(i % 64);
        image.palette[3 * i + 1] = static_cast<uint8_t>((i / 4) % 64);
        image.palette[3 * i + 2] = static_cast<uint8_t>(63 - i % 64);
    }
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Paint is called frame by frame, row by row, left to right; RandomSprite depends
                // on this order.
                image.pixels.push_back(paint(f, x, y));
            }
        }
    }
    return image;
}

// The same seed gives the same frames on every run, as the standard fixes mt19937's sequence.
// Width, height and colours must be at least 1 because each is a divisor, and colours at most 256
// for an index to fit a byte.
SpriteImage RandomSprite(int width, int height, int frames, uint32_t seed, int colours) {
    std::mt19937 random(seed);
    std::vector<uint8_t> current(static_cast<size_t>(width * height));
    for (uint8_t& p : current) {
        p = static_cast<uint8_t>(random() % colours);
    }
    std::vector<uint8_t> all;
    for (int f = 0; f < frames; ++f) {
        // A few pixels or a small block change; now and then everything does.
        const int kind = static_cast<int>(random() % 6);
        if (kind == 0) {
            for (uint8_t& p : current) {
                p = static_cast<uint8_t>(random() % colours);
            }
        } else if (kind < 4) {
            const int x0 = static_cast<int>(random() % width);
            const int y0 = static_cast<int>(random() % height);
            const int w = 1 + static_cast<int>(random() % 5);
            const int h = 1 + static_cast<int>(random() % 5);
            const auto value = static_cast<uint8_t>(random() % colours);
            // The block is clipped at the right and bottom edges: in a width of 20, x0 = 18 with w
            // = 5 paints only columns 18 and 19.
            for (int y = y0; y < std::min(height, y0 + h); ++y) {
                for (int x = x0; x < std::min(width, x0 + w); ++x) {
                    current[static_cast<size_t>(y * width + x)] = value;
                }
            }
        } else if (kind == 4) {
            current[random() % current.size()] = static_cast<uint8_t>(random() % colours);
        } // else: the frame repeats the one before
        all.insert(all.end(), current.begin(), current.end());
    }
    size_t at = 0;
    // The callback ignores its coordinates and takes the next stored pixel.
    return MakeSprite(width, height, frames, [&](int, int, int) { return all[at++]; });
}

void WriteSprite(const std::string& path, const SpriteImage& image) {
    std::string problem;
    // A failed ASSERT leaves only this helper, so the calling test runs on.
    ASSERT_TRUE(WriteOutputFile(
        path, [&](OutputFile& file, std::string&) { return WriteSpriteImage(file, image); },
        problem))
        << problem;
}

SpriteImage ImportOrFail(const std::vector<uint8_t>& bytes, const ImportOptions& options) {
    SpriteImage image;
    std::string problem;
    EXPECT_TRUE(ImportImage(bytes.data(), bytes.size(), options, image, problem)) << problem;
    return image;
}

Imported Import(const std::vector<uint8_t>& bytes, const ImportOptions& options) {
    Imported result;
    result.good = ImportImage(bytes.data(), bytes.size(), options, result.image, result.problem);
    return result;
}

SpriteImage ReadSprite(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    SpriteImage image;
    std::string problem;
    EXPECT_TRUE(DecodeSpriteImage(bytes.data(), bytes.size(), image, problem))
        << path << ": " << problem;
    DecodeAllFrames(image);
    return image;
}

void PutText(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

ToolRun Pwtool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.status = RunPwtool(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

ToolRun Shell(const std::string& command) {
    ToolRun run;
    // The command's error output is dropped, so err stays empty.
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        // Appending by count keeps zero bytes, which raw pixel output contains.
        run.out.append(buffer, got);
    }
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code and gives -1, as does a pipe that could not be
    // opened.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
