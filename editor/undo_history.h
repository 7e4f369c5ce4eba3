// The undo history: every change of the animation (its frames, palette and frame size) as a step
// that Ctrl+Z takes back and Ctrl+Y does again, for the whole session within a memory budget.
// It keeps a copy of the animation as the last step left it and, when the input that made a change
// has ended, compares the animation with that copy. The commands themselves know nothing of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/history_step.h"

// The most memory the steps may take; past it the oldest go first, but the newest always stays.
extern size_t historyBudget;
constexpr size_t defaultHistoryBudget = 64u << 20;

// Forgets every step: the animation as it is now is where the history begins.
void ResetHistory();
// The same for an animation whose frames are all blank, as at start-up: nothing of the frame
// store is read, so that pages no frame was ever drawn into stay untouched.
void ResetHistoryOfBlankFrames();
// Keeps what changed since the last step as a new step and drops the steps taken back; nothing
// when nothing changed. When memory runs out the history starts afresh from here.
void RecordStep();
// What taking a step back or doing it again showed.
enum class StepShown {
    nothing,    // there was no step to take
    frame,      // the frame it changed, or the palette
    wholeScreen // a new frame size: the whole screen is drawn again, with the main menu
};
// Takes the newest step back, or does the next step again, and shows its frame.
StepShown UndoStep();
StepShown RedoStep();

// What the history tells a keeper of its steps elsewhere (the recovery journal) as each change
// of them happens. The history itself knows nothing of files.
struct HistoryWatcher {
    void (*stepKept)(const StepBytes& step); // a new step, once the steps taken back are dropped
    void (*stepUndone)();
    void (*stepRedone)();
    void (*oldestDropped)(size_t count); // the oldest steps, to stay within the budget
    // Every step is gone and the history begins again at the animation as it is now.
    void (*restarted)();
};
// Null: nobody watches.
void WatchHistory(const HistoryWatcher* watcher);

// The animation as the history holds it: what the newest step not taken back left. Null frames
// when the history could not get its memory.
const AnimationPicture& HistoryPicture();
// Kept step i, the oldest first.
const StepBytes& HistoryStep(int i);
// Takes in steps kept elsewhere (a journal of an earlier session), the oldest first: the newest
// `undone` of them are taken back. The animation must be what the others left; ResetHistory
// first makes it the history's own. The watcher hears nothing of them.
void AdoptHistory(std::vector<StepBytes>&& steps, size_t undone);

// For tests and measurements.
int HistoryStepCount();   // steps kept, those taken back included
int HistoryUndoneCount(); // of those, the ones taken back
size_t HistoryBytes();    // what the kept steps cost, as the budget counts it
// Makes the picture's size and frames the editor's and draws the whole screen anew, showing
// frame `frame`; the palette, the speed and the open menu are as the caller has set them.
void ShowWholeAnimation(const AnimationPicture& picture, uint16_t frame);
// Frame n as the history sees it: the working copy for the current frame, else the stored one.
void CopyAnimationFrame(int n, uint8_t* pixels);
