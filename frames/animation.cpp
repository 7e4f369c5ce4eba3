#include "frames/animation.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/mouse.h"
#include "platform/system.h"

PlaybackPosition FirstPlaybackPosition(PlaybackMode mode, uint16_t start, uint16_t end) {
    switch (mode) {
    case PlaybackMode::forward:
        return {start - 1, 1};
    case PlaybackMode::reverse:
        return {end + 1, -1};
    case PlaybackMode::cycle:
        break;
    }
    // CYCLE sets out from start toward end, downward when end is the lower number.
    const int direction = start <= end ? 1 : -1;
    return {start - direction, direction};
}

PlaybackPosition NextPlaybackPosition(PlaybackMode mode, uint16_t start, uint16_t end,
                                      PlaybackPosition position) {
    int frame = position.frame + position.direction;
    switch (mode) {
    case PlaybackMode::forward:
        return {frame > end ? start : frame, 1};
    case PlaybackMode::reverse:
        return {frame < start ? end : frame, -1};
    case PlaybackMode::cycle:
        break;
    }
    // Turning at either end shows the end frame once and steps back inside the range, so every
    // frame stays within it whichever way round the range was given.
    const int low = std::min(start, end);
    const int high = std::max(start, end);
    if (low == high) {
        return {low, position.direction};
    }
    int direction = position.direction;
    if (frame > high) {
        frame = high - 1;
        direction = -1;
    } else if (frame < low) {
        frame = low + 1;
        direction = 1;
    }
    return {frame, direction};
}

namespace {

void Play(PlaybackMode mode, uint16_t start, uint16_t end) {
    // The playback shows the current frame with its latest changes.
    StoreCurrentFrame();
    WaitForButtonRelease();
    // currentFrame follows the frames actually shown: a press before the first one leaves the
    // frame that was current, never the value the stepping starts from.
    const uint16_t before = editor.currentFrame;
    PlaybackPosition position = FirstPlaybackPosition(mode, start, end);
    // Each pause runs to speed milliseconds after the time its frame was due, so the time the
    // loop itself takes does not add up from frame to frame; a playback that fell behind by more
    // than a pause starts its count afresh instead of hurrying.
    uint32_t due = Ticks();
    while (MouseButtons() == 0) {
        position = NextPlaybackPosition(mode, start, end, position);
        editor.currentFrame = static_cast<uint16_t>(position.frame);
        FetchCurrentFrame();
        due += editor.speed;
        auto pause = static_cast<int32_t>(due - Ticks());
        if (pause < 0) {
            due -= pause;
            pause = 0;
        }
        Wait(static_cast<uint32_t>(pause));
    }
    ShowFrameNumber();
    RedrawGrid();
    // The undo copy belongs to the frame now current, so UNDO LAST cannot bring the earlier
    // frame's picture into it.
    if (editor.currentFrame != before) {
        TakeUndoCopy();
    }
    // The press that stopped the playback does nothing more.
    WaitForButtonRelease();
}

} // namespace

void AnimateForward(uint16_t start, uint16_t end) {
    Play(PlaybackMode::forward, start, end);
}

void AnimateReverse(uint16_t start, uint16_t end) {
    Play(PlaybackMode::reverse, start, end);
}

void AnimateCycle(uint16_t start, uint16_t end) {
    Play(PlaybackMode::cycle, start, end);
}
