#include "editor/work_recovery.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "editor/editor_state.h"
#include "editor/file_palette.h"
#include "editor/frame_store.h"
#include "editor/prompts.h"
#include "editor/recovery_journal.h"
#include "editor/undo_history.h"
#include "files/journal_format.h"
#include "platform/journal_files.h"
#include "platform/mouse.h"

namespace {

// Journals left behind half written older than this belong to no program that still writes them.
constexpr int64_t unfinishedKeepMs = 60 * 60 * 1000;

// A replay with room for the whole frame store, taken for as long as it is needed.
struct Replayed {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> store;
    JournalReplay replay;
};

bool ReplayWhole(const JournalFile& file, Replayed& r) {
    try {
        r.store.resize(journalPictureLimit);
    } catch (const std::bad_alloc&) {
        return false;
    }
    r.replay.picture.frames = r.store.data();
    r.replay.picture.capacity = r.store.size();
    return ReadWholeJournal(file, r.bytes) &&
           ReplayJournal(r.bytes.data(), r.bytes.size(), r.replay);
}

// What the journal's last records say, and where its last whole record ends; read from its end
// as far back as reach asks, or from its start when its end was cut short.
bool TailOf(const JournalFile& file, TailReach reach, JournalTail& tail, uint64_t& end) {
    const JournalReadAt read = [&file](uint64_t at, size_t size, uint8_t* out) {
        return ReadJournalAt(file, at, size, out);
    };
    end = JournalSize(file);
    if (ReadJournalTail(end, read, tail, reach)) {
        return true;
    }
    Replayed r;
    if (!ReplayWhole(file, r)) {
        return false;
    }
    tail = {r.replay.saved, r.replay.quit, r.replay.declined, r.replay.lastTime};
    end = r.replay.goodEnd;
    return true;
}

// This editor's frame store holds animations of the shape.
bool StoreHolds(const AnimationShape& shape) {
    return JournalShapeUsable(shape) && shape.frameCount <= StoreCapacityFor(shape.FrameSize());
}

bool StoreHoldsEvery(const Replayed& r) {
    for (const ByteSpan& span : r.replay.held) {
        AnimationShape before;
        AnimationShape after;
        StepShapes(r.bytes.data() + span.at, span.size, before, after);
        if (!StoreHolds(before) || !StoreHolds(after)) {
            return false;
        }
    }
    return true;
}

// The editor shows the replayed animation, its speed and its current frame.
void ShowReplayed(const JournalReplay& replay) {
    const AnimationPicture& picture = replay.picture;
    ApplyFilePalette(picture.palette);
    editor.speed = std::min<uint16_t>(replay.speed, 999);
    editor.currentMenu = 0;
    ShowWholeAnimation(picture,
                       std::clamp<uint16_t>(replay.currentFrame, 1, picture.shape.frameCount));
}

// The replayed steps as the history keeps them; false when memory ran out.
bool HeldSteps(const Replayed& r, std::vector<StepBytes>& steps) {
    try {
        for (const ByteSpan& span : r.replay.held) {
            StepBytes step;
            step.Append(r.bytes.data() + span.at, span.size);
            steps.push_back(std::move(step));
        }
    } catch (const std::bad_alloc&) {
        steps.clear();
        return false;
    }
    return true;
}

} // namespace

std::vector<JournalFileInfo> TidyJournalFolder(const std::string& folder, int64_t now) {
    std::vector<JournalFileInfo> kept;
    for (JournalFileInfo& journal : ListJournalFiles(folder)) {
        if (now - journal.modified <= journalKeepMs || !RemoveUnlockedJournal(journal.path)) {
            kept.push_back(std::move(journal));
        }
    }
    uint64_t total = 0;
    for (const JournalFileInfo& journal : kept) {
        total += journal.size;
    }
    // Oldest first, while the list given back stays in name order.
    std::vector<size_t> byAge(kept.size());
    std::iota(byAge.begin(), byAge.end(), size_t{0});
    std::stable_sort(byAge.begin(), byAge.end(),
                     [&kept](size_t a, size_t b) { return kept[a].modified < kept[b].modified; });
    std::vector<bool> removed(kept.size(), false);
    for (const size_t k : byAge) {
        if (total <= journalFolderLimit) {
            break;
        }
        if (RemoveUnlockedJournal(kept[k].path)) {
            total -= kept[k].size;
            removed[k] = true;
        }
    }
    for (const JournalFileInfo& unfinished : ListUnfinishedJournals(folder)) {
        if (now - unfinished.modified > unfinishedKeepMs) {
            RemoveUnlockedJournal(unfinished.path);
        }
    }
    std::vector<JournalFileInfo> left;
    for (size_t k = 0; k < kept.size(); ++k) {
        if (!removed[k]) {
            left.push_back(std::move(kept[k]));
        }
    }
    return left;
}

std::string JournalToOffer(const std::vector<JournalFileInfo>& journals) {
    std::string offer;
    int64_t newest = std::numeric_limits<int64_t>::min();
    for (const JournalFileInfo& journal : journals) {
        JournalFile file;
        JournalTail tail;
        uint64_t end = 0;
        // A QUIT or a refusal already says no: the record before it, a whole picture maybe, is
        // not read.
        if (!OpenJournalForReading(journal.path, file) || JournalHeld(file) ||
            !TailOf(file, TailReach::toEndMark, tail, end) || tail.quit || tail.declined ||
            tail.saved) {
            continue;
        }
        // In name order, so of two equally new the later name wins, every time.
        if (tail.lastTime >= newest) {
            newest = tail.lastTime;
            offer = journal.path;
        }
    }
    return offer;
}

bool RecoverJournal(const std::string& folder, const std::string& path) {
    // The lock first: from here on no other editor reads, offers or removes it.
    JournalFile file;
    Replayed r;
    if (!LockJournal(path, file) || !ReplayWhole(file, r) || !StoreHolds(r.replay.picture.shape)) {
        return false;
    }
    ShowReplayed(r.replay);
    // The history as the journal holds it, on the animation it left.
    ResetHistory();
    std::vector<StepBytes> steps;
    bool historyKept = StoreHoldsEvery(r) && HeldSteps(r, steps);
    AdoptHistory(std::move(steps), r.replay.undone);
    historyKept = historyKept && HistoryStepCount() == static_cast<int>(r.replay.held.size());

    // What follows the last whole record is taken off before the next record is written there.
    ContinuedJournal journal;
    journal.file = std::move(file);
    journal.end = r.replay.goodEnd;
    journal.pictureRecordSize = r.replay.pictureRecordSize;
    journal.historyKept = historyKept;
    ContinueJournal(folder, std::move(journal));
    return true;
}

void DeclineJournal(const std::string& path) {
    JournalFile file;
    JournalTail tail;
    uint64_t end = 0;
    if (!LockJournal(path, file) || !TailOf(file, TailReach::state, tail, end)) {
        return;
    }
    // The mark goes right after the last whole record: what a power cut left after it goes first.
    if (end < JournalSize(file)) {
        TruncateJournal(file, end);
    }
    std::vector<uint8_t> record;
    AppendRecord(record, RecordType::declined, WallClockMs(), nullptr, 0);
    if (!WriteJournalAt(file, end, record.data(), record.size())) {
        // On a full disk part of the mark may have gone in: the journal stays as it was.
        TruncateJournal(file, end);
    }
    SyncJournal(file);
}

void StartRecovery() {
    const std::string folder = JournalFolder();
    if (folder.empty()) {
        return;
    }
    const std::string offer = JournalToOffer(TidyJournalFolder(folder, WallClockMs()));
    if (!offer.empty()) {
        const bool yes = ConfirmPrompt(recoverQuestion);
        // The answering press must not draw or choose under the message line.
        WaitForButtonRelease();
        if (yes && RecoverJournal(folder, offer)) {
            return;
        }
        if (!yes) {
            DeclineJournal(offer);
        }
    }
    StartJournal(folder);
}
