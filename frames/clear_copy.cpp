#include "frames/clear_copy.h"

#include <cstring>
#include <utility>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/prompts.h"
#include "editor/views.h"
#include "platform/mouse.h"
#include "platform/screen.h"

void CopyFrame(uint16_t from, uint16_t to) {
    if (from != to) {
        std::memcpy(StoredFrameSlot(to), StoredFrameSlot(from), editor.frameSize);
    }
}

void ClearOneFrame() {
    TakeUndoCopy();
    FillBox(previewX, previewY, previewX + editor.spriteWidth - 1,
            previewY + editor.spriteHeight - 1, 0);
    DrawGridCells();
}

void ClearAllFrames() {
    if (!ConfirmPrompt("CLEAR ALL")) {
        return;
    }
    ClearFrameStore();
    ClearOneFrame();
    ShowFrame(1);
}

void ClearSomeFrames() {
    uint16_t first = SelectFramePrompt("START");
    uint16_t last = SelectFramePrompt("END");
    const uint16_t shown = last;
    if (last < first) {
        std::swap(first, last);
    }
    if (!ConfirmPrompt("ARE YOU SURE")) {
        return;
    }
    // The higher end becomes current. When the preview shows the other end, the higher end's
    // picture is brought in first, so the undo copy below is of that frame and UNDO LAST never
    // puts one frame's picture into another.
    if (shown != last) {
        editor.currentFrame = last;
        FetchCurrentFrame();
    }
    for (uint16_t f = first; f <= last; ++f) {
        editor.currentFrame = f;
        LocateFrame();
        std::memset(LocatedSlot(), 0, editor.frameSize);
    }
    ClearOneFrame();
    ShowFrameNumber();
}

void CopyLastFrame() {
    if (editor.currentFrame == 1) {
        return;
    }
    CopyFrame(editor.currentFrame - 1, editor.currentFrame);
    ShowFrame(editor.currentFrame);
    RedrawGrid();
}

void CopyOneFrame() {
    const uint16_t source = SelectFramePrompt("SOURCE");
    const uint16_t destination = SelectFramePrompt("DESTINATION");
    // A frame copied onto itself keeps the changes its working copy holds.
    if (source == destination) {
        return;
    }
    CopyFrame(source, destination);
    ShowFrame(editor.currentFrame);
    RedrawGrid();
}

void CopySomeFrames() {
    const uint16_t start = SelectFramePrompt("SOURCE START");
    const uint16_t end = SelectFramePrompt("SOURCE END");
    const int count = end - start + 1;
    if (end < start || count == editor.maxFrames) {
        ConfirmPrompt("NOT POSSIBLE");
        return;
    }
    const uint16_t destination = SelectFramePrompt("DESTINATION");
    if (destination == start) {
        return;
    }
    // The source range is read whole before anything is written: a destination range that runs
    // on past the last frame into the source range must still receive the frames as they were.
    const size_t size = editor.frameSize;
    std::vector<uint8_t> sources(size * count);
    for (int i = 0; i < count; ++i) {
        std::memcpy(&sources[size * i], StoredFrameSlot(static_cast<uint16_t>(start + i)), size);
    }
    for (int i = 0; i < count; ++i) {
        const int to = (destination - 1 + i) % editor.maxFrames + 1;
        std::memcpy(StoredFrameSlot(static_cast<uint16_t>(to)), &sources[size * i], size);
    }
    ShowFrame(editor.currentFrame);
    RedrawGrid();
}

void MixFrames() {
    SelectFramePrompt("BACKGROUND");
    std::memcpy(editor.workBuffer.data(), StoredFrameSlot(editor.currentFrame), editor.frameSize);
    const uint16_t background = editor.currentFrame;
    if (SelectFramePrompt("MIX WITH") == background) {
        return;
    }
    // The preview now shows the frame to lay over the background; its colour 0 lets the
    // background through.
    for (int y = 0; y < editor.spriteHeight; ++y) {
        for (int x = 0; x < editor.spriteWidth; ++x) {
            const uint8_t pixel = GetPixel(previewX + x, previewY + y);
            if (pixel != 0) {
                editor.workBuffer[y * editor.spriteWidth + x] = pixel;
            }
        }
    }
    SelectFramePrompt("DESTINATION");
    CopyToPreview(editor.workBuffer.data());
    RedrawGrid();
    WaitForButtonRelease();
}
