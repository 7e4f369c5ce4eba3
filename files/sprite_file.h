// Sprite files (".SPR"): magic, head, the 256-entry palette and the frames, each frame a record
// of run-length pairs. Numbers wider than a byte are big-endian. Format code: it works on bytes
// alone and knows no editor state, so pwtool, the intro and the generators share it; the editor's
// side (frames from the frame store) is files/sprite_save.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/files.h"

inline constexpr std::string_view spriteMagic = "*PIX-WEAVER*";
constexpr size_t spriteHeaderSize = 33;    // magic and head
constexpr size_t palettePartSize = 770;    // 768 palette bytes and the end mark "*D"
constexpr size_t spriteFramesOffset = 803; // where the first frame record starts
constexpr size_t recordBufferSize = 9000;  // one record at a time, length bytes included
constexpr uint8_t spriteMarkByte = 128;
constexpr uint8_t paletteFlag = 255;
constexpr int fillerBytes = 13;
// The frames a sprite file may hold for the editor, and the largest the editor edits: 1..60
// pixels a side.
constexpr int maxSpriteSide = 60;

// One run: value written count times.
struct RunPair {
    uint8_t value;
    uint8_t count;
    bool operator==(const RunPair&) const = default;
};

// The runs of one frame. No count exceeds 255; after a full run of 255 the count for the same
// value starts again at 0, so a run of a multiple of 255 is followed by a pair with count 0.
std::vector<RunPair> EncodeFrameRuns(const uint8_t* pixels, size_t count);
// The same runs written as value and count bytes from out on; returns the number of bytes
// written, at most 2 * count + 2.
size_t EncodeFrameRunsInto(const uint8_t* pixels, size_t count, uint8_t* out);

// Writes the runs of pairCount pairs (value, count bytes) into a slot of slotSize bytes from its
// start, and nothing else. False, with nothing written beyond the slot, when the runs add up to
// more than it holds.
bool DecodeFrameRuns(const uint8_t* pairs, size_t pairCount, uint8_t* slot, size_t slotSize);

struct SpriteHeader {
    uint8_t width = 0; // low byte of the 16-bit field
    uint8_t height = 0;
    uint16_t frameCount = 0;
};

enum class HeaderResult { accepted, notSprite, noPalette };

// Reads the first 33 bytes: magic and head.
HeaderResult ReadSpriteHeader(InputFile& file, SpriteHeader& header);
// The head's fields from the first 33 bytes of a file, the magic not looked at. False, with
// header untouched, when the palette flag is not 255.
bool SpriteHeadFields(const uint8_t* bytes, SpriteHeader& header);

// Frames of 1..60 by 1..60 pixels are the only ones the editor can hold.
bool UsableSpriteSize(const SpriteHeader& header);

// What a file holds for the frames that are to be read, checked before anything is applied:
// the palette and the frame records, kept as the file has them.
struct SpriteBody {
    // One frame's record within records: its pairs and the pixels they cover.
    struct Record {
        size_t pairsAt;
        size_t pairCount;
        size_t pixels;
    };
    std::array<uint8_t, 768> palette{};
    std::vector<uint8_t> records; // the records' bytes as read
    std::vector<Record> frames;   // the records of the frames asked for, checked
    size_t frameSize = 0;
    int frameCount = 0;
};

// Reads the palette and the first frameCount records after the header and checks them. False
// when the file cannot be applied whole: a size of 0 or above 60, a file that ends early, a
// record length below 2 or beyond the record buffer, or runs that overflow their frame. An odd
// last byte of a record is ignored.
bool ReadSpriteBody(InputFile& file, const SpriteHeader& header, int frameCount, SpriteBody& body);

// Reads the 768 palette bytes and the end mark that follow the head. False when the file ends
// before them.
bool ReadFilePalette(InputFile& file, std::array<uint8_t, 768>& palette);

// Reads the records of frameCount frames of frameSize pixels that follow the palette, each of
// at most pairLimit pair bytes, and checks them in file order as ReadSpriteBody does;
// body.frames holds those before the first that fails. False when one failed.
bool ReadSpriteRecords(InputFile& file, size_t frameSize, int frameCount, size_t pairLimit,
                       SpriteBody& body);

// Decodes frame n (from 0) of a checked body into a slot of body.frameSize bytes; pixels the
// record does not reach are 0.
void DecodeBodyFrame(const SpriteBody& body, int n, uint8_t* slot);

// The 803 bytes before the first record: magic, head with filler bytes from the seed, the 768
// palette bytes and the end mark.
std::vector<uint8_t> SpriteFileHead(uint8_t width, uint8_t height, uint16_t frameCount,
                                    const std::array<uint8_t, 768>& palette, uint32_t seed);

// Writes the head and one record for each of frameCount frames; frame(n) yields the
// width * height pixels of frame n, counted from 0. False when a write failed.
bool WriteSpriteFrames(OutputFile& file, uint8_t width, uint8_t height, uint16_t frameCount,
                       const std::array<uint8_t, 768>& palette, uint32_t seed,
                       const std::function<const uint8_t*(uint16_t)>& frame);

// Pseudo-random filler bytes 0..199, seeded from the time of day once per file.
std::array<uint8_t, fillerBytes> MakeFiller(uint32_t seed);
