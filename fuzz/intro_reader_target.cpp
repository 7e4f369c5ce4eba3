#include "fuzz/intro_reader_target.h"

#include <cstdio>
#include <cstdlib>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "platform/screen.h"
#include "platform/scripted_backend.h"
#include "system/intro.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "intro reader failed: %s\n", what);
        std::abort();
    }
}

} // namespace

void RunIntroReaderTarget(const uint8_t* data, size_t size) {
    static const bool ready = AllocateFrameStore();
    Require(ready, "no frame store");

    std::FILE* file = std::fopen(std::string(introFileName).c_str(), "wb");
    Require(file != nullptr, "cannot write the input file");
    if (size > 0) {
        std::fwrite(data, 1, size, file);
    }
    std::fclose(file);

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
        Require(false, "the intro ended the program");
    }
    Require(ended, "the intro did not end after a key");
    const bool untouched = editor.spriteWidth == 60 && editor.spriteHeight == 60;
    const bool introSize = editor.spriteWidth >= 1 && editor.spriteWidth <= introLargestWidth &&
                           editor.spriteHeight >= 1 && editor.spriteHeight <= screenHeight;
    Require(untouched || introSize, "frame size");
    Require(editor.frameSize == editor.spriteWidth * editor.spriteHeight, "frame size in bytes");
    Require(untouched || editor.maxFrames <= StoreCapacity(), "frame count");
}
