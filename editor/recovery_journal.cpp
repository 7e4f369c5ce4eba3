#include "editor/recovery_journal.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/pointer_tracking.h"
#include "editor/prompts.h"
#include "editor/undo_history.h"
#include "files/history_step.h"
#include "files/journal_format.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/system.h"

static_assert(journalPictureLimit == static_cast<size_t>(maxBlocks) * blockSize &&
                  journalBlockSize == blockSize,
              "a journal holds what the frame store holds");

uint64_t smallestJournalCompaction = 256 * 1024;

namespace {

// A journal is laid out anew when it has grown past this many times its whole picture, and past
// twice what it was when last laid out, so that a long history is not written again and again.
constexpr uint64_t compactionFactor = 4;

// A record handed to the writer, or the start of a new journal file.
struct Item {
    bool newFile = false;
    RecordType type = RecordType::quit;
    int64_t time = 0;
    std::vector<uint8_t> payload;
};

// What the editor's thread and the writer share, under the mutex.
struct Shared {
    std::mutex mutex;
    std::condition_variable wake; // the writer waits here for items or the end
    std::condition_variable done; // the editor waits here for the writer to catch up
    std::deque<Item> queue;
    bool writing = false; // the writer holds a batch it took from the queue
    bool ending = false;
};

// The writer thread's own.
struct Writer {
    std::string folder;
    JournalFile file;
    uint64_t end = 0; // where the next record goes
    uint64_t compactAt = smallestJournalCompaction;
    bool broken = false; // writing failed: nothing more is written
    bool trim = false;   // bytes after `end` are to be taken off first
};

// The editor thread's own.
struct EditorSide {
    bool watching = false;  // the history tells the journal of its steps
    bool created = false;   // a journal file exists or has been asked for
    bool outOfStep = false; // the history changed in a way the journal could not write down
    uint16_t speed = 0;     // as the journal last has them
    uint16_t frame = 1;
    bool failureShown = false;
    // Never destroyed: a program that ends by exit() without EndJournal (the display lost) must
    // not find a writer still joinable there.
    std::thread& thread = *new std::thread;
};

Shared shared;
Writer writer;
EditorSide side;
std::atomic<bool> failed = false;
// The writer's file, for tests: set by the writer, read once it has caught up.
std::string journalPath;

uint64_t CompactionLimit(uint64_t pictureRecordSize, uint64_t laidOutSize) {
    return std::max(
        {compactionFactor * pictureRecordSize, 2 * laidOutSize, smallestJournalCompaction});
}

// --- The writer thread

void Fail() {
    writer.broken = true;
    failed = true;
}

// Writes records after the end of the journal and waits for the disk. A failed write leaves the
// journal as it was before, whole: a cut record is taken off again.
bool Append(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        return true;
    }
    // A recovered journal may end in a record cut short; what is written must follow the
    // last whole one, where a reader finds it.
    if (writer.trim && TruncateJournal(writer.file, writer.end)) {
        writer.trim = false;
    }
    if (!writer.trim && WriteJournalAt(writer.file, writer.end, bytes.data(), bytes.size()) &&
        SyncJournal(writer.file)) {
        writer.end += bytes.size();
        return true;
    }
    TruncateJournal(writer.file, writer.end);
    SyncJournal(writer.file);
    return false;
}

bool CreateFile() {
    if (!MakeJournalFolder(writer.folder) || !CreateJournal(writer.folder, writer.file) ||
        !WriteJournalAt(writer.file, 0, journalMagic.data(), journalMagic.size())) {
        AbandonJournal(writer.file);
        return false;
    }
    writer.end = journalMagic.size();
    return true;
}

// Lays the journal out anew from what it holds: the picture as it is now, the steps the history
// holds and the marks that still count. The old journal stays whole until the new one replaces it.
void Compact() {
    // Not again until the journal has grown as far once more, whatever happens below.
    writer.compactAt = 2 * writer.end;
    JournalMapping mapping;
    if (!MapJournal(writer.file, mapping)) {
        return;
    }
    std::vector<uint8_t> store;
    JournalReplay replay;
    try {
        store.resize(journalPictureLimit);
    } catch (const std::bad_alloc&) {
        return;
    }
    replay.picture.frames = store.data();
    replay.picture.capacity = store.size();
    if (!ReplayJournal(mapping.bytes, mapping.size, replay) || replay.goodEnd != writer.end) {
        return;
    }
    JournalFile fresh;
    if (!StartJournalAnew(writer.file, fresh)) {
        return;
    }
    const int64_t now = WallClockMs();
    std::vector<uint8_t> bytes(journalMagic.begin(), journalMagic.end());
    std::vector<uint8_t> payload;
    uint64_t at = 0;
    auto flush = [&] {
        const bool written = WriteJournalAt(fresh, at, bytes.data(), bytes.size());
        at += bytes.size();
        bytes.clear();
        return written;
    };
    bool good = PicturePayload(replay.picture, replay.currentFrame, replay.speed, payload);
    if (good) {
        AppendRecord(bytes, RecordType::picture, now, payload.data(), payload.size());
        good = flush();
    }
    const size_t pictureRecordSize = payload.size() + recordFraming;
    payload = {};
    // The steps one at a time, straight from the old journal.
    for (size_t i = 0; good && i < replay.held.size(); ++i) {
        const ByteSpan& step = replay.held[i];
        AppendRecord(bytes, RecordType::history, now, mapping.bytes + step.at, step.size);
        good = flush();
    }
    if (good && replay.undone > 0) {
        const auto count = CountPayload(static_cast<uint32_t>(replay.undone));
        AppendRecord(bytes, RecordType::takenBack, now, count.data(), count.size());
    }
    if (good && replay.saved) {
        AppendRecord(bytes, RecordType::saved, now, nullptr, 0);
    }
    if (!good || !flush() || !PutJournalInPlace(fresh, writer.file)) {
        AbandonJournal(fresh);
        return;
    }
    writer.file = std::move(fresh);
    writer.end = at;
    writer.compactAt = CompactionLimit(pictureRecordSize, at);
}

void WriteBatch(std::deque<Item>& batch) {
    if (writer.broken) {
        return;
    }
    std::vector<uint8_t> bytes;
    bool placing = false; // a new journal, to be put in place once its first records are in
    for (const Item& item : batch) {
        if (item.newFile) {
            if (!CreateFile()) {
                Fail();
                return;
            }
            placing = true;
            continue;
        }
        if (!writer.file.IsOpen()) {
            continue;
        }
        AppendRecord(bytes, item.type, item.time, item.payload.data(), item.payload.size());
        if (item.type == RecordType::picture) {
            // What came before the picture counts no more: the journal is as if laid out anew.
            const uint64_t size = item.payload.size() + recordFraming;
            writer.compactAt = CompactionLimit(size, size);
        }
    }
    if (!writer.file.IsOpen()) {
        return;
    }
    JournalFile none;
    if (!Append(bytes) || (placing && !PutJournalInPlace(writer.file, none))) {
        if (placing) {
            AbandonJournal(writer.file);
        }
        Fail();
        return;
    }
    if (writer.end > writer.compactAt) {
        Compact();
    }
}

void RunWriter() {
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.wake.wait(lock, [] { return !shared.queue.empty() || shared.ending; });
        if (shared.queue.empty()) {
            break;
        }
        std::deque<Item> batch;
        batch.swap(shared.queue);
        shared.writing = true;
        lock.unlock();
        WriteBatch(batch);
        lock.lock();
        journalPath = writer.file.IsOpen() ? writer.file.path : std::string();
        shared.writing = false;
        shared.done.notify_all();
    }
    shared.writing = false;
    shared.done.notify_all();
}

// --- The editor's side

Item Record(RecordType type, const uint8_t* payload = nullptr, size_t size = 0) {
    Item item;
    item.type = type;
    item.time = WallClockMs();
    item.payload.assign(payload, payload + size);
    return item;
}

// Hands items to the writer, which it starts when there is none yet. The editor's part ends here.
void Hand(std::vector<Item>&& items) {
    if (!side.thread.joinable()) {
        side.thread = std::thread(RunWriter);
    }
    {
        const std::lock_guard lock(shared.mutex);
        for (Item& item : items) {
            shared.queue.push_back(std::move(item));
        }
    }
    shared.wake.notify_one();
}

void HandRecord(RecordType type, const uint8_t* payload = nullptr, size_t size = 0) {
    if (side.created) {
        std::vector<Item> items;
        items.push_back(Record(type, payload, size));
        Hand(std::move(items));
    }
}

// The whole picture as the history holds it, with the frame and the speed as they are.
bool PictureItem(Item& item) {
    const AnimationPicture& picture = HistoryPicture();
    if (picture.frames == nullptr) {
        return false;
    }
    item = Record(RecordType::picture);
    side.speed = editor.speed;
    side.frame = editor.currentFrame;
    return PicturePayload(picture, side.frame, side.speed, item.payload);
}

// Everything the history holds as one piece: the picture, the steps and how many are taken back.
// It begins the journal's file, or follows what the journal holds, which it replaces (a reader
// begins again at a whole picture). When memory for the picture runs out, the journal is out of
// step with the history until this succeeds; a step recorded meanwhile would not fit it.
void HandWhole() {
    std::vector<Item> items(1);
    if (!PictureItem(items[0])) {
        side.outOfStep = true;
        return;
    }
    side.outOfStep = false;
    for (int i = 0; i < HistoryStepCount(); ++i) {
        const StepBytes& step = HistoryStep(i);
        items.push_back(Record(RecordType::history, step.data(), step.size()));
    }
    if (HistoryUndoneCount() > 0) {
        const auto count = CountPayload(static_cast<uint32_t>(HistoryUndoneCount()));
        items.push_back(Record(RecordType::takenBack, count.data(), count.size()));
    }
    if (!side.created) {
        Item start;
        start.newFile = true;
        items.insert(items.begin(), std::move(start));
        side.created = true;
    }
    Hand(std::move(items));
}

// Hands one change of the history over; the whole history when the journal is yet to begin or
// out of step, which holds the change already.
void HandChange(RecordType type, const uint8_t* payload = nullptr, size_t size = 0) {
    if (!side.created || side.outOfStep) {
        HandWhole();
        return;
    }
    HandRecord(type, payload, size);
}

void StepKept(const StepBytes& step) {
    HandChange(RecordType::step, step.data(), step.size());
}

void StepUndone() {
    HandChange(RecordType::undo);
}

void StepRedone() {
    HandChange(RecordType::redo);
}

void OldestDropped(size_t count) {
    const auto payload = CountPayload(static_cast<uint32_t>(count));
    HandChange(RecordType::oldestDropped, payload.data(), payload.size());
}

void Restarted() {
    HandWhole();
}

const HistoryWatcher journalWatcher = {StepKept, StepUndone, StepRedone, OldestDropped, Restarted};

void OnExit(ExitCause cause) {
    EndJournal(cause == ExitCause::command);
}

void Watch(const std::string& folder) {
    EndJournal(false);
    // Whatever ends the program, what was handed over is written first.
    static const bool flushAtExit = std::atexit([] { EndJournal(false); }) == 0;
    (void)flushAtExit;
    writer = Writer{};
    writer.folder = folder;
    side.watching = true;
    side.created = false;
    side.outOfStep = false;
    side.failureShown = false;
    failed = false;
    shared.ending = false;
    journalPath.clear();
    WatchHistory(&journalWatcher);
    SetExitHook(OnExit);
}

bool FrameDrawn(uint16_t n) {
    return FrameHasPixels(StoredFrameSlot(n), editor.frameSize);
}

} // namespace

void StartJournal(const std::string& folder) {
    Watch(folder);
}

void ContinueJournal(const std::string& folder, ContinuedJournal&& journal) {
    Watch(folder);
    writer.file = std::move(journal.file);
    writer.end = journal.end;
    writer.trim = JournalSize(writer.file) > journal.end;
    writer.compactAt = CompactionLimit(journal.pictureRecordSize, journal.end);
    journalPath = writer.file.path;
    side.created = true;
    side.speed = editor.speed;
    side.frame = editor.currentFrame;
    if (!journal.historyKept) {
        // The journal's steps are not the history's: it begins again from here.
        Restarted();
    }
}

void KeepJournalUpToDate() {
    if (!side.watching) {
        return;
    }
    if (side.created && (editor.speed != side.speed || editor.currentFrame != side.frame)) {
        side.speed = editor.speed;
        side.frame = editor.currentFrame;
        const auto payload = ViewPayload(side.speed, side.frame);
        HandRecord(RecordType::view, payload.data(), payload.size());
    }
    if (failed && !side.failureShown) {
        side.failureShown = true;
        HidePointer(editor.pointerX, editor.pointerY);
        ConfirmPrompt(journalFailedMessage);
        // The answering press must not draw or choose under the message.
        WaitForButtonRelease();
        ShowPointerAtMouse();
    }
}

void NoteJournalSaved(uint16_t first, uint16_t last) {
    if (!side.watching || !side.created || first != 1) {
        return;
    }
    for (int n = editor.maxFrames; n > last; --n) {
        if (FrameDrawn(static_cast<uint16_t>(n))) {
            return;
        }
    }
    HandRecord(RecordType::saved);
}

void EndJournal(bool quit) {
    if (!side.watching) {
        return;
    }
    if (side.outOfStep) {
        HandWhole();
    }
    if (quit) {
        HandRecord(RecordType::quit);
    }
    side.watching = false;
    WatchHistory(nullptr);
    SetExitHook(nullptr);
    if (side.thread.joinable()) {
        {
            const std::lock_guard lock(shared.mutex);
            shared.ending = true;
        }
        shared.wake.notify_one();
        side.thread.join();
    }
    writer.file.Close();
}

std::string JournalPath() {
    WaitForJournalWriter();
    const std::lock_guard lock(shared.mutex);
    return journalPath;
}

void WaitForJournalWriter() {
    std::unique_lock lock(shared.mutex);
    shared.done.wait(lock, [] { return shared.queue.empty() && !shared.writing; });
}

bool JournalFailed() {
    return failed;
}
