// The ANIMATE sub-menu: a range of frames played in the preview, forward, backward or back and
// forth, with a pause of `speed` milliseconds after each frame, until a mouse button is pressed.
#pragma once

#include <cstdint>

enum class PlaybackMode { forward, reverse, cycle };

// Where a playback stands: the frame shown last (before the first frame, the value the first
// step starts from) and, for CYCLE, the direction of travel.
struct PlaybackPosition {
    int frame;
    int direction;
};

// The position before the first frame of a playback of start..end.
PlaybackPosition FirstPlaybackPosition(PlaybackMode mode, uint16_t start, uint16_t end);
// The next frame to show. Every frame it gives lies between start and end, both included.
PlaybackPosition NextPlaybackPosition(PlaybackMode mode, uint16_t start, uint16_t end,
                                      PlaybackPosition position);

// start, start + 1, ... end, start, ...; with start after end, start over and over.
void AnimateForward(uint16_t start, uint16_t end);
// end, end - 1, ... start, end, ...; with start after end, end over and over.
void AnimateReverse(uint16_t start, uint16_t end);
// From start to end and back, the end frames shown once per turn; start after end runs downward.
void AnimateCycle(uint16_t start, uint16_t end);
