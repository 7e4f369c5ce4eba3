// Sprite files built byte by byte for tests, with the places of their frame records, so a test
// can cut or damage them where it means to.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>
#include <vector>

#include "files/sprite_file.h"

struct SpriteImage {
    std::vector<uint8_t> bytes;
    std::vector<size_t> recordAt; // where the record of frame n + 1 starts
};

// Frames of width x height whose pixel i of frame n (from 1) is pixel(n, i); palette entry i is
// (i mod 64, i div 4, 9).
inline SpriteImage SpriteImageOf(int width, int height, int frames,
                                 const std::function<uint8_t(int, int)>& pixel) {
    SpriteImage image;
    std::vector<uint8_t>& bytes = image.bytes;
    bytes.assign(spriteMagic.begin(), spriteMagic.end());
    const uint8_t head[] = {0,
                            static_cast<uint8_t>(width),
                            0,
                            static_cast<uint8_t>(height),
                            static_cast<uint8_t>(frames >> 8),
                            static_cast<uint8_t>(frames),
                            128};
    bytes.insert(bytes.end(), std::begin(head), std::end(head));
    bytes.insert(bytes.end(), 13, 42);
    bytes.push_back(255);
    for (int i = 0; i < 256; ++i) {
        const uint8_t colour[3] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 4), 9};
        bytes.insert(bytes.end(), colour, colour + 3);
    }
    bytes.push_back('*');
    bytes.push_back('D');
    for (int n = 1; n <= frames; ++n) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width * height));
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = pixel(n, static_cast<int>(i));
        }
        const auto pairs = EncodeFrameRuns(pixels.data(), pixels.size());
        const size_t length = 2 + 2 * pairs.size();
        image.recordAt.push_back(bytes.size());
        bytes.push_back(static_cast<uint8_t>(length >> 8));
        bytes.push_back(static_cast<uint8_t>(length));
        for (const RunPair& p : pairs) {
            bytes.push_back(p.value);
            bytes.push_back(p.count);
        }
    }
    return image;
}
