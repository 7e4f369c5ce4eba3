#include "system/intro.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "editor/editor_state.h"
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

// The pixels the pairs of a record write, stopping as soon as they pass limit.
size_t RunsTotal(const uint8_t* pairs, size_t pairCount, size_t limit) {
    size_t total = 0;
    for (size_t i = 0; i < pairCount && total <= limit; ++i) {
        total += pairs[2 * i + 1];
    }
    return total;
}

// Reads the next record whole into buffer and checks it against a frame of frameSize pixels;
// the number of its pairs, or -1 when the reading must stop here.
int ReadIntroRecord(InputFile& file, std::array<uint8_t, introRecordBufferSize>& buffer,
                    size_t frameSize) {
    uint8_t lengthBytes[2];
    if (ReadBlock(file, lengthBytes, 2) != 2) {
        return -1;
    }
    const size_t length = static_cast<size_t>(lengthBytes[0] << 8 | lengthBytes[1]);
    if (length < 2 || length - 2 > buffer.size()) {
        return -1;
    }
    if (ReadBlock(file, buffer.data(), length - 2) != length - 2) {
        return -1;
    }
    const size_t pairCount = (length - 2) / 2; // an odd last byte is ignored
    if (RunsTotal(buffer.data(), pairCount, frameSize) > frameSize) {
        return -1;
    }
    return static_cast<int>(pairCount);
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
    uint8_t head[spriteHeaderSize] = {};
    uint8_t palette[palettePartSize] = {};
    const bool whole = ReadBlock(file, head, sizeof head) == sizeof head &&
                       head[32] == paletteFlag &&
                       ReadBlock(file, palette, sizeof palette) == sizeof palette;
    const uint8_t width = head[13];
    const uint8_t height = head[15];
    if (!whole || width < 1 || width > introLargestWidth || height < 1 || height > screenHeight) {
        CloseFile(file);
        return false;
    }

    editor.spriteWidth = width;
    editor.spriteHeight = height;
    editor.frameSize = static_cast<uint16_t>(width * height);
    editor.maxFrames = StoreCapacity();
    const int count = std::min<int>(head[16] << 8 | head[17], editor.maxFrames);
    for (int i = 0; i < 256; ++i) {
        SetPaletteEntry(static_cast<uint8_t>(i), palette[3 * i], palette[3 * i + 1],
                        palette[3 * i + 2]);
    }
    ClearFrameStore();

    std::array<uint8_t, introRecordBufferSize> buffer;
    for (int n = 1; n <= count; ++n) {
        const int pairCount = ReadIntroRecord(file, buffer, editor.frameSize);
        if (pairCount < 0) {
            break;
        }
        editor.currentFrame = static_cast<uint16_t>(n);
        LocateFrame();
        DecodeFrameRuns(buffer.data(), static_cast<size_t>(pairCount), LocatedSlot(),
                        editor.frameSize);
    }
    CloseFile(file);
    return true;
}

void DrawIntroFrame(uint16_t n, int x, int y) {
    editor.currentFrame = n;
    const uint8_t* slot = nullptr;
    if (n >= 1 && n <= editor.maxFrames) {
        LocateFrame();
        slot = LocatedSlot();
    }
    const int width = editor.spriteWidth;
    const int left = std::max(x, 0);
    const int right = std::min(x + width, screenWidth);
    if (left >= right) {
        return;
    }
    const auto span = static_cast<size_t>(right - left);
    for (int i = 0; i < editor.spriteHeight; ++i) {
        const int row = y + i;
        if (row < 0 || row >= screenHeight) {
            continue;
        }
        uint8_t* target = &screen[static_cast<size_t>(row * screenWidth + left)];
        if (slot != nullptr) {
            std::memcpy(target, slot + i * width + (left - x), span);
        } else {
            std::memset(target, 0, span);
        }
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
