#include "frames/undo.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/mouse.h"

void UndoLast() {
    std::copy_n(editor.undoBuffer.begin(), editor.frameSize, editor.workBuffer.begin());
    TakeUndoCopy();
    CopyToPreview(editor.workBuffer.data());
    RedrawGrid();
    WaitForButtonRelease();
}

void UndoAll() {
    ShowFrame(editor.currentFrame);
    RedrawGrid();
    WaitForButtonRelease();
}
