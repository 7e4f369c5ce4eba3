// The undo history on its largest cases: what recording a step adds to the press that made it,
// and what taking it back and doing it again cost, the redraw of grid and preview included.
#include <cstdio>
#include <functional>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "bench/bench_support.h"
#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/undo_history.h"
#include "platform/screen.h"
#include "platform/scripted_backend.h"
#include "system/resize.h"

namespace {

struct Times {
    std::vector<double> record, undo, redo;
    std::vector<double> recordProcessor; // the processor time of the same, free of other work
    // The page faults the system took while recording the first run's step.
    long firstRecordFaults = 0;
};

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// Records a step into an empty history: its time, its size, and for the first run the page faults
// it took.
size_t Record(Times& t) {
    const bool first = t.record.empty();
    const long faults = MinorFaults();
    const double processor = ThreadMicroseconds();
    t.record.push_back(Timed(RecordStep));
    t.recordProcessor.push_back(ThreadMicroseconds() - processor);
    if (first) {
        t.firstRecordFaults = MinorFaults() - faults;
    }
    return HistoryBytes();
}

constexpr int runs = 21;

// Records the change that make() brings to freshly drawn frames, takes it back and does it again.
void Measure(const char* what, int side, const std::function<void()>& make) {
    Times t;
    size_t stepBytes = 0;
    for (int i = 0; i < runs; ++i) {
        ShowMovingFigure(side);
        make();
        stepBytes = Record(t);
        t.undo.push_back(Timed([] { UndoStep(); }));
        t.redo.push_back(Timed([] { RedoStep(); }));
    }
    // The first run takes its step's memory fresh from the system, as every large step of an
    // editor does whose history only grows; later ones get back what the run before gave up.
    std::printf("%-36s record %6.1f us (processor %6.1f us; the first %6.1f us, %3ld page "
                "faults), take back %6.1f us, do again %6.1f us; the step keeps %6zu bytes\n",
                what, Median(t.record), Median(t.recordProcessor), t.record.front(),
                t.firstRecordFaults, Median(t.undo), Median(t.redo), stepBytes);
}

} // namespace

int main() {
    StartScript(Script());
    AllocateFrameStore();
    SetDefaultPalette();
    SetVideoMode(graphicsMode);
    std::printf("Goals: recording under 500 us, taking back and doing again under 5000 us.\n");
    Measure("FILL of a 60x60 frame (153 frames)", 60,
            [] { FillBox(previewX, previewY, previewX + 59, previewY + 59, 7); });
    Measure("CLEAR ALL of 999 frames of 24x24", 24, [] {
        ClearFrameStore();
        FillBox(previewX, previewY, previewX + 23, previewY + 23, 0);
    });
    Measure("SIZE with conversion of 999 frames", 24, [] {
        ConvertFrames(CellRect{2, 21, 2, 21});
        FinishResize();
    });
    Measure("a pen stroke of 8 cells (153 frames)", 60, [] {
        for (int k = 0; k < 8; ++k) {
            PutPixel(previewX + 10 + k, previewY + 20 + k / 2, 3);
        }
    });
    return 0;
}
