// The intro file's layout: its name, which of its frames are drawn where and when, and the
// limits of its reader. Format knowledge shared by the intro and the generator that draws the
// file (samples/intro_art.cpp); it knows no editor state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::string_view introFileName = "LogoAll.INT";
// The most pair bytes one frame record of the intro file may hold.
constexpr size_t introRecordBufferSize = 4000;
// The right-hand copy of the loop at column 227 reaches the right edge with this width.
constexpr int introLargestWidth = 93;

// A frame's place on the screen: its top-left corner.
struct IntroPlace {
    uint16_t frame;
    int x;
    int y;
};

// The still pictures in the order they are drawn; later ones cover what they overlap.
inline constexpr IntroPlace introStills[] = {
    {7, 10, 170}, {1, 80, 10},  {2, 130, 10},  {3, 185, 10},
    {4, 110, 60}, {5, 170, 60}, {6, 130, 120},
};
// The loop shows frames 9..20 at two places at once; frame 8 is never shown.
constexpr uint16_t introLoopFirst = 9;
constexpr uint16_t introLoopLast = 20;
constexpr int introLoopLeftX = 20;
constexpr int introLoopRightX = 227;
constexpr int introLoopY = 100;
// The closing animation shows frames 21..34 at one place.
constexpr uint16_t introClosingFirst = 21;
constexpr uint16_t introClosingLast = 34;
constexpr int introClosingX = 168;
constexpr int introClosingY = 120;
