// A sprite file held whole in memory: the frame size, the 256 palette entries and every frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/sprite_file.h"
#include "palette/palette_format.h"
#include "platform/files.h"
#include "platform/screen.h"

// Frames come either decoded (pictures made into frames) or as a sprite file's records, read and
// checked whole but decoded a frame at a time when asked for: most commands look at a few frames
// at once, and never decoding the rest keeps them quick.
struct SpriteImage {
    int width = 0;  // 1..60
    int height = 0; // 1..60
    int frameCount = 0;
    PaletteBytes palette{};      // 6-bit values as the file stores them
    std::vector<uint8_t> pixels; // decoded: the frames one after another, each row by row
    SpriteBody records;          // else the records of a sprite file

    size_t FrameSize() const {
        return static_cast<size_t>(width) * height;
    }
    bool Decoded() const {
        return records.frames.empty();
    }
    // Frame n of a decoded image.
    const uint8_t* Frame(int n) const {
        return pixels.data() + FrameSize() * static_cast<size_t>(n);
    }
    // Frame n, either way, into FrameSize() bytes at out.
    void CopyFrame(int n, uint8_t* out) const;
};

// Reads a sprite file's bytes: every frame it promises, checked before anything is kept, left
// undecoded. False with problem set for a file that is not a sprite file or is damaged.
bool DecodeSpriteImage(const uint8_t* bytes, size_t size, SpriteImage& image, std::string& problem);

// Decodes every frame of the image into pixels.
void DecodeAllFrames(SpriteImage& image);

// Writes the image as a sprite file. False when a write failed.
bool WriteSpriteImage(OutputFile& file, const SpriteImage& image);

// How many different palette indices the frames use.
int CountUsedColours(const SpriteImage& image);

// An 8-bit colour value as a 6-bit palette value: its two low bits dropped. The other way is the
// window's WidenColour.
inline uint8_t NarrowColour(uint8_t value) {
    return static_cast<uint8_t>(value >> 2);
}
