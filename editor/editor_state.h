// The editor's one global record. Every command reads and changes it directly. The floor of the
// editor, with the frame store and the views: see editor/main_loop.h for the layers.
// The palette's shadow copy and the pointer's save-under are kept by the screen layer
// (platform/screen.h), which owns the screen they belong to.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "files/sprite_file.h" // maxSpriteSide: the frames sprite files hold
#include "platform/screen.h"

constexpr int maxBlocks = 9;
constexpr int blockSize = 64000;
constexpr int bufferSize = 3660; // 60 x 61: a full-size block keeps row 0 unused
constexpr int frameNumberLimit = 999;
constexpr int menuTextCount = 8;

// Where the current frame's working copy lives: the preview window of the screen.
constexpr int previewX = 240;
constexpr int previewY = 40;

// Which neighbouring frames the grid shows as marks in its empty cells, as key O steps through
// them.
enum class OnionSkin : uint8_t { off, previous, previousAndNext };

// A rectangle of frame cells, one unsigned byte per side.
struct CellRect {
    uint8_t left = 0;
    uint8_t right = 0;
    uint8_t top = 0;
    uint8_t bottom = 0;
};

struct EditorState {
    // --- Sprite geometry
    uint8_t spriteWidth = 60;  // frame width in pixels, 1..60
    uint8_t spriteHeight = 60; // frame height in pixels, 1..60
    uint16_t frameSize = 3600; // bytes per frame, spriteWidth * spriteHeight

    // --- Frames and the frame store
    uint16_t maxFrames = 1;                        // highest usable frame number
    uint16_t currentFrame = 1;                     // the frame in the preview, 1..maxFrames
    uint8_t currentBlock = 0;                      // block of currentFrame, set by LocateFrame
    uint16_t currentSlot = 1;                      // 1-based slot of currentFrame in its block
    uint8_t blockCount = 0;                        // allocated blocks, fixed at start-up
    std::array<uint8_t*, maxBlocks> frameBlocks{}; // the blocks of blockSize bytes

    // --- Playback
    uint16_t speed = 150; // milliseconds between frames of playback

    // --- Drawing
    int16_t currentColor = 0; // the drawing colour, a palette index
    uint8_t currentTool = 0;  // selected tool 0..7, 0 the pen

    // --- Mouse and pointer
    int16_t mouseX = 160; // pointer position last read
    int16_t mouseY = 100;
    int16_t pointerX = 160; // where the pointer is drawn; the save-under belongs here
    int16_t pointerY = 100;
    uint8_t cellX = 0; // frame cell under the pointer, as the tools computed it
    uint8_t cellY = 0;

    // --- Toggles
    bool coordinatesOn = false; // the coordinate display follows the pointer
    bool shiftWraps = true;     // shifted-out pixels come back at the opposite edge
    bool getMode = true;        // the block tool's next use picks a block up (GET)

    // --- Onion skin
    OnionSkin onionSkin = OnionSkin::off; // the neighbouring frames the grid shows

    // --- Menu panel
    uint8_t currentMenu = 0;                            // 0 main menu, k the sub-menu of item k-1
    uint8_t menuItem = 0;                               // panel position of the last menu click
    std::array<std::string, menuTextCount> menuTexts{}; // 0 the title, 1..4 the items

    // --- Frame-sized buffers, rows packed at spriteWidth bytes
    std::array<uint8_t, bufferSize> undoBuffer{};  // the undo copy of the preview
    std::array<uint8_t, bufferSize> workBuffer{};  // scratch of the frame operations
    std::array<uint8_t, bufferSize> blockBuffer{}; // the block tool's pixels, rows from 1
    uint8_t blockRowStep = 60;                     // their row step: spriteWidth at the GET

    // --- Rectangles of the block tool and the size command
    CellRect blockRect; // the last GET
    CellRect sizeRect;  // the SIZE selection

    // --- Interface colours
    std::array<PaletteEntry, 16> savedUiColors{}; // entries 240..255 that key C restores
};

extern EditorState editor;
