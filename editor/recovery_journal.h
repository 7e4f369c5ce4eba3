// The recovery journal of the running editor: every step of the undo history as it is made
// (taken back and done again too), the speed and the current frame, written to a file of this
// editor's own so that a crash, a kill or a power cut loses at most the last second of work.
// It belongs to the floor: the history tells it of each step through its watcher, the main loop of
// the speed and the frame; of the commands, only SAVE reports itself (NoteJournalSaved).
//
// The editor's thread only hands records to one writer thread, which writes them and waits for
// the disk, so the editor never waits on it. The journal file is created at the first change;
// when it has grown to several times its whole picture, the writer lays it out anew from the
// picture as it is and the steps the history holds, under a temporary name put in place by
// rename, so that a complete journal is on the disk at every moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/journal_files.h"

// What a journal that is carried on already holds.
struct ContinuedJournal {
    JournalFile file;             // locked
    uint64_t end = 0;             // where its last whole record ends
    size_t pictureRecordSize = 0; // its newest whole picture, framed
    bool historyKept = true;      // false: the history could not take in its steps
};

// From now on, journals the animation into the folder: a new journal at the first change, or
// the one given, carried on. Registers with the undo history and the platform's exit.
void StartJournal(const std::string& folder);
void ContinueJournal(const std::string& folder, ContinuedJournal&& journal);
// The main loop between inputs, with no button held: notes the speed and the current frame when
// they changed, and says once in the message line when the journal cannot be written.
void KeepJournalUpToDate();
// A SAVE of frames first..last succeeded: when that was every frame up to the last one drawn, the
// journal is marked as saved.
void NoteJournalSaved(uint16_t first, uint16_t last);
// Writes what is still to be written, with the mark of a clean end after QUIT, and waits until
// it is on the disk. Nothing is journaled after it.
void EndJournal(bool quit);

// The message shown once when the journal cannot be written.
constexpr const char* journalFailedMessage = "NO JOURNAL";

// For tests and measurements.
// The journal's file: empty until the first change.
std::string JournalPath();
// Waits until everything handed to the writer is written.
void WaitForJournalWriter();
// Whether writing failed.
bool JournalFailed();
// Test seam: a journal smaller than this is never laid out anew (a small one costs nothing worth
// saving).
extern uint64_t smallestJournalCompaction;
