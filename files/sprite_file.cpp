/*
 * Packs frames into run-length records and back, and reads and writes the files that hold them.
 * Reading goes header, palette, records, each step taking the stream where the last one left it,
 * so that order is fixed. Record lengths and pixel totals are checked while the frames are still
 * packed, and DecodeBodyFrame leans on those checks. Writing puts out a head of fixed size, then
 * encodes frame after frame into one buffer.
 */
#include "files/sprite_file.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Appends the pairs of one run: L div 255 full pairs and a last pair of L mod 255, which has
// count 0 when L is a multiple of 255, since the counting restarts at 0 after each full pair.
inline uint8_t* PutRun(uint8_t* out, uint8_t value, size_t length) {
    // A length of 600 gives counts 255, 255, 90; a length of 510 gives 255, 255, 0.
    for (; length >= 255; length -= 255) {
        *out++ = value;
        *out++ = 255;
    }
    *out++ = value;
    *out++ = static_cast<uint8_t>(length);
    return out;
}

// Bit i is set where pixel base + i starts a new run (differs from the pixel before it).
inline uint64_t RunStarts(const uint8_t* pixels, size_t base, size_t count) {
    uint64_t mask = 0;
    size_t i = 0;
    const auto scalarUpTo = [&](size_t end) {
        for (; i < end && base + i < count; ++i) {
            const size_t k = base + i;
            if (k == 0 || pixels[k] != pixels[k - 1]) {
                mask |= uint64_t{1} << i;
            }
        }
    };
    if (base == 0) {
        scalarUpTo(16); // the first pixel has none before it
    }
#if defined(__SSE2__)
    // Compares 16 pixels with the 16 that begin one earlier. The second load reaches back to base
    // + i - 1, so pixel 0 must be dealt with before; the bound on count keeps both loads inside
    // the frame.
    for (; i + 16 <= 64 && base + i + 16 <= count; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + base + i));
        const __m128i before =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + base + i - 1));
        const auto same = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, before)));
        // The comparison sets a bit for each equal pair, so the inverse marks the starts.
        // Inverting also sets the upper 16 bits, which would mark false starts further on if they
        // were not masked off.
        mask |= static_cast<uint64_t>(~same & 0xFFFFu) << i;
    }
#endif
    scalarUpTo(64);
    return mask;
}

} // namespace

size_t EncodeFrameRunsInto(const uint8_t* pixels, size_t count, uint8_t* out) {
    uint8_t* const begin = out;
    size_t runStart = 0;
    // Run boundaries are found 64 pixels at a time, so the work goes by runs, not by pixels.
    for (size_t base = 0; base < count; base += 64) {
        uint64_t starts = RunStarts(pixels, base, count);
        if (base == 0) {
            starts &= ~uint64_t{1}; // the first run starts at 0; it is put out when it ends
        }
        // Takes the lowest set bit each round and then clears it; a start is where the run before
        // it ends. For pixels 5 5 5 7 7 the only bit left is bit 3, which puts out (5, 3) and
        // moves runStart to 3.
        while (starts != 0) {
            const size_t position = base + static_cast<size_t>(__builtin_ctzll(starts));
            out = PutRun(out, pixels[runStart], position - runStart);
            runStart = position;
            starts &= starts - 1;
        }
    }
    // No later start ends the last run, so it is put out here: (7, 2) in the example above. An
    // empty frame gives no bytes.
    if (count > 0) {
        out = PutRun(out, pixels[runStart], count - runStart);
    }
    return static_cast<size_t>(out - begin);
}

std::vector<RunPair> EncodeFrameRuns(const uint8_t* pixels, size_t count) {
    std::vector<uint8_t> bytes(2 * count + 2);
    bytes.resize(EncodeFrameRunsInto(pixels, count, bytes.data()));
    std::vector<RunPair> pairs;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        pairs.push_back({bytes[i], bytes[i + 1]});
    }
    return pairs;
}

bool DecodeFrameRuns(const uint8_t* pairs, size_t pairCount, uint8_t* slot, size_t slotSize) {
    size_t position = 0;
    for (size_t i = 0; i < pairCount; ++i) {
        const uint8_t value = pairs[2 * i];
        const uint8_t count = pairs[2 * i + 1];
        // position never passes slotSize, so the subtraction cannot wrap. Runs before the one that
        // overflows stay written.
        if (count > slotSize - position) {
            return false;
        }
        std::memset(slot + position, value, count);
        position += count;
    }
    return true;
}

HeaderResult ReadSpriteHeader(InputFile& file, SpriteHeader& header) {
    uint8_t bytes[spriteHeaderSize];
    const size_t got = ReadBlock(file, bytes, sizeof bytes);
    // The size test keeps the comparison off bytes that were not read. Once the magic is there, a
    // file cut short within the head counts as noPalette.
    if (got < spriteMagic.size() ||
        std::memcmp(bytes, spriteMagic.data(), spriteMagic.size()) != 0) {
        return HeaderResult::notSprite;
    }
    if (got < spriteHeaderSize || !SpriteHeadFields(bytes, header)) {
        return HeaderResult::noPalette;
    }
    return HeaderResult::accepted;
}

bool SpriteHeadFields(const uint8_t* bytes, SpriteHeader& header) {
    if (bytes[32] != paletteFlag) {
        return false;
    }
    header.width = bytes[13];
    header.height = bytes[15];
    header.frameCount = static_cast<uint16_t>(bytes[16] << 8 | bytes[17]);
    return true;
}

bool UsableSpriteSize(const SpriteHeader& header) {
    return header.width >= 1 && header.width <= maxSpriteSide && header.height >= 1 &&
           header.height <= maxSpriteSide;
}

namespace {

// The number of pixels the pairs of a record write, or more than slotSize as soon as they
// overflow it.
size_t RunsTotal(const uint8_t* pairs, size_t pairCount, size_t slotSize) {
    size_t total = 0;
    for (size_t i = 0; i < pairCount && total <= slotSize; ++i) {
        total += pairs[2 * i + 1];
    }
    return total;
}

} // namespace

bool ReadSpriteBody(InputFile& file, const SpriteHeader& header, int frameCount, SpriteBody& body) {
    if (!UsableSpriteSize(header) || frameCount < 0 || frameCount > header.frameCount) {
        return false;
    }
    // The palette must be read first, since the records follow it in the stream. A 60 by 60 frame
    // takes at most 7202 pair bytes, which is within the limit given here.
    return ReadFilePalette(file, body.palette) &&
           ReadSpriteRecords(file, static_cast<size_t>(header.width) * header.height, frameCount,
                             recordBufferSize, body);
}

bool ReadFilePalette(InputFile& file, std::array<uint8_t, 768>& palette) {
    uint8_t paletteBytes[palettePartSize];
    if (ReadBlock(file, paletteBytes, palettePartSize) != palettePartSize) {
        return false;
    }
    std::memcpy(palette.data(), paletteBytes, palette.size());
    return true;
}

bool ReadSpriteRecords(InputFile& file, size_t frameSize, int frameCount, size_t pairLimit,
                       SpriteBody& body) {
    // The records are read in a few large blocks, but never more than the frames asked for take.
    const size_t most = static_cast<size_t>(frameCount) * (2 + pairLimit);
    size_t have = 0;
    body.records.resize(std::min<size_t>(most, 1 << 16));
    for (;;) {
        have += ReadBlock(file, body.records.data() + have, body.records.size() - have);
        // A block not filled means the file has ended. Otherwise the buffer doubles up to most:
        // ten frames at a limit of 9000 make it 65536 bytes, then 90020. A short file with a large
        // frame count thus never claims the whole amount.
        if (have < body.records.size() || body.records.size() == most) {
            break;
        }
        body.records.resize(std::min(most, 2 * body.records.size()));
    }
    body.records.resize(have);

    body.frameSize = frameSize;
    body.frameCount = frameCount;
    body.frames.clear();
    size_t at = 0;
    for (int n = 0; n < frameCount; ++n) {
        if (have - at < 2) {
            return false;
        }
        const size_t length = static_cast<size_t>(body.records[at] << 8 | body.records[at + 1]);
        // The length counts its own two bytes. Testing it against 2 first keeps length - 2 from
        // wrapping, and the last test keeps at from passing have.
        if (length < 2 || length - 2 > pairLimit || have - at < length) {
            return false;
        }
        const size_t pairsAt = at + 2;
        // Lengths 8 and 9 both give 3 pairs, yet at moves on by the full length, so the next
        // record is still found.
        const size_t pairCount = (length - 2) / 2;
        const size_t pixels = RunsTotal(&body.records[pairsAt], pairCount, body.frameSize);
        if (pixels > body.frameSize) {
            return false;
        }
        // Offsets rather than pointers, so they hold in a copy of the body too.
        body.frames.push_back({pairsAt, pairCount, pixels});
        at += length;
    }
    return true;
}

void DecodeBodyFrame(const SpriteBody& body, int n, uint8_t* slot) {
    const SpriteBody::Record& record = body.frames[static_cast<size_t>(n)];
    // The result can go unused: the runs were summed against frameSize when the record was read,
    // which also keeps the subtraction below from wrapping.
    DecodeFrameRuns(&body.records[record.pairsAt], record.pairCount, slot, body.frameSize);
    std::memset(slot + record.pixels, 0, body.frameSize - record.pixels);
}

std::array<uint8_t, fillerBytes> MakeFiller(uint32_t seed) {
    // A small linear congruential generator; only the range 0..199 matters to readers.
    uint32_t state = seed * 2654435761u + 1;
    std::array<uint8_t, fillerBytes> filler{};
    for (uint8_t& byte : filler) {
        state = state * 1103515245u + 12345u;
        // Scales 15 bits of the state to the range: 16384 gives 100 and 32767 gives 199.
        byte = static_cast<uint8_t>(((state >> 16) & 0x7FFF) * 200 / 0x8000);
    }
    return filler;
}

std::vector<uint8_t> SpriteFileHead(uint8_t width, uint8_t height, uint16_t frameCount,
                                    const std::array<uint8_t, 768>& palette, uint32_t seed) {
    std::vector<uint8_t> head;
    head.reserve(spriteFramesOffset);
    head.insert(head.end(), spriteMagic.begin(), spriteMagic.end());
    // These seven bytes land at offsets 12 to 18, and the 13 filler bytes after them bring the
    // palette flag to offset 32, where SpriteHeadFields looks for it.
    const uint8_t sizes[] = {0,
                             width,
                             0,
                             height,
                             static_cast<uint8_t>(frameCount >> 8),
                             static_cast<uint8_t>(frameCount & 0xFF),
                             spriteMarkByte};
    head.insert(head.end(), std::begin(sizes), std::end(sizes));
    const auto filler = MakeFiller(seed);
    head.insert(head.end(), filler.begin(), filler.end());
    head.push_back(paletteFlag);
    head.insert(head.end(), palette.begin(), palette.end());
    head.push_back('*');
    head.push_back('D');
    return head;
}

bool WriteSpriteFrames(OutputFile& file, uint8_t width, uint8_t height, uint16_t frameCount,
                       const std::array<uint8_t, 768>& palette, uint32_t seed,
                       const std::function<const uint8_t*(uint16_t)>& frame) {
    const std::vector<uint8_t> head = SpriteFileHead(width, height, frameCount, palette, seed);
    bool good = WriteBlock(file, head.data(), head.size());

    // Records are gathered into blocks of about 64 KB, each written at once.
    constexpr size_t blockBytes = 1 << 16;
    const size_t frameSize = static_cast<size_t>(width) * height;
    const size_t longestRecord = 2 + 2 * frameSize + 2;
    // A record is begun only while used is below blockBytes, so room for one longest record beyond
    // that is enough and the buffer never has to grow.
    std::vector<uint8_t> buffer(blockBytes + longestRecord);
    size_t used = 0;
    for (uint32_t n = 0; good && n < frameCount; ++n) {
        uint8_t* record = &buffer[used];
        const size_t length =
            2 + EncodeFrameRunsInto(frame(static_cast<uint16_t>(n)), frameSize, record + 2);
        record[0] = static_cast<uint8_t>(length >> 8);
        record[1] = static_cast<uint8_t>(length & 0xFF);
        used += length;
        if (used >= blockBytes || n + 1 == frameCount) {
            good = WriteBlock(file, buffer.data(), used);
            used = 0;
        }
    }
    return good;
}
