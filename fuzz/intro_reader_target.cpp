#include "fuzz/intro_reader_target.h"

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "fuzz/target_support.h"
#include "platform/screen.h"
#include "platform/scripted_backend.h"
#include "system/intro.h"

namespace {

constexpr const char* reader = "intro reader";

} // namespace

void RunIntroReaderTarget(const uint8_t* data, size_t size) {
    static const bool ready = AllocateFrameStore();
    Require(ready, reader, "no frame store");

    WriteInputFile(std::string(introFileName), data, size, reader);

    // The editor's size before the intro, which a file that is not read leaves as it is.
    editor.spriteWidth = 60;
    editor.spriteHeight = 60;
    editor.frameSize = 3600;
    introFolders = {""};
    ClearScreen(0);

    Script script;
    script.Polls(3).Key(' ').Polls(20);
    StartScript(script);
    bool ended = false;
    try {
        RunIntro();
        ended = true;
    } catch (const ScriptEnded&) {
    } catch (const ProgramEnded&) {
        Require(false, reader, "the intro ended the program");
    }
    Require(ended, reader, "the intro did not end after a key");
    const bool untouched = editor.spriteWidth == 60 && editor.spriteHeight == 60;
    const bool introSize = editor.spriteWidth >= 1 && editor.spriteWidth <= introLargestWidth &&
                           editor.spriteHeight >= 1 && editor.spriteHeight <= screenHeight;
    Require(untouched || introSize, reader, "frame size");
    Require(editor.frameSize == editor.spriteWidth * editor.spriteHeight, reader,
            "frame size in bytes");
    Require(untouched || editor.maxFrames <= StoreCapacity(), reader, "frame count");
}
