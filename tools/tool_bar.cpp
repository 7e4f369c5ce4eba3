#include "tools/tool_bar.h"

#include <array>

#include "editor/editor_state.h"
#include "editor/main_screen.h"
#include "editor/pointer_tracking.h"
#include "editor/views.h"
#include "platform/screen.h"
#include "tools/block_tool.h"
#include "tools/flood_fill.h"
#include "tools/shape_tools.h"

namespace {

// The pen has no loop of its own: the main loop calls it again on every pass while the button
// is held, and each call sets the one pixel under the pointer.
void Pen() {
    PlotAtPointer();
    ShowPointerAtMouse();
}

// By tool number.
const std::array<void (*)(), toolCount> tools = {
    Pen, LineTool, BoxTool, FilledBoxTool, CircleTool, FilledCircleTool, FillTool, BlockTool};

} // namespace

void SelectTool() {
    DrawToolButtonFrame(editor.currentTool, 244);
    const int row = ((editor.mouseY - 17) & 0xFF) / 9;
    const int column = ((editor.mouseX - 232) & 0xFF) / 20;
    editor.currentTool = static_cast<uint8_t>(row * 4 + column);
    DrawToolButtonFrame(editor.currentTool, 246);
}

void RunTool() {
    tools[editor.currentTool % toolCount]();
    RepaintPreviewSurround();
}

void RepaintPreviewSurround() {
    if (editor.spriteWidth < maxSpriteSide) {
        FillBox(previewX + editor.spriteWidth, 40, 299, 99, 243);
    }
    if (editor.spriteHeight < maxSpriteSide) {
        FillBox(previewX, previewY + editor.spriteHeight, 299, 99, 243);
    }
}

void PreviewClick() {
    SetCurrentColor(GetPixel(editor.mouseX, editor.mouseY));
}
