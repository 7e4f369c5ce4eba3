// Redrawing the magnified grid of a 60x60 frame with the onion skin off, showing the previous
// frame, and showing both neighbours: the ghost's marks should cost well under half a millisecond
// more than the plain grid.
#include <cstdio>
#include <vector>

#include "bench/bench_support.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/screen.h"

namespace {

// Pixels of the grid's cells that differ from their cell's top left pixel: the marks shown.
int MarksShown() {
    int marks = 0;
    for (int y = 0; y < 3 * editor.spriteHeight; ++y) {
        for (int x = 0; x < 3 * editor.spriteWidth; ++x) {
            const int left = gridX + x / 3 * 3;
            const int top = gridY + y / 3 * 3;
            marks +=
                screen[(gridY + y) * screenWidth + gridX + x] != screen[top * screenWidth + left];
        }
    }
    return marks;
}

} // namespace

int main() {
    // Frame 2 of a moving figure: its neighbours have drawn pixels where it has empty ones.
    AllocateFrameStore();
    UseGeometry(maxSpriteSide);
    DrawMovingFigure();
    editor.currentFrame = 2;
    FetchCurrentFrame();

    // The three views take turns, so a machine busier at one moment than at another weighs on
    // all of them alike.
    const int runs = 5001;
    const OnionSkin views[] = {OnionSkin::off, OnionSkin::previous, OnionSkin::previousAndNext};
    const char* const names[] = {"off", "previous frame", "previous and next frame"};
    std::vector<double> times[3];
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 3; ++i) {
            editor.onionSkin = views[i];
            times[i].push_back(Timed(RedrawGrid));
        }
    }
    // Every run draws the same grid, so the marks of each view are counted once, afterwards.
    int marks[3] = {};
    for (int i = 0; i < 3; ++i) {
        editor.onionSkin = views[i];
        RedrawGrid();
        marks[i] = MarksShown();
    }
    if (marks[0] != 0 || marks[1] == 0 || marks[2] <= marks[1]) {
        std::fprintf(stderr, "the grid does not show the ghost as it should: %d, %d, %d marks\n",
                     marks[0], marks[1], marks[2]);
        return 1;
    }
    std::printf("RedrawGrid of a 60x60 frame, median of %d:", runs);
    for (int i = 0; i < 3; ++i) {
        std::printf(" %s %.1f us (%d marks);", names[i], Median(times[i]), marks[i]);
    }
    std::printf("\n  the ghost of both neighbours costs %.1f us more (goal: under 500 us)\n",
                Median(times[2]) - Median(times[0]));
    return 0;
}
