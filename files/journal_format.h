// The recovery journal as bytes: a head, then records, each framed with its length, its type,
// the time it was made and a checksum, so that a reader stops cleanly before a record that a
// power cut left half written. Its records are the undo history's steps (files/history_step.h)
// and the few facts besides them. Format code: nothing here knows the editor or the disk, so
// pwtool and the fuzzers read journals with it too.
//
// A journal begins with a whole picture of the animation; replaying its records in order gives
// the animation as the editor last had it, with the steps its undo history held. A journal that
// begins afresh (the editor's first change, or a compaction) is laid out as: the head, the whole
// picture, one history record per step the history holds (oldest first), the number of them
// taken back when any are, and the saved mark when the animation was saved.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "files/history_step.h"

constexpr std::array<uint8_t, 8> journalMagic = {'P', 'W', 'J', 'O', 'U', 'R', 'N', '1'};

// The largest animation a journal holds: the editor's frame store, nine blocks of 64000 bytes,
// a frame never straddling two of them.
constexpr int journalBlockCount = 9;
constexpr size_t journalBlockSize = 64000;
constexpr size_t journalPictureLimit = journalBlockCount * journalBlockSize;
constexpr int journalFrameLimit = 999;

enum class RecordType : uint8_t {
    // The whole animation: current frame and speed (two bytes each, low first), then a step from
    // blank frames and an all-zero palette to it. The history begins again here.
    picture = 'W',
    // A step the history holds, taken in without being applied.
    history = 'H',
    // How many of the held steps are taken back (four bytes).
    takenBack = 'N',
    // A new step: applied, after the steps taken back are dropped.
    step = 'S',
    // The newest step not taken back is taken back; the next one is done again.
    undo = 'U',
    redo = 'R',
    // So many of the oldest steps left the history (four bytes).
    oldestDropped = 'O',
    // The speed and the current frame changed (two bytes each).
    view = 'V',
    // A SAVE wrote every frame up to the last one drawn.
    saved = 'D',
    // The editor ended by QUIT.
    quit = 'Q',
    // Offered at a start and turned down: never offered again.
    declined = 'X',
};

// A record: the payload's length L (four bytes), its type, the time it was made in milliseconds
// since 1970 (eight bytes), the payload, the CRC-32 of everything before it in the record (four
// bytes) and L again, so that the newest records can be read from the end. Numbers low byte
// first.
constexpr size_t recordHeadSize = 13;
constexpr size_t recordTailSize = 8;
constexpr size_t recordFraming = recordHeadSize + recordTailSize;

// CRC-32 as zip and PNG compute it; crc carries a computation on over several pieces.
uint32_t Crc32(const uint8_t* bytes, size_t size, uint32_t crc = 0);

// Appends one record, framed, to out.
void AppendRecord(std::vector<uint8_t>& out, RecordType type, int64_t time, const uint8_t* payload,
                  size_t size);

// The payload of a whole picture. False when memory ran out.
bool PicturePayload(const AnimationPicture& picture, uint16_t currentFrame, uint16_t speed,
                    std::vector<uint8_t>& payload);
std::array<uint8_t, 4> ViewPayload(uint16_t speed, uint16_t currentFrame);
std::array<uint8_t, 4> CountPayload(uint32_t count);

// Whether an animation of this shape fits the frame store: sides 1..60, 1..999 frames, and as
// many frames as the nine blocks hold.
bool JournalShapeUsable(const AnimationShape& shape);

// A stretch of the journal's bytes.
struct ByteSpan {
    size_t at = 0;
    size_t size = 0;
};

struct JournalReplay {
    // Set by the caller: room for journalPictureLimit bytes of frames. Replaying fills it.
    AnimationPicture picture;
    uint16_t currentFrame = 1;
    uint16_t speed = 0;
    std::vector<ByteSpan> held; // the steps the history holds, oldest first
    size_t undone = 0;          // how many of the newest are taken back
    bool saved = false;         // saved whole, and no step since
    bool quit = false;
    bool declined = false;
    int64_t lastTime = 0;         // when the newest record was made, declined marks aside
    size_t goodEnd = 0;           // where the last record replayed ends
    size_t pictureRecordSize = 0; // the newest whole picture's record, framing included
};

// Replays a journal: false when the bytes do not begin as a journal does (the head and a whole
// picture). Else true, having stopped before the first record that is cut short, damaged, or
// does not fit the animation replayed so far; everything before it is in replay. The work is
// bounded by the input's size and memory by the picture's room.
bool ReplayJournal(const uint8_t* bytes, size_t size, JournalReplay& replay);

// What the newest records of a journal say, read from its end.
struct JournalTail {
    bool saved = false;
    bool quit = false;
    bool declined = false;
    int64_t lastTime = 0; // declined marks aside
};
// Reads bytes of the journal at offset into out; false when it cannot.
using JournalReadAt = std::function<bool(uint64_t offset, size_t size, uint8_t* out)>;
// How far back the end is read.
enum class TailReach {
    // As far as its state needs: the newest record that is neither a mark nor a view.
    state,
    // No further than the newest QUIT or turned-down mark, which says that the journal is never
    // offered: the tail then tells no more than that, saved and the time left unread. A journal
    // without either is read as far as its state needs.
    toEndMark,
};
// Reads a journal of fileSize bytes from its end, checking each record it reads. False when its
// end is not a whole record (after a power cut only a replay from the start knows what it holds)
// or its head is not a journal's.
bool ReadJournalTail(uint64_t fileSize, const JournalReadAt& read, JournalTail& tail,
                     TailReach reach = TailReach::state);
