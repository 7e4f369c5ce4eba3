// The mouse as the editor sees it: a polled position in screen pixels and a button mask.
#pragma once

#include <cstdint>

constexpr uint16_t leftButton = 1;
constexpr uint16_t rightButton = 2;
constexpr uint16_t middleButton = 4;

// Resets the mouse: the range becomes the whole screen. True when a mouse answered.
bool MouseReset();
// The pointer position, within the range last set. One input poll.
void MouseGetPosition(int16_t& x, int16_t& y);
// The button state: bit 0 left, bit 1 right, bit 2 middle; 0 when none is down. One input poll.
uint16_t MouseButtons();
void MouseSetPosition(int16_t x, int16_t y);
// Limits the pointer to a rectangle; corners in any order.
void MouseSetRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Polls until no button is down.
void WaitForButtonRelease();
