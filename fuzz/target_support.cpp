#include "fuzz/target_support.h"

#include <cstdio>
#include <cstdlib>

#include "editor/editor_state.h"
#include "editor/frame_store.h"

void Require(bool condition, const char* reader, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s failed: %s\n", reader, what);
        std::abort();
    }
}

void RequireUsableEditor(const char* reader) {
    Require(editor.spriteWidth >= 1 && editor.spriteWidth <= maxSpriteSide, reader, "width");
    Require(editor.spriteHeight >= 1 && editor.spriteHeight <= maxSpriteSide, reader, "height");
    Require(editor.frameSize == editor.spriteWidth * editor.spriteHeight, reader, "frame size");
    Require(editor.maxFrames >= 1 && editor.maxFrames <= StoreCapacity(), reader, "frame count");
    Require(editor.currentFrame >= 1 && editor.currentFrame <= editor.maxFrames, reader,
            "current frame");
}

void WriteInputFile(const std::string& path, const uint8_t* data, size_t size, const char* reader) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr, reader, "cannot write the input file");
    Require(size == 0 || std::fwrite(data, 1, size, file) == size, reader,
            "the input file was written short");
    Require(std::fclose(file) == 0, reader, "cannot close the input file");
}
