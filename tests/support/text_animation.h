// Small animations written as text, and the steps between two of them, for the tests of the
// history's steps and of the journal that keeps them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "files/history_step.h"

// An animation held in vectors, written as text: one string a frame, rows separated by '/',
// '.' for 0 and a digit or letter for its value.
struct TextAnimation {
    AnimationShape shape;
    std::array<uint8_t, paletteByteCount> palette{};
    std::vector<uint8_t> frames;

    TextAnimation(int width, int height, const std::vector<std::string>& pictures) {
        shape = {static_cast<uint8_t>(width), static_cast<uint8_t>(height),
                 static_cast<uint16_t>(pictures.size())};
        for (const std::string& picture : pictures) {
            for (char c : picture) {
                if (c != '/') {
                    frames.push_back(c == '.' ? 0 : static_cast<uint8_t>(c));
                }
            }
        }
        EXPECT_EQ(frames.size(), shape.FrameBytes()) << "a picture of the wrong size";
        for (size_t i = 0; i < palette.size(); ++i) {
            palette[i] = static_cast<uint8_t>(i % 64);
        }
    }
    const uint8_t* Frame(int n) const {
        return frames.data() + static_cast<size_t>(n - 1) * shape.FrameSize();
    }
    bool operator==(const TextAnimation& other) const {
        return shape == other.shape && palette == other.palette && frames == other.frames;
    }
    // The animation as the step code takes it, which only reads it.
    AnimationPicture Picture() const {
        return {shape, palette, const_cast<uint8_t*>(frames.data()), frames.size()};
    }
};

// What the editor does: compare two versions and keep the differences.
inline StepBuilder StepBetween(const TextAnimation& before, const TextAnimation& after) {
    return StepBetween(before.Picture(), after.Picture());
}

// A step's bytes, in a vector of their own.
inline std::vector<uint8_t> BytesOf(const StepBuilder& step) {
    return std::vector<uint8_t>(step.bytes.data(), step.bytes.data() + step.bytes.size());
}
