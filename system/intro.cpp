#include "system/intro.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_state.h"
#include "editor/file_palette.h"
#include "editor/frame_store.h"
#include "files/sprite_file.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/system.h"

std::vector<std::string> introFolders = {""};

namespace {

constexpr std::string_view installedDataFolder = "/../share/pix-weaver";

constexpr uint32_t loopPauseMs = 120;

// The closing animation: two runs, the second faster and starting again on the frame the first
// ended with.
struct ClosingRun {
    uint16_t first;
    uint16_t last;
    uint32_t pauseMs;
};
constexpr ClosingRun closingRuns[] = {{introClosingFirst, 27, 120}, {27, introClosingLast, 70}};
constexpr uint32_t finalPauseMs = 2000;

bool OpenIntroFile(InputFile& file) {
    for (const std::string& folder : introFolders) {
        const std::string name =
            folder.empty() ? std::string(introFileName) : folder + "/" + std::string(introFileName);
        if (OpenPathForReading(name, file)) {
            return true;
        }
    }
    return false;
}

// The sizes the places on the screen can take: at most 93 wide, at most the screen high.
bool UsableIntroSize(const SpriteHeader& header) {
    return header.width >= 1 && header.width <= introLargestWidth && header.height >= 1 &&
           header.height <= screenHeight;
}

} // namespace

void UseInstalledIntroFolders() {
    const std::string program = ProgramFolder();
    introFolders = {""};
    if (!program.empty()) {
        introFolders.push_back(program);
        introFolders.push_back(program + std::string(installedDataFolder));
    }
}

bool LoadIntroFile() {
    InputFile file;
    if (!OpenIntroFile(file)) {
        return false;
    }
    // The magic is not compared: the file is known by its name.
    uint8_t head[spriteHeaderSize];
    SpriteHeader header;
    SpriteBody body;
    const bool usable = ReadBlock(file, head, sizeof head) == sizeof head &&
                        SpriteHeadFields(head, header) && UsableIntroSize(header) &&
                        ReadFilePalette(file, body.palette);
    if (!usable) {
        CloseFile(file);
        return false;
    }
    editor.spriteWidth = header.width;
    editor.spriteHeight = header.height;
    editor.frameSize = static_cast<uint16_t>(header.width * header.height);
    editor.maxFrames = StoreCapacity();
    // A damaged record ends the reading; the frames before it are shown all the same.
    ReadSpriteRecords(file, editor.frameSize, std::min<int>(header.frameCount, editor.maxFrames),
                      introRecordBufferSize, body);
    CloseFile(file);

    ApplyFilePalette(body.palette);
    ClearFrameStore();
    for (size_t n = 0; n < body.frames.size(); ++n) {
        DecodeBodyFrame(body, static_cast<int>(n), StoredFrameSlot(static_cast<uint16_t>(n + 1)));
    }
    return true;
}

void DrawIntroFrame(uint16_t n, int x, int y) {
    editor.currentFrame = n;
    const int width = editor.spriteWidth;
    const int height = editor.spriteHeight;
    if (n < 1 || n > editor.maxFrames) {
        FillBox(x, y, x + width - 1, y + height - 1, 0);
        return;
    }
    LocateFrame();
    const uint8_t* slot = LocatedSlot();
    const int left = std::max(x, 0);
    const int right = std::min(x + width, screenWidth);
    if (left >= right) {
        return;
    }
    for (int i = std::max(0, -y); i < height && y + i < screenHeight; ++i) {
        std::memcpy(&screen[static_cast<size_t>((y + i) * screenWidth + left)],
                    slot + i * width + (left - x), static_cast<size_t>(right - left));
    }
}

void RunIntro() {
    if (!LoadIntroFile()) {
        return;
    }
    for (const IntroPlace& still : introStills) {
        DrawIntroFrame(still.frame, still.x, still.y);
    }

    // A button held from before does not skip the loop, nor do keys typed so far.
    WaitForButtonRelease();
    uint16_t frame = introLoopFirst - 1;
    DiscardKeys();
    while (MouseButtons() == 0 && !KeyPressed()) {
        frame = frame == introLoopLast ? introLoopFirst : static_cast<uint16_t>(frame + 1);
        DrawIntroFrame(frame, introLoopLeftX, introLoopY);
        DrawIntroFrame(frame, introLoopRightX, introLoopY);
        Wait(loopPauseMs);
    }

    DiscardKeys();
    for (const ClosingRun& run : closingRuns) {
        for (uint16_t n = run.first; n <= run.last; ++n) {
            DrawIntroFrame(n, introClosingX, introClosingY);
            Wait(run.pauseMs);
        }
    }
    Wait(finalPauseMs);
    // Clicks and keys made while the intro closed were meant for the intro, not for the editor.
    WaitForButtonRelease();
    DiscardKeys();
}
