#include "fuzz/import_seeds.h"

#include <zlib.h>

namespace {

void PutBigEndian32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void PutLittleEndian16(std::vector<uint8_t>& bytes, unsigned value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// A whole chunk: its length, type, data and check sum.
void PutChunk(std::vector<uint8_t>& bytes, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian32(bytes, static_cast<uint32_t>(data.size()));
    const size_t typeAt = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    const uLong crc = crc32(0, &bytes[typeAt], static_cast<uInt>(4 + data.size()));
    PutBigEndian32(bytes, static_cast<uint32_t>(crc));
}

// The signature and the head of a width x height picture of 8-bit colourType.
std::vector<uint8_t> PngStart(uint32_t width, uint32_t height, uint8_t colourType) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> head;
    PutBigEndian32(head, width);
    PutBigEndian32(head, height);
    head.insert(head.end(), {8, colourType, 0, 0, 0});
    PutChunk(bytes, "IHDR", head);
    return bytes;
}

// A chunk head whose length is the claim, followed by only `actual` bytes.
std::vector<uint8_t> ClaimingChunk(std::vector<uint8_t> bytes, const char* type, uint32_t claim,
                                   size_t actual) {
    PutBigEndian32(bytes, claim);
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), actual, 0);
    return bytes;
}

// A GIF of a 60x60 screen whose one image claims width x height pixels: a code size and a block of
// compressed data that repeats one pixel, then the end of the file.
std::vector<uint8_t> GifClaimingPixels(unsigned width, unsigned height) {
    std::vector<uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a'};
    PutLittleEndian16(bytes, 60);
    PutLittleEndian16(bytes, 60);
    bytes.insert(bytes.end(), {0x80, 0, 0}); // a global table of two colours
    bytes.insert(bytes.end(), {0, 0, 0, 255, 255, 255});
    bytes.push_back(',');
    PutLittleEndian16(bytes, 0);
    PutLittleEndian16(bytes, 0);
    PutLittleEndian16(bytes, width);
    PutLittleEndian16(bytes, height);
    bytes.push_back(0);
    bytes.push_back(2); // the smallest code size
    bytes.push_back(255);
    bytes.insert(bytes.end(), 255, 0x00);
    bytes.insert(bytes.end(), {0, ';'});
    return bytes;
}

} // namespace

std::vector<uint8_t> ChunkClaimingAGigabyte() {
    return ClaimingChunk(PngStart(1, 1, 2), "sCAL", 0x3FFFFFFF, 16);
}

std::vector<ImportSeed> HostileImportSeeds() {
    // A compressed stream of zero rows cut short: a 4096x4096 picture with almost no pixels.
    std::vector<uint8_t> large = PngStart(4096, 4096, 2);
    const std::vector<uint8_t> zeros(4096 * 3 + 1, 0);
    std::vector<uint8_t> packed(compressBound(zeros.size()));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, zeros.data(), zeros.size());
    packed.resize(packedSize - 4); // without the stream's end
    PutChunk(large, "IDAT", packed);
    PutChunk(large, "IEND", {});
    return {
        {"scal-claims-a-gigabyte.png", ChunkClaimingAGigabyte()},
        {"idat-claims-two-gigabytes.png", ClaimingChunk(PngStart(1, 1, 0), "IDAT", 0x7FFFFFFF, 9)},
        {"large-picture-little-data.png", large},
        {"image-claims-four-billion-pixels.gif", GifClaimingPixels(65535, 65535)},
    };
}
