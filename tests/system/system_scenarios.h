// Helpers of the system menu tests: sprites of a chosen size, frames filled straight in the
// store, and clicks on the SYSTEM sub-menu.
#pragma once

#include <cstdint>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "platform/scripted_backend.h"
#include "tests/support/editor_fixture.h"

// Pixel (x, y) of stored frame n in the current geometry.
inline uint8_t& StoredPixel(int n, int x, int y) {
    editor.currentFrame = static_cast<uint16_t>(n);
    LocateFrame();
    return LocatedSlot()[y * editor.spriteWidth + x];
}

// A colour for every pixel of every frame that is never 0 and differs between neighbours.
inline uint8_t PatternPixel(int n, int x, int y) {
    return static_cast<uint8_t>(1 + (n * 7 + x * 3 + y * 61) % 255);
}

inline void FillFramesWithPattern(int frames) {
    for (int n = 1; n <= frames; ++n) {
        for (int y = 0; y < editor.spriteHeight; ++y) {
            for (int x = 0; x < editor.spriteWidth; ++x) {
                StoredPixel(n, x, y) = PatternPixel(n, x, y);
            }
        }
    }
}

// The centre of menu panel position p.
inline int MenuX(int p) {
    return 253 + 33 * (p % 2);
}
inline int MenuY(int p) {
    return 144 + 13 * (p / 2);
}

constexpr int systemPosition = 7;
constexpr int sizePosition = 2;
constexpr int scanPosition = 3;
constexpr int infoPosition = 4;
constexpr int quitPosition = 5;

// Opens the SYSTEM sub-menu from the main menu and clicks the item at position p.
inline Script& ChooseSystemItem(Script& script, int p) {
    return script.Click(MenuX(systemPosition), MenuY(systemPosition)).Click(MenuX(p), MenuY(p));
}

// The message line's OK, and the halves of the size question.
constexpr int okX = 296;
constexpr int okY = 129;
constexpr int yesX = 120;
constexpr int noX = 200;
constexpr int answerY = 95;

// SIZE: the cells from (left, top) to (right, bottom) marked by a drag, OK, and the size question
// answered at answerX (yesX or noX).
inline Script& SizeCells(Script& script, int left, int top, int right, int bottom, int answerX) {
    ChooseSystemItem(script, sizePosition);
    script.Move(GridX(left), GridY(top)).Polls(3).Press().Polls(5);
    script.Move(GridX(right), GridY(bottom)).Polls(5).Release().Polls(5);
    return script.Click(okX, okY).Click(answerX, answerY);
}
