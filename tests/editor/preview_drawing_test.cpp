/*
 * Checks, pixel by pixel, what the preview drawing leaves on the screen. Each test sets the sprite
 * size in the shared editor state, clears the screen to a known colour, draws, and reads the
 * pixels back. The preview's top left corner is at (240, 40), so the sprite size decides how far
 * drawing may reach.
 */
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/preview_drawing.h"
#include "editor/views.h"
#include "platform/screen.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

namespace {

// The three fields have to agree, as frameSize is the product of the other two: 10 by 8 gives 80.
void UseSprite(int width, int height) {
    editor.spriteWidth = static_cast<uint8_t>(width);
    editor.spriteHeight = static_cast<uint8_t>(height);
    editor.frameSize = static_cast<uint16_t>(width * height);
}

} // namespace

TEST(PreviewDrawing, PreviewPixelsStayInsideTheSprite) {
    UseSprite(10, 8);
    ClearScreen(0);
    struct Case {
        int x, y;
        bool drawn;
    };
    // A 10 by 8 sprite covers x 240 to 249 and y 40 to 47, so the cases step one pixel over each
    // edge.
    const Case cases[] = {{240, 40, true},  {249, 47, true},  {250, 40, false}, {239, 40, false},
                          {245, 48, false}, {245, 39, false}, {100, 100, false}};
    for (const Case& c : cases) {
        PutPreviewPixel(c.x, c.y, 9);
        EXPECT_EQ(Pixel(c.x, c.y) == 9, c.drawn) << c.x << ", " << c.y;
    }
}

TEST(PreviewDrawing, ACircleIsClippedToTheSprite) {
    UseSprite(10, 10);
    ClearScreen(0);
    // Radius 5 would reach x 237 and y 37, beyond the left and top edges, while the right end and
    // the lowest point stay inside.
    DrawPreviewCircle(242, 42, 5, 7);
    int inside = 0;
    for (int y = 30; y < 60; ++y) {
        for (int x = 230; x < 260; ++x) {
            if (Pixel(x, y) == 7) {
                EXPECT_TRUE(x >= 240 && x <= 249 && y >= 40 && y <= 49) << x << ", " << y;
                ++inside;
            }
        }
    }
    EXPECT_EQ(Pixel(247, 42), 7) << "the circle's right end, 5 right of the centre";
    EXPECT_EQ(Pixel(242, 47), 7) << "its lowest point";
    EXPECT_GT(inside, 0);
}

TEST(DragOffsets, ShowTheDistancesWithinTheFrame) {
    struct Case {
        int mouseX, mouseY, ax, ay;
        const char* first;
        const char* second;
    };
    // Cells: (mouse - 5) div 3. The sprite is 20x20.
    const Case cases[] = {
        {5 + 3 * 13, 5 + 3 * 14, 10, 10, "3", "4"},
        {5 + 3 * 4, 5 + 3 * 10, 10, 10, "6", "0"},
        {5 + 3 * 30, 5 + 3 * 2, 10, 10, "9", "8"}, // beyond the right edge: to column 19
        {2, 5 + 3 * 12, 10, 10, "10", "2"},        // left of the grid: to column 0
    };
    for (const Case& c : cases) {
        UseSprite(20, 20);
        // Colour 243 everywhere means that a 0 at (9, 188) can only come from the erasing.
        ClearScreen(243);
        editor.mouseX = static_cast<int16_t>(c.mouseX);
        editor.mouseY = static_cast<int16_t>(c.mouseY);
        // The sign is dropped: column 13 against 10 gives 3, and column 4 against 10 gives 6.
        ShowDragOffsets(c.ax, c.ay);
        EXPECT_EQ(AllHave(LabelPixels(c.first, 10, 189), 10), "") << c.mouseX << ", " << c.mouseY;
        EXPECT_EQ(AllHave(LabelPixels(c.second, 20, 189), 10), "") << c.mouseX << ", " << c.mouseY;
        EXPECT_EQ(Pixel(9, 188), 0) << "the x field is erased";
    }
}
