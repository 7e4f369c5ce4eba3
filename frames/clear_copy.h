// The CLEAR and COPY sub-menus: emptying the working copy, the store or a range of frames;
// copying frames and ranges of frames; laying one frame over another.
#pragma once

#include <cstdint>

// Empties the working copy and the grid after an undo copy; the store is not touched.
void ClearOneFrame();
// After confirmation every frame is blank and frame 1 current.
void ClearAllFrames();
// Blanks the stored frames of a range after confirmation; its higher end becomes current.
void ClearSomeFrames();
// The previous stored frame over the current one.
void CopyLastFrame();
// One stored frame over another.
void CopyOneFrame();
// A range of stored frames to another place, frame 1 following the last frame.
void CopySomeFrames();
// A frame laid over a background frame, colour 0 transparent, into a destination's working copy.
void MixFrames();

// Copies stored frame from over stored frame to; currentFrame is the same afterwards.
void CopyFrame(uint16_t from, uint16_t to);
