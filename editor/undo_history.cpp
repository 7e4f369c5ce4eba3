#include "editor/undo_history.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "editor/editor_state.h"
#include "editor/file_palette.h"
#include "editor/frame_store.h"
#include "editor/main_screen.h"
#include "editor/views.h"
#include "platform/memory.h"

size_t historyBudget = defaultHistoryBudget;

namespace {

// What keeping one step costs besides its bytes: its place in the list and the allocation's own.
constexpr size_t stepOverhead = 64;
constexpr size_t storeBytes = static_cast<size_t>(maxBlocks) * blockSize;
// A step that may take more than this is built in memory of its own and kept there; smaller ones
// are built in room kept from step to step and copied out at their size.
constexpr size_t largeStep = 64 * 1024;

struct History {
    // The animation as the newest step that is not taken back left it. Taken from the system once
    // and blank, so that it costs memory only where frames are drawn.
    AnimationPicture last;
    // Where a small step is built before it is kept at its own size: its memory stays, so building
    // the next one takes no new memory from the system.
    StepBuilder scratch;
    // The frames the step being recorded changes: found once, then coded.
    std::array<uint16_t, frameNumberLimit> changedFrames;
    std::deque<StepBytes> steps;
    size_t undone = 0; // the newest `undone` steps are taken back
    size_t bytes = 0;
};

History history;
const HistoryWatcher* watcher = nullptr;

void Tell(auto event, const auto&... args) {
    if (watcher != nullptr && watcher->*event != nullptr) {
        (watcher->*event)(args...);
    }
}

size_t StepCost(const StepBytes& step) {
    return step.capacity() + stepOverhead;
}

void DropSteps() {
    history.steps.clear();
    history.undone = 0;
    history.bytes = 0;
}

void DropUndoneSteps() {
    for (; history.undone > 0; --history.undone) {
        history.bytes -= StepCost(history.steps.back());
        history.steps.pop_back();
    }
}

void KeepWithinBudget() {
    size_t dropped = 0;
    while (history.bytes > historyBudget && history.steps.size() > 1) {
        history.bytes -= StepCost(history.steps.front());
        history.steps.pop_front();
        ++dropped;
    }
    if (dropped > 0) {
        Tell(&HistoryWatcher::oldestDropped, dropped);
    }
}

// The steps are gone for a reason of the history's own; the animation is as it is.
void Restart() {
    DropSteps();
    Tell(&HistoryWatcher::restarted);
}

// The frame as the user sees it: the working copy for the current frame, else the stored one.
const uint8_t* FrameNow(int n, const uint8_t* working) {
    return n == editor.currentFrame ? working : StoredFrameSlot(static_cast<uint16_t>(n));
}

// Brings the editor to the animation in history.last after a step was applied, and shows the
// frame the step changed.
StepShown ShowAppliedStep(const StepEffect& effect) {
    const AnimationPicture& last = history.last;
    const size_t size = static_cast<size_t>(last.shape.FrameSize());
    if (effect.palette) {
        ApplyFilePalette(last.palette);
    }
    if (effect.shape) {
        ShowWholeAnimation(last, std::min(editor.currentFrame, last.shape.frameCount));
        return StepShown::wholeScreen;
    }
    const bool current =
        std::binary_search(effect.frames.begin(), effect.frames.end(), editor.currentFrame);
    for (const uint16_t n : effect.frames) {
        if (n != editor.currentFrame) {
            std::memcpy(StoredFrameSlot(n), last.Frame(n), size);
        }
    }
    if (current) {
        CopyToPreview(last.Frame(editor.currentFrame));
        RedrawGrid();
    } else if (!effect.frames.empty()) {
        StoreCurrentFrame();
        ShowFrame(effect.frames.front());
        RedrawGrid();
    }
    // Whatever is shown now is what UNDO LAST goes back to, as after any change of frame.
    TakeUndoCopy();
    return StepShown::frame;
}

StepShown ApplyNewest(StepDirection direction) {
    if (history.last.frames == nullptr) {
        return StepShown::nothing;
    }
    RecordStep();
    const bool back = direction == StepDirection::back;
    if (back ? history.undone == history.steps.size() : history.undone == 0) {
        return StepShown::nothing;
    }
    const StepBytes& step = history.steps[history.steps.size() - history.undone - (back ? 1 : 0)];
    StepEffect effect;
    if (!ApplyStep(history.last, step.data(), step.size(), direction, &effect)) {
        // A step that does not fit would restore a wrong picture: none of them is trusted now.
        Restart();
        return StepShown::nothing;
    }
    if (back) {
        ++history.undone;
        Tell(&HistoryWatcher::stepUndone);
    } else {
        --history.undone;
        Tell(&HistoryWatcher::stepRedone);
    }
    return ShowAppliedStep(effect);
}

} // namespace

void ShowWholeAnimation(const AnimationPicture& picture, uint16_t frame) {
    const AnimationShape& shape = picture.shape;
    editor.spriteWidth = shape.width;
    editor.spriteHeight = shape.height;
    editor.frameSize = static_cast<uint16_t>(shape.FrameSize());
    editor.maxFrames = shape.frameCount;
    // Written over in place, the pages that held frames before stay with the store.
    for (uint16_t n = 1; n <= shape.frameCount; ++n) {
        WriteWhereDifferent(StoredFrameSlot(n), picture.Frame(n), editor.frameSize);
    }
    ClearStoreAfter(shape.frameCount);
    DrawMainScreen();
    ShowFrame(frame);
    RedrawGrid();
}

void CopyAnimationFrame(int n, uint8_t* pixels) {
    if (n == editor.currentFrame) {
        CopyPreviewTo(pixels);
    } else {
        std::memcpy(pixels, StoredFrameSlot(static_cast<uint16_t>(n)), editor.frameSize);
    }
}

namespace {

AnimationShape CurrentAnimationShape() {
    return {editor.spriteWidth, editor.spriteHeight, editor.maxFrames};
}

// Takes the copy's memory from the system the first time; false when there is none to have.
bool HaveCopy() {
    AnimationPicture& last = history.last;
    if (last.frames == nullptr) {
        last.frames = AllocateBlankMemory(storeBytes);
        last.capacity = last.frames == nullptr ? 0 : storeBytes;
    }
    return last.frames != nullptr;
}

// Where the history begins: the animation as it is now, or blank frames, as at start-up, which
// are taken as they are without reading the store.
void StartHistory(bool framesBlank) {
    DropSteps();
    if (!HaveCopy()) {
        return;
    }
    AnimationPicture& last = history.last;
    last.shape = CurrentAnimationShape();
    last.palette = FilePaletteBytes();
    if (framesBlank) {
        BlankMemory(last.frames, last.capacity);
    } else {
        std::array<uint8_t, bufferSize> working;
        CopyPreviewTo(working.data());
        for (int n = 1; n <= last.shape.frameCount; ++n) {
            WriteWhereDifferent(last.Frame(n), FrameNow(n, working.data()), editor.frameSize);
        }
    }
    Tell(&HistoryWatcher::restarted);
}

} // namespace

void ResetHistory() {
    StartHistory(false);
}

void ResetHistoryOfBlankFrames() {
    StartHistory(true);
}

void RecordStep() {
    AnimationPicture& last = history.last;
    if (last.frames == nullptr) {
        return;
    }
    const AnimationShape now = CurrentAnimationShape();
    const PaletteBytes palette = FilePaletteBytes();
    std::array<uint8_t, bufferSize> working;
    CopyPreviewTo(working.data());
    const size_t size = static_cast<size_t>(now.FrameSize());
    const bool sameShape = now == last.shape;

    // How large the step may be decides where it is built.
    size_t bound;
    int changed = 0;
    if (sameShape) {
        for (int n = 1; n <= now.frameCount; ++n) {
            if (std::memcmp(last.Frame(n), FrameNow(n, working.data()), size) != 0) {
                history.changedFrames[static_cast<size_t>(changed++)] = static_cast<uint16_t>(n);
            }
        }
        if (changed == 0 && palette == last.palette) {
            return;
        }
        bound = StepSizeBound(changed, now.FrameSize());
    } else {
        bound = StepSizeBound(last.shape.frameCount, last.shape.FrameSize()) +
                StepSizeBound(now.frameCount, now.FrameSize());
    }
    const bool large = bound > largeStep;
    StepBuilder fresh;
    StepBuilder& step = large ? fresh : history.scratch;
    step.failed = false;
    step.bytes.Clear();
    ReserveStep(step, bound);
    BeginStep(step, last.shape, now);
    AddPaletteChange(step, last.palette.data(), palette.data());
    if (sameShape) {
        // Frame by frame, each coded and kept while it is at hand.
        for (int i = 0; i < changed; ++i) {
            const int n = history.changedFrames[static_cast<size_t>(i)];
            const uint8_t* frame = FrameNow(n, working.data());
            AddFrameChange(step, n, last.Frame(n), frame, now.width, now.height);
            std::memcpy(last.Frame(n), frame, size);
        }
    } else {
        for (int n = 1; n <= last.shape.frameCount; ++n) {
            AddWholeFrame(step, StepSide::before, n, last.Frame(n), last.shape.width,
                          last.shape.height);
        }
        last.shape = now;
        for (int n = 1; n <= now.frameCount; ++n) {
            const uint8_t* frame = FrameNow(n, working.data());
            AddWholeFrame(step, StepSide::after, n, frame, now.width, now.height);
            WriteWhereDifferent(last.Frame(n), frame, size);
        }
    }
    last.palette = palette;
    if (step.failed) {
        // The animation is as it is; the steps before this one no longer lead to it.
        Restart();
        return;
    }
    DropUndoneSteps();
    try {
        // Kept at its own size: a large step in the memory it was built in, given back down to
        // its size, so that no page is taken twice; a small one copied out of the kept room.
        StepBytes bytes;
        if (large) {
            bytes = std::move(step.bytes);
            bytes.ShrinkToFit();
        } else {
            bytes.Append(step.bytes.data(), step.bytes.size());
        }
        history.steps.push_back(std::move(bytes));
    } catch (const std::bad_alloc&) {
        Restart();
        return;
    }
    history.bytes += StepCost(history.steps.back());
    Tell(&HistoryWatcher::stepKept, history.steps.back());
    KeepWithinBudget();
}

void WatchHistory(const HistoryWatcher* newWatcher) {
    watcher = newWatcher;
}

const AnimationPicture& HistoryPicture() {
    return history.last;
}

const StepBytes& HistoryStep(int i) {
    return history.steps[static_cast<size_t>(i)];
}

void AdoptHistory(std::vector<StepBytes>&& steps, size_t undone) {
    DropSteps();
    if (history.last.frames == nullptr) {
        return;
    }
    try {
        for (StepBytes& step : steps) {
            history.steps.push_back(std::move(step));
            history.bytes += StepCost(history.steps.back());
        }
    } catch (const std::bad_alloc&) {
        DropSteps();
        return;
    }
    history.undone = std::min(undone, history.steps.size());
}

StepShown UndoStep() {
    return ApplyNewest(StepDirection::back);
}

StepShown RedoStep() {
    return ApplyNewest(StepDirection::forth);
}

int HistoryStepCount() {
    return static_cast<int>(history.steps.size());
}

int HistoryUndoneCount() {
    return static_cast<int>(history.undone);
}

size_t HistoryBytes() {
    return history.bytes;
}
