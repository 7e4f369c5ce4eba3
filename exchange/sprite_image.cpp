#include "exchange/sprite_image.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "exchange/tool_files.h"
#include "files/sprite_file.h"

bool DecodeSpriteImage(const uint8_t* bytes, size_t size, SpriteImage& image,
                       std::string& problem) {
    MemoryInput input(bytes, size);
    SpriteHeader header;
    switch (ReadSpriteHeader(input.file(), header)) {
    case HeaderResult::notSprite:
        problem = "not a sprite file";
        return false;
    case HeaderResult::noPalette:
        problem = "damaged sprite file (no palette)";
        return false;
    case HeaderResult::accepted:
        break;
    }
    SpriteBody body;
    if (!ReadSpriteBody(input.file(), header, header.frameCount, body)) {
        problem = UsableSpriteSize(header)
                      ? "damaged sprite file"
                      : "damaged sprite file (frame size " + std::to_string(header.width) + "x" +
                            std::to_string(header.height) + ")";
        return false;
    }
    image.width = header.width;
    image.height = header.height;
    image.frameCount = header.frameCount;
    image.palette = body.palette;
    image.pixels.clear();
    image.records = std::move(body);
    return true;
}

void SpriteImage::CopyFrame(int n, uint8_t* out) const {
    if (Decoded()) {
        std::memcpy(out, Frame(n), FrameSize());
    } else {
        DecodeBodyFrame(records, n, out);
    }
}

void DecodeAllFrames(SpriteImage& image) {
    if (image.Decoded()) {
        return;
    }
    image.pixels.resize(image.FrameSize() * image.frameCount);
    for (int n = 0; n < image.frameCount; ++n) {
        DecodeBodyFrame(image.records, n, image.pixels.data() + image.FrameSize() * n);
    }
    image.records = SpriteBody{};
}

bool WriteSpriteImage(OutputFile& file, const SpriteImage& image) {
    // The filler is seeded from the time of day, as the editor seeds it.
    const auto seed =
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() / 1000);
    std::vector<uint8_t> frame(image.FrameSize());
    return WriteSpriteFrames(
        file, static_cast<uint8_t>(image.width), static_cast<uint8_t>(image.height),
        static_cast<uint16_t>(image.frameCount), image.palette, seed, [&](uint16_t n) {
            image.CopyFrame(n, frame.data());
            return frame.data();
        });
}

int CountUsedColours(const SpriteImage& image) {
    bool used[256] = {};
    std::vector<uint8_t> frame(image.FrameSize());
    for (int n = 0; n < image.frameCount; ++n) {
        image.CopyFrame(n, frame.data());
        for (uint8_t index : frame) {
            used[index] = true;
        }
    }
    return static_cast<int>(std::count(std::begin(used), std::end(used), true));
}
