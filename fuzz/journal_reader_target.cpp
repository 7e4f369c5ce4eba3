#include "fuzz/journal_reader_target.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/recovery_journal.h"
#include "editor/undo_history.h"
#include "editor/work_recovery.h"
#include "files/journal_format.h"
#include "fuzz/target_support.h"
#include "platform/journal_files.h"

namespace {

constexpr const char* reader = "journal reader";

void CheckEditor() {
    RequireUsableEditor(reader);
    Require(editor.speed <= 999, reader, "speed");
}

// The replay as pwtool makes it, and every held step taken back and done again on it.
void Replay(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> store(journalPictureLimit);
    JournalReplay replay;
    replay.picture.frames = store.data();
    replay.picture.capacity = store.size();
    if (!ReplayJournal(data, size, replay)) {
        return;
    }
    Require(replay.goodEnd <= size, reader, "replayed past the end");
    Require(JournalShapeUsable(replay.picture.shape), reader, "a picture the editor cannot hold");
    Require(replay.undone <= replay.held.size(), reader, "more taken back than held");
    for (const ByteSpan& span : replay.held) {
        Require(span.at <= size && span.size <= size - span.at, reader, "a step outside the input");
    }
    const size_t done = replay.held.size() - replay.undone;
    size_t back = 0;
    while (back < done) {
        const ByteSpan& step = replay.held[done - 1 - back];
        if (!ApplyStep(replay.picture, data + step.at, step.size, StepDirection::back, nullptr)) {
            break;
        }
        Require(JournalShapeUsable(replay.picture.shape), reader,
                "a step back to an unusable shape");
        ++back;
    }
    for (size_t i = done - back; i < replay.held.size(); ++i) {
        const ByteSpan& step = replay.held[i];
        if (!ApplyStep(replay.picture, data + step.at, step.size, StepDirection::forth, nullptr)) {
            break;
        }
        Require(JournalShapeUsable(replay.picture.shape), reader, "a step to an unusable shape");
    }
}

// The end read backwards as far as the state needs, and only back to a QUIT or a refusal: where
// the first is read, the second is too and says the same of whether the journal is ever offered.
void ReadTail(const uint8_t* data, size_t size) {
    const JournalReadAt read = [&](uint64_t at, size_t count, uint8_t* out) {
        Require(at <= size && count <= size - at, reader, "a read outside the journal");
        std::memcpy(out, data + at, count);
        return true;
    };
    JournalTail whole;
    JournalTail toMark;
    const bool wholeRead = ReadJournalTail(size, read, whole);
    const bool toMarkRead = ReadJournalTail(size, read, toMark, TailReach::toEndMark);
    if (!wholeRead) {
        return;
    }
    Require(toMarkRead, reader, "the end read to a mark failed where the whole end did not");
    const bool ended = toMark.quit || toMark.declined;
    Require(ended == (whole.quit || whole.declined), reader, "the ends read say otherwise");
    Require(ended || (toMark.saved == whole.saved && toMark.lastTime == whole.lastTime), reader,
            "the ends read differ without a mark");
}

// RECOVER WORK answered OK on the journal, then Ctrl+Z as far as it goes and Ctrl+Y back.
void Recover(const uint8_t* data, size_t size) {
    static const bool storeReady = AllocateFrameStore();
    // Never the user's own journals: the caller names a folder of its own.
    Require(std::getenv("XDG_STATE_HOME") != nullptr, reader, "XDG_STATE_HOME is not set");
    Require(storeReady && MakeJournalFolder(JournalFolder()), reader,
            "no frame store or journal folder");
    const std::string path = JournalFolder() + "/fuzz.pwj";
    WriteInputFile(path, data, size, reader);

    editor.spriteWidth = 60;
    editor.spriteHeight = 60;
    editor.frameSize = 3600;
    editor.maxFrames = StoreCapacity();
    editor.currentFrame = 1;
    if (RecoverJournal(JournalFolder(), path)) {
        CheckEditor();
        // Without the journal from here: what is tried is what the history makes of the steps.
        EndJournal(false);
        for (int i = 0; i < 4 && UndoStep() != StepShown::nothing; ++i) {
            CheckEditor();
        }
        for (int i = 0; i < 4 && RedoStep() != StepShown::nothing; ++i) {
            CheckEditor();
        }
    }
    EndJournal(false);
    unlink(path.c_str());
}

} // namespace

void RunJournalReaderTarget(const uint8_t* data, size_t size) {
    std::vector<uint8_t> journal;
    if (size > 0 && data[0] == framedMark) {
        // Records whose checksums are right, so that what they hold is read and tried.
        journal = FramedJournal(data + 1, size - 1);
        data = journal.data();
        size = journal.size();
    }
    Replay(data, size);
    ReadTail(data, size);
    Recover(data, size);
}

std::vector<uint8_t> FramedJournal(const uint8_t* records, size_t size) {
    std::vector<uint8_t> journal(journalMagic.begin(), journalMagic.end());
    for (size_t at = 0; at + 3 <= size;) {
        const auto type = static_cast<RecordType>(records[at]);
        const size_t length =
            std::min<size_t>(records[at + 1] | records[at + 2] << 8, size - at - 3);
        AppendRecord(journal, type, static_cast<int64_t>(at), records + at + 3, length);
        at += 3 + length;
    }
    return journal;
}

std::vector<uint8_t> UnframedJournal(const uint8_t* journal, size_t size) {
    std::vector<uint8_t> records = {framedMark};
    size_t at = journalMagic.size();
    while (size >= recordFraming && at <= size - recordFraming) {
        const size_t length = journal[at] | journal[at + 1] << 8 | journal[at + 2] << 16;
        if (length > 0xFFFF || length > size - at - recordFraming) {
            break;
        }
        records.insert(records.end(), {journal[at + 4], static_cast<uint8_t>(length),
                                       static_cast<uint8_t>(length >> 8)});
        records.insert(records.end(), journal + at + recordHeadSize,
                       journal + at + recordHeadSize + length);
        at += recordFraming + length;
    }
    return records;
}
