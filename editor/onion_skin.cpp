/*
 * Steps the onion skin through its three views and picks the stored neighbours of the current
 * frame that the grid marks.
 */
#include "editor/onion_skin.h"

#include "editor/frame_store.h"

OnionSkin NextOnionSkin(OnionSkin view) {
    switch (view) {
    case OnionSkin::off:
        return OnionSkin::previous;
    case OnionSkin::previous:
        return OnionSkin::previousAndNext;
    case OnionSkin::previousAndNext:
        break;
    }
    return OnionSkin::off;
}

GhostFrames ShownGhostFrames() {
    GhostFrames ghost;
    const uint16_t last = editor.maxFrames;
    const uint16_t n = editor.currentFrame;
    if (editor.onionSkin == OnionSkin::off || last < 2 || n < 1 || n > last) {
        return ghost;
    }
    // Frames count from 1 and wrap: of five, frame 1 has 5 before it. With two frames both
    // neighbours are the same one.
    ghost.previous = StoredFrameSlot(n == 1 ? last : n - 1);
    if (editor.onionSkin == OnionSkin::previousAndNext) {
        ghost.next = StoredFrameSlot(n == last ? 1 : n + 1);
    }
    return ghost;
}
