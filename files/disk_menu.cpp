#include "files/disk_menu.h"

#include <algorithm>
#include <utility>

#include "editor/editor_state.h"
#include "editor/file_palette.h"
#include "editor/frame_store.h"
#include "editor/prompts.h"
#include "editor/recovery_journal.h"
#include "editor/views.h"
#include "files/sprite_file.h"
#include "files/sprite_save.h"
#include "platform/files.h"

namespace {

// A file that is a sprite file but cannot be applied whole.
constexpr const char* damagedMessage = "BAD FILE";
constexpr const char* saveFailedMessage = "SAVE FAILED";

// Decodes frame n (from 0) of the body into stored frame number.
void StoreBodyFrame(const SpriteBody& body, int n, uint16_t number) {
    editor.currentFrame = number;
    LocateFrame();
    DecodeBodyFrame(body, n, LocatedSlot());
}

// Opens a sprite file with open and reads its header. A missing file is reported; a file that is
// no sprite file is reported only when noSpriteMessage is set. False, with the file closed, when
// the command ends here.
bool OpenSpriteFile(const std::string& name, bool noSpriteMessage, InputFile& file,
                    SpriteHeader& header, bool (*open)(std::string_view, InputFile&)) {
    if (!open(name, file)) {
        RedrawGrid();
        ConfirmPrompt("NOT FOUND");
        return false;
    }
    const HeaderResult result = ReadSpriteHeader(file, header);
    if (result == HeaderResult::accepted) {
        return true;
    }
    CloseFile(file);
    if (result == HeaderResult::notSprite && noSpriteMessage) {
        ConfirmPrompt("NO SPRITE");
    }
    return false;
}

// Kept from one command to the next, so its buffers are not taken anew for every file.
SpriteBody body;

// LOAD of a file that open finds by name.
void LoadSprite(const std::string& name, bool (*open)(std::string_view, InputFile&)) {
    InputFile file;
    SpriteHeader header;
    if (!OpenSpriteFile(name, true, file, header, open)) {
        return;
    }
    // Everything is read and checked before anything changes.
    bool whole = UsableSpriteSize(header);
    uint16_t capacity = 0;
    if (whole) {
        capacity = StoreCapacityFor(header.width * header.height);
        whole = ReadSpriteBody(file, header, std::min<int>(header.frameCount, capacity), body);
    }
    CloseFile(file);
    if (!whole) {
        ConfirmPrompt(damagedMessage);
        return;
    }

    editor.spriteWidth = header.width;
    editor.spriteHeight = header.height;
    editor.frameSize = static_cast<uint16_t>(header.width * header.height);
    editor.maxFrames = capacity;
    ApplyFilePalette(body.palette);
    ClearFrameStore();
    for (int n = 0; n < body.frameCount; ++n) {
        StoreBodyFrame(body, n, static_cast<uint16_t>(n + 1));
    }
    // A file of no frames leaves frame 1, blank, at the file's size.
    ShowFrame(static_cast<uint16_t>(std::max(body.frameCount, 1)));
    RedrawGrid();
}

} // namespace

void LoadSpriteCommand(const std::string& name) {
    LoadSprite(name, OpenForReading);
}

void LoadSpritePath(const std::string& path) {
    LoadSprite(path, OpenPathForReading);
}

void SaveSpriteCommand(const std::string& name) {
    StoreCurrentFrame();
    uint16_t first = SelectFramePrompt("SAVE START");
    uint16_t last = SelectFramePrompt("SAVE END");
    if (last < first) {
        std::swap(first, last);
    }
    // The file appears only once every byte is written; a failure leaves an old file as it was.
    if (!SaveSpriteFile(name, first, last)) {
        ConfirmPrompt(saveFailedMessage);
        return;
    }
    NoteJournalSaved(first, last);
}

void MergeSpriteCommand(const std::string& name) {
    InputFile file;
    SpriteHeader header;
    // MERGE passes over a file that is no sprite file without a word.
    if (!OpenSpriteFile(name, false, file, header, OpenForReading)) {
        return;
    }
    if (header.width != editor.spriteWidth || header.height != editor.spriteHeight) {
        CloseFile(file);
        ConfirmPrompt("NO MATCH");
        return;
    }
    const bool whole =
        ReadSpriteBody(file, header, std::min<int>(header.frameCount, editor.maxFrames), body);
    CloseFile(file);
    if (!whole) {
        ConfirmPrompt(damagedMessage);
        return;
    }

    ApplyFilePalette(body.palette);
    const uint16_t start = SelectFramePrompt("LOAD START");
    // The frame being edited keeps its changes unless the merge writes over it.
    StoreCurrentFrame();
    const int count = std::min(body.frameCount, editor.maxFrames - start + 1);
    for (int n = 0; n < count; ++n) {
        StoreBodyFrame(body, n, static_cast<uint16_t>(start + n));
    }
    ShowFrame(static_cast<uint16_t>(count > 0 ? start + count - 1 : start));
    RedrawGrid();
}
