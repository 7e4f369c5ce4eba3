#include "fuzz/sprite_reader_target.h"

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "files/disk_menu.h"
#include "fuzz/target_support.h"
#include "platform/scripted_backend.h"

namespace {

constexpr const char* fileName = "FUZZ.SPR";

constexpr const char* reader = "sprite reader";

// Answers for every prompt a command may show: OK, then OK again.
Script Answers() {
    Script script;
    for (int i = 0; i < 4; ++i) {
        script.Click(296, 129);
    }
    return script;
}

uint8_t UsableSide(uint8_t side) {
    return side >= 1 && side <= maxSpriteSide ? side : 16;
}

} // namespace

void RunSpriteReaderTarget(const uint8_t* data, size_t size) {
    static const bool ready = AllocateFrameStore();
    Require(ready, reader, "no frame store");
    WriteInputFile(fileName, data, size, reader);

    // The editor starts at the file's own size where that is usable, so MERGE gets past its
    // size check and reads the records too.
    editor.spriteWidth = UsableSide(size > 13 ? data[13] : 0);
    editor.spriteHeight = UsableSide(size > 15 ? data[15] : 0);
    editor.frameSize = static_cast<uint16_t>(editor.spriteWidth * editor.spriteHeight);
    editor.maxFrames = StoreCapacity();
    editor.currentFrame = 1;

    StartScript(Answers());
    try {
        MergeSpriteCommand(fileName);
    } catch (const ScriptEnded&) {
    }
    RequireUsableEditor(reader);

    StartScript(Answers());
    try {
        LoadSpriteCommand(fileName);
    } catch (const ScriptEnded&) {
    }
    RequireUsableEditor(reader);
}
