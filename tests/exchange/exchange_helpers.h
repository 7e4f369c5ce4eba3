// Helpers for pwtool's tests: sprites built in code, files in the test's own folder, pwtool run on
// a command line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchange/image_import.h"
#include "exchange/sprite_image.h"

// A sprite whose pixel (frame, x, y) is paint(frame, x, y); palette entry i is (i % 64,
// (i / 4) % 64, 63 - i % 64).
SpriteImage MakeSprite(int width, int height, int frames,
                       const std::function<uint8_t(int frame, int x, int y)>& paint);

// Frames of pixels that change a little from frame to frame, drawn from a few indices, so that
// runs, changed rectangles and unchanged pixels all occur.
SpriteImage RandomSprite(int width, int height, int frames, uint32_t seed, int colours);

void WriteSprite(const std::string& path, const SpriteImage& image);

// The frames ImportImage makes of a picture file's bytes; a refusal fails the test.
SpriteImage ImportOrFail(const std::vector<uint8_t>& bytes, const ImportOptions& options = {});

// What ImportImage made of a picture file's bytes: whether it took them, the frames, and why it
// refused them.
struct Imported {
    bool good = false;
    SpriteImage image;
    std::string problem;
};

Imported Import(const std::vector<uint8_t>& bytes, const ImportOptions& options = {});
// A sprite file read with every frame decoded.
SpriteImage ReadSprite(const std::string& path);

// The file's bytes are those of text (files of bytes: ReadBytes and WriteBytes of the fixture).
void PutText(const std::string& path, const std::string& text);

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// pwtool with these arguments, in process.
ToolRun Pwtool(const std::vector<std::string>& args);

// The output of a shell command, and its exit status.
ToolRun Shell(const std::string& command);
