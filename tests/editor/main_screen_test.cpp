#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/main_screen.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

namespace {

class StartScreen : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        // The pointer is parked in the grid, away from every checked place.
        RunEditor(Script().Move(100, 150).Polls(4));
    }
};

// The 8x8 text drawn at (x + 1, y) in 240 and then at (x, y) in 242.
void ExpectShadowedText8(std::string_view text, int x, int y) {
    const PixelSet light = Text8Pixels(text, x, y);
    PixelSet dark;
    for (const auto& p : Text8Pixels(text, x + 1, y)) {
        if (!light.count(p)) {
            dark.insert(p);
        }
    }
    EXPECT_EQ(AllHave(light, 242), "") << text << " light copy";
    EXPECT_EQ(AllHave(dark, 240), "") << text << " dark copy";
}

} // namespace

TEST_F(StartScreen, BorderGridAndTitle) {
    const uint8_t borders[5] = {243, 244, 245, 244, 243};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(OutlineHas(i, i, 319 - i, 199 - i, borders[i]), "") << "border frame " << i;
    }
    EXPECT_EQ(Pixel(100, 190), 240) << "background";
    EXPECT_EQ(BoxHas(5, 5, 184, 90, 0), "") << "the 60x60 sprite's grid, upper half";
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(Pixel(185, 5 + 3 * i), 0) << "ruler tick " << i;
        ASSERT_EQ(Pixel(186, 5 + 3 * i), 0) << "ruler tick " << i;
        ASSERT_EQ(Pixel(5 + 3 * i, 186), 0) << "ruler tick " << i;
    }
    EXPECT_EQ(Pixel(185, 6), 243) << "grid area between the ticks";
    EXPECT_EQ(Pixel(186, 6), 240);
    EXPECT_EQ(Pixel(187, 5), 243) << "title bar";
    EXPECT_EQ(Pixel(315, 15), 243) << "title bar";
    ExpectShadowedText8("Pix-Weaver V1.1", 190, 6);
}

TEST_F(StartScreen, ToolBar) {
    EXPECT_EQ(OutlineHas(232, 17, 252, 26, 246), "") << "tool 0 is marked";
    for (int tool = 1; tool < 8; ++tool) {
        const int r = tool / 4;
        const int c = tool % 4;
        // Edges shared with the marked button belong to it; the far edges are 244.
        EXPECT_EQ(Pixel(252 + 20 * c, 21 + 9 * r), c == 0 && r == 0 ? 246 : 244) << tool;
        EXPECT_EQ(Pixel(242 + 20 * c, 26 + 9 * r), r == 0 && c == 0 ? 246 : 244) << tool;
    }
    EXPECT_EQ(Pixel(242, 35), 244) << "bottom edge of tool 4";
    const int penDots[8][2] = {{237, 20}, {239, 23}, {240, 21}, {243, 19},
                               {244, 21}, {245, 23}, {246, 21}, {248, 23}};
    for (const auto& dot : penDots) {
        EXPECT_EQ(Pixel(dot[0], dot[1]), 244) << "pen dot " << dot[0] << ", " << dot[1];
    }
    EXPECT_EQ(Pixel(238, 20), 243);
    EXPECT_EQ(Pixel(254, 19), 244) << "line icon";
    EXPECT_EQ(Pixel(270, 24), 244) << "line icon";
    EXPECT_EQ(OutlineHas(276, 19, 288, 24, 244), "") << "box icon";
    EXPECT_EQ(Pixel(282, 21), 243) << "inside the box icon";
    EXPECT_EQ(BoxHas(296, 19, 308, 24, 244), "") << "filled box icon";
    EXPECT_EQ(Pixel(242, 28), 244) << "circle icon, top";
    EXPECT_EQ(Pixel(242, 31), 243) << "circle icon, centre";
    EXPECT_EQ(Pixel(262, 31), 244) << "filled circle icon, centre";
    EXPECT_EQ(AllHave(LabelPixels("FILL", 275, 29), 244), "");
    EXPECT_EQ(AllHave(LabelPixels("GET", 297, 29), 244), "");
}

TEST_F(StartScreen, PaletteGridAndHighlight) {
    for (int c : {0, 1, 31, 32, 37, 128, 200, 255}) {
        const int i = c / 32;
        const int j = c % 32;
        EXPECT_EQ(BoxHas(190 + 5 * i, 20 + 5 * j, 193 + 5 * i, 23 + 5 * j, c), "") << "cell " << c;
    }
    EXPECT_EQ(OutlineHas(189, 19, 194, 24, 15), "") << "colour 0 is marked";
    EXPECT_EQ(Pixel(199, 30), 0) << "gap between cells";
    EXPECT_EQ(Pixel(229, 179), 0);
}

TEST_F(StartScreen, PreviewAndItsFrames) {
    EXPECT_EQ(OutlineHas(239, 39, 300, 100, 243), "");
    EXPECT_EQ(OutlineHas(238, 38, 301, 101, 244), "");
    EXPECT_EQ(OutlineHas(237, 37, 302, 102, 245), "");
    EXPECT_EQ(BoxHas(240, 40, 299, 99, 0), "") << "a blank 60x60 frame";
}

TEST_F(StartScreen, FrameAndSpeedPanels) {
    EXPECT_EQ(OutlineHas(237, 102, 302, 112, 245), "");
    EXPECT_EQ(Pixel(238, 103), 244);
    EXPECT_EQ(AllHave(LabelPixels("1", 240, 105), 1), "") << "frame number";
    EXPECT_EQ(Pixel(240, 105), 243);
    EXPECT_EQ(AllHave(LabelPixels("150", 240, 115), 1), "") << "speed";
    for (int y : {104, 114}) {
        EXPECT_EQ(Pixel(266, y + 3), 244) << "rocker divider";
        PixelSet forward = Text8Pixels(">", 256, y);
        PixelSet back = Text8Pixels("<", 269, y);
        EXPECT_EQ(AllHave(forward, 242), "") << "rocker >";
        EXPECT_EQ(AllHave(back, 242), "") << "rocker <";
    }
    for (int x : {283, 290}) {
        EXPECT_EQ(AllHave(Text8Pixels(">", x, 104), 242), "") << "play sign at " << x;
    }
    EXPECT_EQ(AllHave(LabelPixels("SPEED", 281, 115), 9), "");
    EXPECT_EQ(OutlineHas(237, 112, 302, 122, 245), "");
}

TEST_F(StartScreen, MessageLineAndMenuPanel) {
    EXPECT_EQ(OutlineHas(237, 124, 302, 134, 245), "");
    EXPECT_EQ(BoxHas(239, 126, 288, 132, 243), "") << "text field";
    EXPECT_EQ(BoxHas(292, 126, 300, 132, 243), "") << "answer field";
    EXPECT_EQ(Pixel(290, 128), 245) << "divider";
    EXPECT_EQ(Pixel(289, 128), 244);
    EXPECT_EQ(OutlineHas(236, 137, 303, 190, 245), "");
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(OutlineHas(237 + 33 * c, 138 + 13 * r, 269 + 33 * c, 150 + 13 * r, 244), "")
                << "cell " << r << ", " << c;
        }
    }
    struct Label {
        const char* text;
        int x, y;
    };
    const Label labels[] = {{"CLEAR", 243, 142},  {"COPY", 278, 142},  {"UPS", 248, 155},
                            {"COLORS", 274, 155}, {"FLIP", 246, 168},  {"ANIMATE", 273, 168},
                            {"DISK", 247, 181},   {"SYSTEM", 274, 181}};
    for (const Label& label : labels) {
        const PixelSet text = LabelPixels(label.text, label.x, label.y);
        PixelSet shadow;
        for (const auto& p : LabelPixels(label.text, label.x + 1, label.y + 1)) {
            if (!text.count(p)) {
                shadow.insert(p);
            }
        }
        EXPECT_EQ(AllHave(text, 240), "") << label.text;
        EXPECT_EQ(AllHave(shadow, 247), "") << label.text << " shadow";
    }
}

TEST_F(StartScreen, CoordinateDisplayShiftControlAndCut) {
    EXPECT_EQ(Pixel(7, 188), 243);
    EXPECT_EQ(Pixel(8, 188), 0);
    EXPECT_EQ(AllHave(LabelPixels("0", 10, 189), 10), "");
    EXPECT_EQ(AllHave(LabelPixels("0", 20, 189), 10), "");
    // The raised look of the coordinate button: coordinates are off.
    EXPECT_EQ(Pixel(30, 194), 243);
    EXPECT_EQ(Pixel(36, 188), 244);
    EXPECT_EQ(Pixel(33, 191), 245);
    EXPECT_EQ(Pixel(32, 190), 4) << "red dot";

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(OutlineHas(303, 40 + 10 * i, 313, 50 + 10 * i, 244), "") << "shift button " << i;
    }
    EXPECT_EQ(Pixel(303, 75), 244)
        << "the last button's bottom edge is under the CUT panel's frame";
    EXPECT_EQ(Pixel(308, 80), 245);
    EXPECT_EQ(BoxHas(305, 46, 311, 46, 241), "") << "up arrow's widest line";
    EXPECT_EQ(Pixel(308, 43), 241);
    EXPECT_EQ(BoxHas(305, 54, 311, 54, 241), "") << "down arrow's widest line";
    EXPECT_EQ(BoxHas(309, 62, 309, 68, 241), "") << "left arrow's widest line";
    EXPECT_EQ(BoxHas(307, 72, 307, 78, 241), "") << "right arrow's widest line";
    EXPECT_EQ(Pixel(310, 75), 241) << "right arrow's tip";
    EXPECT_EQ(OutlineHas(302, 39, 314, 100, 245), "");
    EXPECT_EQ(AllHave(LabelPixels("CUT", 303, 83), 241), "");
    EXPECT_EQ(Pixel(307, 92), 4) << "CUT toggle raised: wrapping";
    EXPECT_EQ(Pixel(304, 88), 244) << "CUT panel";
}

TEST_F(StartScreen, TogglesAreDrawnInTheLookOfTheirState) {
    editor.coordinatesOn = true;
    editor.shiftWraps = false;
    DrawMainScreen();
    EXPECT_EQ(Pixel(32, 190), 10) << "coordinate button pressed";
    EXPECT_EQ(Pixel(33, 191), 244);
    EXPECT_EQ(Pixel(307, 92), 10) << "CUT button pressed";
    editor.getMode = false;
    DrawMainScreen();
    EXPECT_EQ(AllHave(LabelPixels("PUT", 297, 29), 244), "");
}
