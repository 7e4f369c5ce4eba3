// Helpers of the frame operation tests: the settings to start with, stored frames, the working
// copy as rows of text, and the places of the menu items on the screen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/views.h"
#include "platform/screen.h"
#include "platform/settings_file.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

namespace frames_test {

// The editor starts with frames of width x height, at most maxFrames of them, at the speed.
inline void UseSettings(int width, int height, int maxFrames, int speed) {
    SettingsRecord record;
    record.width = static_cast<uint8_t>(width);
    record.height = static_cast<uint8_t>(height);
    record.maxFrames = static_cast<uint16_t>(maxFrames);
    record.speed = static_cast<uint16_t>(speed);
    ASSERT_TRUE(WriteSettingsFile(record));
}

inline std::vector<uint8_t> StoredFrame(uint16_t n) {
    const uint8_t* slot = StoredFrameSlot(n);
    return {slot, slot + editor.frameSize};
}

// A picture that belongs to frame n alone: byte i is n * 17 + i, never 0 in the first byte.
inline std::vector<uint8_t> Pattern(uint16_t n) {
    std::vector<uint8_t> bytes(editor.frameSize);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(n * 17 + i);
    }
    return bytes;
}

// Names a picture for messages: "frame n" when it is Pattern(n), "blank", or its first bytes.
inline std::string Describe(const std::vector<uint8_t>& bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) {
        return "blank";
    }
    for (uint16_t n = 1; n <= 15; ++n) {
        if (bytes == Pattern(n)) {
            return "frame " + std::to_string(n);
        }
    }
    std::string text = "other:";
    for (size_t i = 0; i < bytes.size() && i < 8; ++i) {
        text += " " + std::to_string(bytes[i]);
    }
    return text;
}

inline std::string Blank() {
    return "blank";
}

inline std::string FrameName(int n) {
    return "frame " + std::to_string(n);
}

// Stores Pattern(n) in frames 1..count.
inline void StorePatterns(int count) {
    for (int n = 1; n <= count; ++n) {
        const auto bytes = Pattern(static_cast<uint16_t>(n));
        std::memcpy(StoredFrameSlot(static_cast<uint16_t>(n)), bytes.data(), bytes.size());
    }
}

// The working copy, packed row after row.
inline std::vector<uint8_t> WorkingCopy() {
    std::vector<uint8_t> bytes(editor.frameSize);
    CopyPreviewTo(bytes.data());
    return bytes;
}

// Pictures as rows of text: '.' is colour 0, '1'..'9' colours 1..9, 'a'.. colours 10...
inline uint8_t ColourOf(char c) {
    return c == '.'   ? 0
           : c <= '9' ? static_cast<uint8_t>(c - '0')
                      : static_cast<uint8_t>(c - 'a' + 10);
}

inline char CharOf(uint8_t colour) {
    return colour == 0   ? '.'
           : colour <= 9 ? static_cast<char>('0' + colour)
                         : static_cast<char>('a' + colour - 10);
}

// Sets the frame size to the picture's and draws it into the preview and the grid.
inline void SetPicture(const std::vector<std::string>& rows) {
    FillBox(previewX, previewY, previewX + 59, previewY + 59, 243);
    editor.spriteHeight = static_cast<uint8_t>(rows.size());
    editor.spriteWidth = static_cast<uint8_t>(rows[0].size());
    editor.frameSize = static_cast<uint16_t>(editor.spriteWidth * editor.spriteHeight);
    for (int y = 0; y < editor.spriteHeight; ++y) {
        for (int x = 0; x < editor.spriteWidth; ++x) {
            PutPixel(previewX + x, previewY + y, ColourOf(rows[y][x]));
        }
    }
    RedrawGrid();
}

inline std::vector<std::string> Picture() {
    std::vector<std::string> rows(editor.spriteHeight, std::string(editor.spriteWidth, ' '));
    for (int y = 0; y < editor.spriteHeight; ++y) {
        for (int x = 0; x < editor.spriteWidth; ++x) {
            rows[y][x] = CharOf(GetPixel(previewX + x, previewY + y));
        }
    }
    return rows;
}

// Places of the main menu items and of sub-menu positions 2..5 (cell centres).
struct Place {
    int x, y;
};
constexpr Place clearMenu{250, 145}, copyMenu{285, 145}, undoMenu{250, 158}, flipMenu{250, 171},
    animateMenu{285, 171};
inline Place Position(int p) {
    return {250 + 35 * (p % 2), 145 + 13 * (p / 2)};
}
// "OK" of the message line, and a place where a click answers no and does nothing else.
constexpr Place messageOk{296, 129}, nowhere{100, 192};

// A click at a place, held for the polls given.
inline Script& Tap(Script& script, Place place, int holdPolls = 12) {
    return script.Click(place.x, place.y, holdPolls);
}

// Opens a sub-menu and clicks the item at position p.
inline Script& Choose(Script& script, Place menu, int p) {
    return Tap(Tap(script, menu), Position(p));
}

// Answers a frame prompt by typing the number, then gives the next prompt time to start.
inline Script& Frame(Script& script, int n) {
    return script.Polls(2).Keys(std::to_string(n) + "\r").Polls(12);
}

// Answers the frame prompts that follow, one after another, with the numbers given.
inline Script& Frames(Script& script, std::initializer_list<int> numbers) {
    for (int n : numbers) {
        Frame(script, n);
    }
    return script;
}

// Leaves the pointer over the grid's lower part, away from every control.
inline Script& Park(Script& script) {
    return script.Move(60, 178).Polls(4);
}

// BACK, held long enough for the second pass that goes back.
inline Script& Back(Script& script) {
    return Tap(script, {285, 184}, 20);
}

// Runs the main loop again under a new script, on the editor as the last run left it (that run
// ended between two passes, with the pointer drawn).
inline void Continue(const Script& script) {
    HidePointer(editor.pointerX, editor.pointerY);
    StartScript(script);
    RunMainLoop();
}

} // namespace frames_test
