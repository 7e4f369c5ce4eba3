// Work that an earlier editor left unsaved when it did not end by QUIT (a crash, a kill, a power
// cut, a signal), found in the journal folder at start-up and offered back, with its undo
// history, through "RECOVER WORK". It belongs to the floor: what it restores is the animation, the
// speed and the current frame, as the journal left them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/journal_files.h"

// Journals older than this are removed at start-up, and the oldest beyond the folder's limit;
// never one that a running editor holds.
constexpr int64_t journalKeepMs = int64_t{30} * 24 * 60 * 60 * 1000;
constexpr uint64_t journalFolderLimit = uint64_t{500} * 1000 * 1000;

constexpr const char* recoverQuestion = "RECOVER WORK";

// At start-up, once the intro has played and a file given on the command line is open: tidies
// the journal folder, offers the newest journal that no editor holds, that did not end by QUIT,
// was not turned down before and holds unsaved steps, and starts this editor's journal (on OK,
// the recovered one, carried on). Nothing when there is no folder for journals.
void StartRecovery();

// Its steps, for tests.
// Removes the journals that are too old, then the oldest while the folder holds too much; gives
// back the journals left, in name order.
std::vector<JournalFileInfo> TidyJournalFolder(const std::string& folder, int64_t now);
// The journal of those to offer: empty when there is none.
std::string JournalToOffer(const std::vector<JournalFileInfo>& journals);
// Brings back the journal's animation, history, speed and current frame, and carries on
// journaling into it. False, with the editor as it was, when it cannot be had.
bool RecoverJournal(const std::string& folder, const std::string& path);
// Marks the journal as turned down, so that it is never offered again.
void DeclineJournal(const std::string& path);
