/*
 * Draws the editor's whole screen at fixed pixel positions. DrawMainScreen is the full picture: it
 * calls DrawScreenLayout for the parts that need no highlight, then adds the menu panel, the shift
 * control, the CUT panel and the two highlights. Later drawing covers earlier drawing, so the
 * order of calls is part of the result. The code reads editor for sizes, toggles and selections
 * and assigns nothing in it, so that state must be filled before the first draw.
 */
#include "editor/main_screen.h"

#include "editor/editor_state.h"
#include "editor/menu_panel.h"
#include "editor/views.h"
#include "platform/font8.h"
#include "platform/screen.h"
#include "platform/small_font.h"

namespace {

// The pen icon: eight single dots.
constexpr int penDots[8][2] = {{237, 20}, {239, 23}, {240, 21}, {243, 19},
                               {244, 21}, {245, 23}, {246, 21}, {248, 23}};

// A rocker of two signs side by side, ">" stepping up and "<" stepping down.
void DrawRocker(int y) {
    // Box ends are inclusive, so y to y + 6 is seven rows. Each sign is drawn twice, one pixel
    // apart, the dark 240 copy first so that the 242 copy lies on top of its shadow.
    FillBox(255, y, 277, y + 6, 243);
    DrawFrameBox(255, y, 277, y + 6, 243);
    DrawLine(266, y, 266, y + 6, 244);
    DrawChar8('>', 255, y, 240);
    DrawChar8('>', 256, y, 242);
    DrawChar8('<', 270, y, 240);
    DrawChar8('<', 269, y, 242);
}

void DrawToolBar() {
    FillBox(233, 18, 312, 34, 243);
    for (int tool = 0; tool < 8; ++tool) {
        DrawToolButtonFrame(tool, 244);
    }
    for (const auto& dot : penDots) {
        PutPixel(dot[0], dot[1], 244);
    }
    DrawLine(254, 19, 270, 24, 244);
    DrawFrameBox(276, 19, 288, 24, 244);
    FillBox(296, 19, 308, 24, 244);
    DrawCircle(242, 31, 3, 244);
    FillCircle(262, 31, 3, 244);
    DrawLabel(275, 29, "FILL", 244);
    DrawBlockToolLabel();
}

void DrawShiftControl() {
    FillBox(304, 40, 313, 80, 243);
    for (int i = 0; i < 4; ++i) {
        DrawFrameBox(303, 40 + 10 * i, 313, 50 + 10 * i, 244);
    }
    // Each arrow head is four lines that grow or shrink by a pixel at both ends. The up arrow has
    // its tip at y 43 and is seven pixels wide at y 46; the right arrow starts seven high at x 307
    // and ends in its tip at x 310.
    for (int k = 0; k < 4; ++k) {
        DrawLine(308 - k, 43 + k, 308 + k, 43 + k, 241); // up
        DrawLine(308 - k, 57 - k, 308 + k, 57 - k, 241); // down
        DrawLine(306 + k, 65 - k, 306 + k, 65 + k, 241); // left
        DrawLine(307 + k, 72 + k, 307 + k, 78 - k, 241); // right
    }
}

void DrawCutToggle() {
    // The button is pressed while shiftWraps is false, so a pressed CUT means that shifting does
    // not wrap.
    if (editor.shiftWraps) {
        DrawButtonUp(305, 90, 311, 96);
    } else {
        DrawButtonDown(305, 90, 311, 96);
    }
}

} // namespace

void DrawButtonUp(int x1, int y1, int x2, int y2) {
    // Each fill leaves an edge of the one before: 243 stays at the left and bottom, 244 at the top
    // and right, and 245 fills the face. The bottom right corner is then set back to 244.
    FillBox(x1, y1, x2, y2, 243);
    FillBox(x1 + 1, y1, x2, y2 - 1, 244);
    FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 245);
    PutPixel(x2, y2, 244);
    PutPixel(x1 + 2, y1 + 2, 4);
}

void DrawButtonDown(int x1, int y1, int x2, int y2) {
    FillBox(x1, y1, x2, y2, 243);
    FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 244);
    PutPixel(x1 + 2, y1 + 2, 10);
}

void DrawCoordinateButton() {
    if (editor.coordinatesOn) {
        DrawButtonDown(30, 188, 36, 194);
    } else {
        DrawButtonUp(30, 188, 36, 194);
    }
}

void DrawToolButtonFrame(int tool, uint8_t colour) {
    // Tools run 0 to 7 in two rows of four. Tool 6 gives r 1 and c 2, so its frame is (272, 26) to
    // (292, 35). Neighbouring frames share their edge pixels.
    const int r = tool / 4;
    const int c = tool % 4;
    DrawFrameBox(232 + 20 * c, 17 + 9 * r, 252 + 20 * c, 26 + 9 * r, colour);
}

void DrawBlockToolLabel() {
    DrawLabel(297, 29, editor.getMode ? "GET" : "PUT", 244);
}

void DrawScreenLayout() {
    const int w = editor.spriteWidth;
    const int h = editor.spriteHeight;
    ClearScreen(240);
    const uint8_t borderColours[5] = {243, 244, 245, 244, 243};
    for (int i = 0; i < 5; ++i) {
        DrawFrameBox(i, i, 319 - i, 199 - i, borderColours[i]);
    }

    // A sprite pixel takes 3x3 screen pixels from (5, 5), so a width of 16 ends at x 52. The rest
    // of the field stays 243, which shows where the sprite stops.
    FillBox(5, 5, 185, 185, 243);
    FillBox(5, 5, w * 3 + 4, h * 3 + 4, 0);

    FillBox(187, 5, 315, 15, 243);
    DrawText8("Pix-Weaver V1.1", 191, 6, 240);
    DrawText8("Pix-Weaver V1.1", 190, 6, 242);

    FillBox(240, 40, 300, 100, 243);
    FillBox(240, 40, 239 + w, 39 + h, 0);
    DrawFrameBox(239, 39, 300, 100, 243);
    DrawFrameBox(238, 38, 301, 101, 244);
    DrawFrameBox(237, 37, 302, 102, 245);

    FillBox(189, 19, 229, 179, 0);
    // The colours run down columns of 32: colour 100 is column 3, row 4, its cell starting at
    // (205, 40). The counter is an int because a uint8_t could never reach 256 and the loop would
    // not end.
    for (int c = 0; c < 256; ++c) {
        const int i = c / 32;
        const int j = c % 32;
        FillBox(190 + 5 * i, 20 + 5 * j, 193 + 5 * i, 23 + 5 * j, static_cast<uint8_t>(c));
    }

    for (int i = 0; i < maxSpriteSide; ++i) {
        DrawLine(185, 5 + 3 * i, 186, 5 + 3 * i, 0);
        DrawLine(5 + 3 * i, 185, 5 + 3 * i, 186, 0);
    }

    FillBox(7, 188, 36, 194, 243);
    ShowCoordinates(0, 0);
    DrawCoordinateButton();

    FillBox(237, 103, 302, 112, 244);
    DrawFrameBox(237, 102, 302, 112, 245);
    ShowFrameNumber();
    DrawRocker(104);
    FillBox(280, 104, 300, 110, 243);
    DrawFrameBox(280, 104, 300, 110, 243);
    DrawChar8('>', 281, 104, 240);
    DrawChar8('>', 283, 104, 242);
    DrawChar8('>', 288, 104, 240);
    DrawChar8('>', 290, 104, 242);

    FillBox(237, 113, 302, 122, 244);
    DrawFrameBox(237, 112, 302, 122, 245);
    ShowSpeed();
    DrawRocker(114);
    DrawLabel(281, 115, "SPEED", 9);

    DrawToolBar();

    FillBox(237, 124, 302, 134, 244);
    DrawFrameBox(237, 124, 302, 134, 245);
    FillBox(239, 126, 288, 132, 243);
    DrawLine(290, 125, 290, 133, 245);
    FillBox(292, 126, 300, 132, 243);
}

void DrawMainScreen() {
    DrawScreenLayout();
    DrawFrameBox(236, 137, 303, 190, 245);
    FillBox(237, 138, 302, 189, 243);
    DrawShiftControl();
    // This comes after the shift control because the panel's top edge at y 80 covers the last row
    // of the fourth arrow button. The fill also reaches x 314 and y 100, so both frames follow it.
    FillBox(303, 81, 314, 100, 244);
    DrawFrameBox(302, 80, 314, 100, 245);
    DrawFrameBox(302, 39, 314, 100, 245);
    DrawLabel(303, 83, "CUT", 241);
    DrawCutToggle();
    // The selected tool's frame must follow the tool bar, whose 244 frames would otherwise
    // overwrite the edges it shares with its neighbours.
    DrawToolButtonFrame(editor.currentTool, 246);
    HighlightPaletteCell(static_cast<uint8_t>(editor.currentColor), 15);
    DrawMainMenu();
}
