/*
 * Writes and reads a journal of an animation: a magic prefix, then framed records carrying a
 * length, a type, a time, a payload and a checksum, with the length repeated at the end. One side
 * builds payloads and appends records. The other replays them from the front into a picture and
 * its undo history, or walks them from the back to learn how the journal ended without loading it
 * whole. Replay must start with a picture record, since the later steps are differences that need
 * a picture to act on.
 */
#include "files/journal_format.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "files/sprite_file.h"

namespace {

// Each entry is the CRC-32 remainder of one byte value, lowest bit first, so Crc32 can take a byte
// per lookup instead of eight shifts.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crcTable = MakeCrcTable();

// Lowest byte first whatever the machine's own order: 0x0102 in two bytes is stored as 02 01.
// Value bits beyond the given bytes are dropped.
void PutNumber(uint8_t* out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Undoes PutNumber by starting from the last, highest byte: 02 01 gives 0x01, then 0x0102.
uint64_t NumberAt(const uint8_t* in, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | in[i];
    }
    return value;
}

// Having no default case lets a compiler warn when a new record type is left out here. A type that
// is left out ends both the replay and the backward walk.
bool KnownType(uint8_t type) {
    switch (static_cast<RecordType>(type)) {
    case RecordType::picture:
    case RecordType::history:
    case RecordType::takenBack:
    case RecordType::step:
    case RecordType::undo:
    case RecordType::redo:
    case RecordType::oldestDropped:
    case RecordType::view:
    case RecordType::saved:
    case RecordType::quit:
    case RecordType::declined:
        return true;
    }
    return false;
}

// One framed record found in the bytes.
struct Record {
    RecordType type;
    int64_t time;
    const uint8_t* payload;
    size_t size;
    size_t end;
};

// The record that starts at `at`, whole and with a right checksum; false when there is none.
bool RecordAt(const uint8_t* bytes, size_t size, size_t at, Record& record) {
    // Needs at <= size. Passing this test also keeps the subtraction in the length test below from
    // wrapping.
    if (size - at < recordFraming) {
        return false;
    }
    const uint8_t* head = bytes + at;
    const uint64_t length = NumberAt(head, 4);
    if (length > size - at - recordFraming || !KnownType(head[4])) {
        return false;
    }
    // The checksum covers head and payload but not the tail, so the repeated length is compared
    // separately with the one in the head.
    const uint8_t* tail = head + recordHeadSize + length;
    if (NumberAt(tail, 4) != Crc32(head, recordHeadSize + length) ||
        NumberAt(tail + 4, 4) != length) {
        return false;
    }
    record = {static_cast<RecordType>(head[4]), static_cast<int64_t>(NumberAt(head + 5, 8)),
              head + recordHeadSize, static_cast<size_t>(length),
              at + recordFraming + static_cast<size_t>(length)};
    return true;
}

// Both shapes of a step are ones the editor can hold.
bool StepShapesUsable(const uint8_t* step, size_t size) {
    AnimationShape before;
    AnimationShape after;
    return StepShapes(step, size, before, after) && JournalShapeUsable(before) &&
           JournalShapeUsable(after);
}

// The payload is the current frame and the speed, two bytes each, then a step that leads from a
// blank picture to the recorded one. Everything is checked before the replay changes, so a refused
// record leaves the earlier picture and history standing.
bool ReplayPicture(const Record& record, JournalReplay& replay) {
    if (record.size < 4) {
        return false;
    }
    const uint8_t* step = record.payload + 4;
    const size_t stepSize = record.size - 4;
    AnimationShape before;
    AnimationShape after;
    if (!StepShapes(step, stepSize, before, after) || !(before == after) ||
        !JournalShapeUsable(before) ||
        !StepApplies(step, stepSize, StepDirection::forth, before, replay.picture.capacity)) {
        return false;
    }
    AnimationPicture& picture = replay.picture;
    picture.shape = before;
    // PicturePayload made the step as a difference from zeros, so leftovers of an earlier picture
    // would mix into the result.
    picture.palette.fill(0);
    std::memset(picture.frames, 0, before.FrameBytes());
    // The result can be ignored because StepApplies accepted the same step for this shape and
    // capacity.
    ApplyStep(picture, step, stepSize, StepDirection::forth, nullptr);
    replay.currentFrame = static_cast<uint16_t>(NumberAt(record.payload, 2));
    replay.speed = static_cast<uint16_t>(NumberAt(record.payload + 2, 2));
    replay.held.clear();
    replay.undone = 0;
    replay.pictureRecordSize = record.size + recordFraming;
    return true;
}

bool ApplyHeld(JournalReplay& replay, const uint8_t* bytes, const ByteSpan& span,
               StepDirection direction) {
    return ApplyStep(replay.picture, bytes + span.at, span.size, direction, nullptr);
}

// Applies one record to the replay; false, with the replay as it was, when it does not fit.
bool ReplayRecord(const uint8_t* bytes, const Record& record, JournalReplay& replay) {
    // Held steps are kept as offsets into the journal's bytes, not as copies, so undo and redo
    // read them from there again.
    const ByteSpan span{static_cast<size_t>(record.payload - bytes), record.size};
    const size_t held = replay.held.size();
    switch (record.type) {
    case RecordType::picture:
        if (!ReplayPicture(record, replay)) {
            return false;
        }
        replay.saved = false;
        return true;
    case RecordType::history: {
        AnimationShape before;
        AnimationShape after;
        if (!StepShapesUsable(record.payload, record.size) ||
            !StepShapes(record.payload, record.size, before, after) ||
            !StepApplies(record.payload, record.size, StepDirection::forth, before,
                         replay.picture.capacity)) {
            return false;
        }
        // Only recorded, not applied: the picture record before it already shows the effect of the
        // history.
        replay.held.push_back(span);
        return true;
    }
    case RecordType::takenBack: {
        // Counts against the steps held so far, so the history records it speaks of must come
        // first. Keeping undone <= held is what makes the index arithmetic for undo and redo
        // valid.
        if (record.size != 4 || NumberAt(record.payload, 4) > held) {
            return false;
        }
        replay.undone = static_cast<size_t>(NumberAt(record.payload, 4));
        return true;
    }
    case RecordType::step:
        if (!StepShapesUsable(record.payload, record.size) ||
            !ApplyHeld(replay, bytes, span, StepDirection::forth)) {
            return false;
        }
        // A new step discards the ones that were taken back: with 5 held and 2 undone, 3 stay and
        // the new one makes 4. This waits until the step has been applied, so a step that does not
        // fit costs no history.
        replay.held.resize(held - replay.undone);
        replay.undone = 0;
        replay.held.push_back(span);
        replay.saved = false;
        return true;
    case RecordType::undo:
        // The undone steps are the last ones in held. With 5 held and 2 undone, undo takes back
        // index 2 and redo does index 3 again.
        if (record.size != 0 || replay.undone == held ||
            !ApplyHeld(replay, bytes, replay.held[held - replay.undone - 1], StepDirection::back)) {
            return false;
        }
        ++replay.undone;
        replay.saved = false;
        return true;
    case RecordType::redo:
        if (record.size != 0 || replay.undone == 0 ||
            !ApplyHeld(replay, bytes, replay.held[held - replay.undone], StepDirection::forth)) {
            return false;
        }
        --replay.undone;
        replay.saved = false;
        return true;
    case RecordType::oldestDropped: {
        if (record.size != 4) {
            return false;
        }
        // The count is cut to what is held, and undone is cut to what remains, so that held -
        // undone cannot wrap. The picture does not change, so saved is left alone.
        const size_t count = std::min<uint64_t>(NumberAt(record.payload, 4), held);
        replay.held.erase(replay.held.begin(), replay.held.begin() + static_cast<ptrdiff_t>(count));
        replay.undone = std::min(replay.undone, replay.held.size());
        return true;
    }
    case RecordType::view:
        if (record.size != 4) {
            return false;
        }
        // Speed comes first here and the frame second, the reverse of the picture record. Looking
        // at another frame does not make the animation unsaved.
        replay.speed = static_cast<uint16_t>(NumberAt(record.payload, 2));
        replay.currentFrame = static_cast<uint16_t>(NumberAt(record.payload + 2, 2));
        return true;
    case RecordType::saved:
        replay.saved = true;
        return record.size == 0;
    case RecordType::quit:
        replay.quit = true;
        return record.size == 0;
    case RecordType::declined:
        replay.declined = true;
        return record.size == 0;
    }
    return false;
}

} // namespace

// Passing an earlier result as crc continues it over the next bytes, since the inversion on entry
// undoes the one on return. The checksum of a long record can thus be built up in pieces.
uint32_t Crc32(const uint8_t* bytes, size_t size, uint32_t crc) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc = crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// The payload must not lie inside out, because the resize may move that memory. The size has to
// fit the four-byte length field.
void AppendRecord(std::vector<uint8_t>& out, RecordType type, int64_t time, const uint8_t* payload,
                  size_t size) {
    const size_t start = out.size();
    out.resize(start + recordFraming + size);
    uint8_t* head = out.data() + start;
    PutNumber(head, size, 4);
    head[4] = static_cast<uint8_t>(type);
    PutNumber(head + 5, static_cast<uint64_t>(time), 8);
    // An empty record may come with a null payload, which memcpy must not be given even for zero
    // bytes.
    if (size > 0) {
        std::memcpy(head + recordHeadSize, payload, size);
    }
    uint8_t* tail = head + recordHeadSize + size;
    PutNumber(tail, Crc32(head, recordHeadSize + size), 4);
    PutNumber(tail + 4, size, 4);
}

// Describes the picture as a step from an all-zero one of the same shape, so blank frames take no
// room. False when a frame is larger than the blank one it is compared with, or when memory runs
// out.
bool PicturePayload(const AnimationPicture& picture, uint16_t currentFrame, uint16_t speed,
                    std::vector<uint8_t>& payload) {
    const AnimationShape& shape = picture.shape;
    const size_t size = static_cast<size_t>(shape.FrameSize());
    static const std::array<uint8_t, paletteByteCount> blankPalette{};
    static const std::array<uint8_t, maxSpriteSide * maxSpriteSide> blankFrame{};
    if (size > blankFrame.size()) {
        return false;
    }
    // Blank frames add no part to the step, so only drawn ones count toward the room reserved.
    int drawn = 0;
    for (int n = 1; n <= shape.frameCount; ++n) {
        drawn += FrameHasPixels(picture.Frame(n), size);
    }
    StepBuilder step;
    ReserveStep(step, StepSizeBound(drawn, shape.FrameSize()));
    BeginStep(step, shape, shape);
    AddPaletteChange(step, blankPalette.data(), picture.palette.data());
    for (int n = 1; n <= shape.frameCount; ++n) {
        AddFrameChange(step, n, blankFrame.data(), picture.Frame(n), shape.width, shape.height);
    }
    // One test after all the parts is enough, because a failed step stays failed.
    if (step.failed) {
        return false;
    }
    try {
        payload.resize(4 + step.bytes.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    PutNumber(payload.data(), currentFrame, 2);
    PutNumber(payload.data() + 2, speed, 2);
    std::memcpy(payload.data() + 4, step.bytes.data(), step.bytes.size());
    return true;
}

// ReplayRecord reads these in the same order: speed, then frame.
std::array<uint8_t, 4> ViewPayload(uint16_t speed, uint16_t currentFrame) {
    std::array<uint8_t, 4> payload;
    PutNumber(payload.data(), speed, 2);
    PutNumber(payload.data() + 2, currentFrame, 2);
    return payload;
}

std::array<uint8_t, 4> CountPayload(uint32_t count) {
    std::array<uint8_t, 4> payload;
    PutNumber(payload.data(), count, 4);
    return payload;
}

// The sides are tested before the division, so a zero frame size never reaches it. Frames are
// counted whole per block: if a block had 10000 bytes, frames of 3600 would fit twice and the
// remaining 2800 would not count.
bool JournalShapeUsable(const AnimationShape& shape) {
    const int size = shape.FrameSize();
    return shape.width >= 1 && shape.width <= maxSpriteSide && shape.height >= 1 &&
           shape.height <= maxSpriteSide && shape.frameCount >= 1 &&
           shape.frameCount <= journalFrameLimit &&
           shape.frameCount <= journalBlockCount * static_cast<int>(journalBlockSize / size);
}

// The caller supplies the frame memory and its capacity in replay.picture. False only when the
// magic or the first picture record fails; a bad record further on just ends the replay, and
// goodEnd tells where the accepted bytes stop. The bytes must stay in place for as long as the
// held spans are used.
bool ReplayJournal(const uint8_t* bytes, size_t size, JournalReplay& replay) {
    replay.currentFrame = 1;
    replay.speed = 0;
    replay.held.clear();
    replay.undone = 0;
    replay.saved = replay.quit = replay.declined = false;
    replay.lastTime = 0;
    replay.goodEnd = 0;
    replay.pictureRecordSize = 0;
    replay.picture.capacity = std::min(replay.picture.capacity, journalPictureLimit);
    if (size < journalMagic.size() ||
        !std::equal(journalMagic.begin(), journalMagic.end(), bytes)) {
        return false;
    }
    size_t at = journalMagic.size();
    Record record;
    if (!RecordAt(bytes, size, at, record) || record.type != RecordType::picture ||
        !ReplayRecord(bytes, record, replay)) {
        return false;
    }
    // The first record is already applied on entry, so each pass notes an accepted record before
    // trying the next.
    do {
        if (record.type != RecordType::declined) {
            replay.lastTime = record.time;
        }
        at = record.end;
        replay.goodEnd = at;
    } while (RecordAt(bytes, size, at, record) && ReplayRecord(bytes, record, replay));
    return true;
}

// Steps backward from the end by the length in each record's tail. Unlike ReplayJournal it accepts
// no damaged end: a failed read or check on the way gives false, and tail may then be partly
// filled.
bool ReadJournalTail(uint64_t fileSize, const JournalReadAt& read, JournalTail& tail,
                     TailReach reach) {
    tail = JournalTail{};
    std::array<uint8_t, journalMagic.size()> magic;
    if (fileSize < magic.size() || !read(0, magic.size(), magic.data()) || magic != journalMagic) {
        return false;
    }
    bool timed = false;
    uint64_t end = fileSize;
    std::vector<uint8_t> chunk(1 << 16);
    while (end - magic.size() >= recordFraming) {
        std::array<uint8_t, recordTailSize> trailer;
        if (!read(end - recordTailSize, recordTailSize, trailer.data())) {
            return false;
        }
        const uint64_t length = NumberAt(trailer.data() + 4, 4);
        // The loop condition keeps this subtraction from wrapping, and the test keeps start from
        // falling inside the magic.
        if (length > end - magic.size() - recordFraming) {
            return false;
        }
        const uint64_t start = end - recordFraming - length;
        std::array<uint8_t, recordHeadSize> head;
        if (!read(start, head.size(), head.data()) || NumberAt(head.data(), 4) != length ||
            !KnownType(head[4])) {
            return false;
        }
        // The checksum over the whole record, a piece at a time.
        uint32_t crc = Crc32(head.data(), head.size());
        // Reading in pieces bounds the memory used, however long a record claims to be. An empty
        // payload skips the loop.
        for (uint64_t at = start + head.size(); at < end - recordTailSize;) {
            const size_t piece =
                static_cast<size_t>(std::min<uint64_t>(chunk.size(), end - recordTailSize - at));
            if (!read(at, piece, chunk.data())) {
                return false;
            }
            crc = Crc32(chunk.data(), piece, crc);
            at += piece;
        }
        if (crc != NumberAt(trailer.data(), 4)) {
            return false;
        }
        const auto type = static_cast<RecordType>(head[4]);
        // The first record met that is not declined is the newest such one, so its time is kept
        // and older ones are ignored.
        if (type == RecordType::declined) {
            tail.declined = true;
        } else if (!timed) {
            tail.lastTime = static_cast<int64_t>(NumberAt(head.data() + 5, 8));
            timed = true;
        }
        if (type == RecordType::quit) {
            tail.quit = true;
        }
        // Stopping here leaves saved undetermined, and a quit that lies before a declined is not
        // seen.
        if (reach == TailReach::toEndMark &&
            (type == RecordType::quit || type == RecordType::declined)) {
            return true;
        }
        // The skipped types do not affect whether the animation is saved, so the first other type
        // decides. For step, saved, view, quit the walk notes quit, passes view and stops at
        // saved.
        if (type != RecordType::declined && type != RecordType::quit && type != RecordType::view &&
            type != RecordType::oldestDropped) {
            tail.saved = type == RecordType::saved;
            return true;
        }
        end = start;
    }
    // The walk reached the magic without meeting a record that settles saved.
    return false;
}
