#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/frame_store.h"
#include "editor/grid_band.h"
#include "editor/onion_skin.h"
#include "editor/preview_drawing.h"
#include "editor/views.h"
#include "frames/animation.h"
#include "frames/clear_copy.h"
#include "platform/key_bytes.h"
#include "platform/screen.h"
#include "platform/scripted_backend.h"
#include "tests/files/disk_scripts.h"
#include "tests/frames/frame_helpers.h"
#include "tests/palette/palette_helpers.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/system/system_scenarios.h"
#include "tests/tools/tool_scripts.h"

namespace {

class OnionSkinGrid : public InTempFolder {};

// --- Small frames drawn by hand, and the grid's screen pixels as rows of characters

const Legend ghostLegend = {{'.', 0}, {'2', 2}, {'a', 170}, {'b', 187}};

// Frames of 3 x 2 pixels, given as rows.
using Rows = std::vector<std::string>;

void StoreRows(uint16_t n, const Rows& rows) {
    uint8_t* slot = StoredFrameSlot(n);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            slot[y * rows[y].size() + x] = ColourOf(rows[y][x], ghostLegend);
        }
    }
}

// The screen pixels of the grid's first w x h cells, one character per pixel.
Rows GridPixels(int w, int h) {
    Rows rows;
    for (int y = 5; y < 5 + 3 * h; ++y) {
        std::string row;
        for (int x = 5; x < 5 + 3 * w; ++x) {
            row += CharOf(Pixel(x, y), ghostLegend);
        }
        rows.push_back(row);
    }
    return rows;
}

// Starts the editor without its loop on frames of width x height, `frames` of them.
void StartWithFrames(int width, int height, int frames) {
    frames_test::UseSettings(width, height, frames, 20);
    StartEditor(Script());
}

// --- The rule, worked out on its own for frames of any size

// Empty when every cell of the frame shows the onion skin's rule for the frames as they are now,
// else the first pixel that does not: a drawn cell all in its colour; an empty one in colour 0,
// with the previous frame's pixel in its middle and the next frame's in its bottom right corner
// where the view shows them and they are not 0.
std::string GridFollowsTheRule() {
    const int w = editor.spriteWidth;
    const int h = editor.spriteHeight;
    const int last = editor.maxFrames;
    const int n = editor.currentFrame;
    const uint8_t* previous = nullptr;
    const uint8_t* next = nullptr;
    if (last > 1 && editor.onionSkin != OnionSkin::off) {
        previous = StoredFrameSlot(static_cast<uint16_t>(n == 1 ? last : n - 1));
        if (editor.onionSkin == OnionSkin::previousAndNext) {
            next = StoredFrameSlot(static_cast<uint16_t>(n == last ? 1 : n + 1));
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t colour = Pixel(previewX + x, previewY + y);
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    uint8_t want = colour;
                    if (colour == 0 && i == 1 && j == 1 && previous != nullptr) {
                        want = previous[y * w + x];
                    }
                    if (colour == 0 && i == 2 && j == 2 && next != nullptr) {
                        want = next[y * w + x];
                    }
                    const uint8_t got = Pixel(5 + 3 * x + i, 5 + 3 * y + j);
                    if (got != want) {
                        return "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                               ") pixel (" + std::to_string(i) + ", " + std::to_string(j) +
                               ") is " + std::to_string(got) + ", not " + std::to_string(want);
                    }
                }
            }
        }
    }
    return {};
}

// How many pixels of the frame's grid cells are a mark: differ from the cell's top left pixel.
int MarksShown() {
    int marks = 0;
    for (int y = 0; y < editor.spriteHeight; ++y) {
        for (int x = 0; x < editor.spriteWidth; ++x) {
            const uint8_t base = Pixel(5 + 3 * x, 5 + 3 * y);
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    marks += Pixel(5 + 3 * x + i, 5 + 3 * y + j) != base ? 1 : 0;
                }
            }
        }
    }
    return marks;
}

// The first screen pixel where `compared` holds that differs from the saved screen, or empty.
std::string FirstChange(const std::array<uint8_t, screenSize>& before,
                        const std::function<bool(int x, int y)>& compared) {
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const uint8_t now = screen[y * screenWidth + x];
            const uint8_t then = before[y * screenWidth + x];
            if (compared(x, y) && now != then) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(now) + ", was " + std::to_string(then);
            }
        }
    }
    return {};
}

// Frames of the scenarios: a sparse picture of its own in each, so that every frame has empty
// pixels where its neighbours have drawn ones.
uint8_t SparsePixel(int n, int x, int y) {
    return (x * 3 + y * 5 + n) % 4 == 0 ? static_cast<uint8_t>(20 + 10 * n + (x + y) % 3) : 0;
}

void StoreSparseFrames(int frames) {
    for (int n = 1; n <= frames; ++n) {
        uint8_t* slot = StoredFrameSlot(static_cast<uint16_t>(n));
        for (int y = 0; y < editor.spriteHeight; ++y) {
            for (int x = 0; x < editor.spriteWidth; ++x) {
                slot[y * editor.spriteWidth + x] = SparsePixel(n, x, y);
            }
        }
    }
}

} // namespace

TEST_F(OnionSkinGrid, TheCellsFollowTheRule) {
    // Frame 1 "a.a/.a.", frame 2 ".2./...", frame 3 "b../.bb"; the previous frame's mark is the
    // middle pixel of a cell, the next frame's its bottom right pixel.
    const Rows one = {"a.a", ".a."};
    const Rows two = {".2.", "..."};
    const Rows three = {"b..", ".bb"};
    struct Case {
        const char* what;
        std::vector<Rows> frames;
        uint16_t current;
        OnionSkin view;
        Rows grid;
    };
    const Case cases[] = {
        {"frame 2 of 3, previous and next",
         {one, two, three},
         2,
         OnionSkin::previousAndNext,
         {"...222...", ".a.222.a.", "..b222...", ".........", "....a....", ".....b..b"}},
        {"frame 2 of 3, previous only",
         {one, two, three},
         2,
         OnionSkin::previous,
         {"...222...", ".a.222.a.", "...222...", ".........", "....a....", "........."}},
        {"frame 2 of 3, off",
         {one, two, three},
         2,
         OnionSkin::off,
         {"...222...", "...222...", "...222...", ".........", ".........", "........."}},
        {"frame 1 of 3: the previous frame is the last",
         {one, two, three},
         1,
         OnionSkin::previousAndNext,
         {"aaa...aaa", "aaa...aaa", "aaa..2aaa", "...aaa...", "...aaa.b.", "...aaa..."}},
        {"frame 3 of 3: the next frame is the first",
         {one, two, three},
         3,
         OnionSkin::previousAndNext,
         {"bbb......", "bbb.2....", "bbb.....a", "...bbbbbb", "...bbbbbb", "...bbbbbb"}},
        {"frame 2 of 2: frame 1 is previous and next",
         {one, two},
         2,
         OnionSkin::previousAndNext,
         {"...222...", ".a.222.a.", "..a222..a", ".........", "....a....", ".....a..."}},
        {"a single frame has nothing to show",
         {one},
         1,
         OnionSkin::previousAndNext,
         {"aaa...aaa", "aaa...aaa", "aaa...aaa", "...aaa...", "...aaa...", "...aaa..."}},
    };
    for (const Case& c : cases) {
        StartWithFrames(3, 2, static_cast<int>(c.frames.size()));
        ASSERT_EQ(editor.maxFrames, c.frames.size()) << c.what;
        for (size_t n = 0; n < c.frames.size(); ++n) {
            StoreRows(static_cast<uint16_t>(n + 1), c.frames[n]);
        }
        editor.onionSkin = c.view;
        ShowFrame(c.current);
        RedrawGrid();
        EXPECT_EQ(GridPixels(3, 2), c.grid) << c.what;
        EXPECT_EQ(BoxHas(5 + 9, 5, 185, 185, 243), "") << c.what << ": right of the frame";
        EXPECT_EQ(BoxHas(5, 5 + 6, 185, 185, 243), "") << c.what << ": below the frame";
        for (size_t n = 0; n < c.frames.size(); ++n) {
            const uint8_t* slot = StoredFrameSlot(static_cast<uint16_t>(n + 1));
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(slot[i], ColourOf(c.frames[n][i / 3][i % 3], ghostLegend))
                    << c.what << ": frame " << n + 1 << " byte " << i << " stays";
            }
        }
        EXPECT_EQ(PreviewPicture(ghostLegend, 0, 0, 3, 2), c.frames[c.current - 1])
            << c.what << ": the preview shows the frame alone";
    }
}

TEST_F(OnionSkinGrid, ACellWrittenAloneLooksAsTheWholeGridDrawsIt) {
    // Frame 2 of 3 with the ghost of both neighbours; each writer changes the frame in grid and
    // preview as the commands do, and the grid must then be what RedrawGrid makes of it.
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const auto atCell = [](int x, int y) {
        editor.mouseX = static_cast<int16_t>(GridX(x));
        editor.mouseY = static_cast<int16_t>(GridY(y));
    };
    const Case cases[] = {
        {"the pen in colour 0 over a drawn cell",
         [&] {
             editor.currentColor = 0;
             atCell(1, 1);
             PlotAtPointer();
         }},
        {"the eraser",
         [&] {
             atCell(1, 1);
             EraseAtPointer();
         }},
        {"the pen in colour 2 over an empty cell",
         [&] {
             editor.currentColor = 2;
             atCell(2, 0);
             PlotAtPointer();
         }},
        {"a grid line in colour 0",
         [] {
             DrawGridLine(0, 0, 2, 1, 0);
             DrawLine(previewX, previewY, previewX + 2, previewY + 1, 0);
         }},
        {"a grid box in colour 0",
         [] {
             DrawGridBox(0, 0, 2, 1, 0);
             DrawFrameBox(previewX, previewY, previewX + 2, previewY + 1, 0);
         }},
        {"a grid circle in colour 0",
         [] {
             DrawGridCircle(1, 0, 1, 0);
             DrawPreviewCircle(previewX + 1, previewY, 1, 0);
         }},
    };
    for (const Case& c : cases) {
        StartWithFrames(3, 2, 3);
        StoreRows(1, {"a.a", ".a."});
        StoreRows(2, {"22.", "222"});
        StoreRows(3, {"b.b", ".bb"});
        editor.onionSkin = OnionSkin::previousAndNext;
        ShowFrame(2);
        RedrawGrid();
        c.write();
        const Rows written = GridPixels(3, 2);
        RedrawGrid();
        EXPECT_EQ(written, GridPixels(3, 2)) << c.what;
        EXPECT_EQ(GridFollowsTheRule(), "") << c.what;
    }
}

TEST_F(OnionSkinGrid, ABandGivesTheMarksBackWhenItIsErased) {
    StartWithFrames(3, 2, 3);
    StoreRows(1, {"a..", "..."});
    StoreRows(3, {"b..", "..."});
    editor.onionSkin = OnionSkin::previousAndNext;
    ShowFrame(2);
    RedrawGrid();
    const Rows before = GridPixels(3, 2);
    ASSERT_EQ(before[1][1], 'a');
    ASSERT_EQ(before[2][2], 'b');
    for (int colour = 0; colour < 256; ++colour) {
        editor.currentColor = static_cast<int16_t>(colour);
        PlotGridCell(0, 0, bandDrawCode());
        // The band shows over the whole cell, the marks moved along with it.
        const uint8_t shown = colour == 0 ? 255 : colour;
        ASSERT_EQ(Pixel(5, 5), shown) << "colour " << colour;
        ASSERT_EQ(Pixel(6, 6), colour == 0 ? 255 - 170 : (170 + colour) % 256) << colour;
        ASSERT_EQ(Pixel(7, 7), colour == 0 ? 255 - 187 : (187 + colour) % 256) << colour;
        PlotGridCell(0, 0, bandEraseCode());
        ASSERT_EQ(GridPixels(3, 2), before) << "colour " << colour;
    }
}

TEST_F(OnionSkinGrid, ClearOneShowsTheNeighboursInTheEmptiedFrame) {
    StartWithFrames(3, 2, 3);
    StoreRows(1, {"a.a", ".a."});
    StoreRows(2, {"222", "222"});
    StoreRows(3, {"b..", ".bb"});
    editor.onionSkin = OnionSkin::previousAndNext;
    ShowFrame(2);
    RedrawGrid();
    ASSERT_EQ(MarksShown(), 0) << "frame 2 has no empty cell";
    ClearOneFrame();
    EXPECT_EQ(GridPixels(3, 2),
              (Rows{".........", ".a.....a.", "..b......", ".........", "....a....", ".....b..b"}));
}

// --- Key O in the main loop

namespace {

// Frames of 12 x 10, six of them, frame 3 current, as the editor shows it after stepping there.
class OnionSkinScenes : public InTempFolder {
  protected:
    static constexpr int width = 12;
    static constexpr int height = 10;
    static constexpr int frames = 6;

    // Whether screen pixel (x, y) lies in one of the frame's grid cells.
    static bool InGrid(int x, int y) {
        return x >= 5 && x < 5 + 3 * width && y >= 5 && y < 5 + 3 * height;
    }

    static void PrepareFrames() {
        StoreSparseFrames(frames);
        ShowFrame(3);
        RedrawGrid();
    }

    void SetUp() override {
        InTempFolder::SetUp();
        frames_test::UseSettings(width, height, frames, 20);
    }
};

} // namespace

TEST_F(OnionSkinScenes, KeyOStepsThroughTheViewsInTheMainLoopOnly) {
    struct Case {
        const char* what;
        Script keys;
        OnionSkin view;
        uint16_t frame = 3;
    };
    const Case cases[] = {
        {"O", Script().Key('O').Polls(12), OnionSkin::previous},
        {"o", Script().Key('o').Polls(12), OnionSkin::previous},
        {"O o", Script().Keys("Oo").Polls(12), OnionSkin::previousAndNext},
        {"o O o: back to off", Script().Keys("oOo").Polls(16), OnionSkin::off},
        {"O o O o: round again", Script().Keys("OoOo").Polls(20), OnionSkin::previous},
        {"End, whose scan code is the byte of O", Script().Extended(scanEnd).Polls(12),
         OnionSkin::off},
        {"other keys", Script().Keys("pP0C").Extended(scanF1 + 8).Polls(8), OnionSkin::off},
        {"O typed into a frame question", Script().Click(245, 107).Keys("O4\r").Polls(8),
         OnionSkin::off, 4},
    };
    for (const Case& c : cases) {
        RunEditor(c.keys, PrepareFrames);
        EXPECT_EQ(editor.onionSkin, c.view) << c.what;
        EXPECT_EQ(editor.currentFrame, c.frame) << c.what;
        EXPECT_EQ(GridFollowsTheRule(), "") << c.what;
    }
}

TEST_F(OnionSkinScenes, OAndOTwiceMoreGiveTheScreenBackExactly) {
    // The screen as start-up draws it, with the ruler whole beside a frame smaller than the grid
    // area; frame 1 is blank and its neighbours, frames 6 and 2, have pixels in the store.
    frames_test::UseSettings(10, 8, frames, 20);
    std::array<uint8_t, screenSize> before{};
    Script script;
    script.Move(GridX(4), GridY(3)).Polls(4); // the pointer over cells that gain marks
    RunEditor(script, [] {
        StoreSparseFrames(frames);
        std::memset(StoredFrameSlot(1), 0, editor.frameSize);
    });
    ASSERT_EQ(Pixel(185, 8), 0) << "a tick of the ruler as start-up draws it";
    HidePointer(editor.pointerX, editor.pointerY);
    before = screen;
    for (OnionSkin view : {OnionSkin::previous, OnionSkin::previousAndNext, OnionSkin::off}) {
        // O with the pointer over the grid, then a move away and back over cells with marks.
        StartScript(Script()
                        .Move(GridX(4), GridY(3))
                        .Polls(4)
                        .Key('O')
                        .Polls(12)
                        .Move(GridX(7), GridY(6))
                        .Polls(4)
                        .Move(GridX(4), GridY(3))
                        .Polls(4));
        RunMainLoop();
        HidePointer(editor.pointerX, editor.pointerY);
        ASSERT_EQ(editor.onionSkin, view);
        EXPECT_EQ(GridFollowsTheRule(), "")
            << "view " << static_cast<int>(view) << ": the pointer left no old pixels behind";
        if (view != OnionSkin::off) {
            EXPECT_GT(MarksShown(), 0) << "view " << static_cast<int>(view);
        }
        // Nothing but the frame's cells differs from the screen with the ghost off.
        const auto outsideCells = [](int x, int y) {
            return !(x >= 5 && x < 5 + 30 && y >= 5 && y < 5 + 24);
        };
        EXPECT_EQ(FirstChange(before, outsideCells), "") << "view " << static_cast<int>(view);
    }
    EXPECT_TRUE(screen == before) << "three presses give the screen without the onion skin back";
}

// --- Every tool and command does the same with the ghost on as with it off

namespace {

// What a run leaves behind, apart from the grid.
struct Outcome {
    std::vector<uint8_t> store;   // frames 1..maxFrames
    std::vector<uint8_t> preview; // the 60x60 window
    std::vector<uint8_t> outside; // every screen pixel but the frame's grid cells
    std::vector<int> state;
    std::map<std::string, std::vector<uint8_t>> files;
};

Outcome Take() {
    Outcome o;
    for (uint16_t n = 1; n <= editor.maxFrames; ++n) {
        const uint8_t* slot = StoredFrameSlot(n);
        o.store.insert(o.store.end(), slot, slot + editor.frameSize);
    }
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const bool preview =
                x >= previewX && x < previewX + 60 && y >= previewY && y < previewY + 60;
            const bool cell = x >= 5 && x < 5 + 3 * editor.spriteWidth && y >= 5 &&
                              y < 5 + 3 * editor.spriteHeight;
            (preview ? o.preview : o.outside).push_back(cell ? 0 : Pixel(x, y));
        }
    }
    o.state = {editor.currentFrame, editor.currentColor,  editor.currentTool, editor.spriteWidth,
               editor.spriteHeight, editor.maxFrames,     editor.speed,       editor.getMode,
               editor.shiftWraps,   editor.coordinatesOn, editor.currentMenu};
    o.state.insert(o.state.end(), editor.undoBuffer.begin(), editor.undoBuffer.end());
    o.state.insert(o.state.end(), editor.blockBuffer.begin(), editor.blockBuffer.end());
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        o.files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    }
    return o;
}

// Where two byte lists first differ, or empty.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) {
        return std::to_string(a.size()) + " bytes against " + std::to_string(b.size());
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " against " +
                   std::to_string(b[i]);
        }
    }
    return {};
}

// Places the scripts press, beyond those of the frame and system helpers.

} // namespace

TEST_F(OnionSkinScenes, EveryToolAndCommandDoesTheSameWithTheGhostOn) {
    using namespace frames_test;
    struct Case {
        const char* what;
        std::function<void(Script&)> steps;
        bool marksLeft = true; // false where no frame has a pixel left to show
    };
    const auto shape = [](int tool, int colour) {
        return [=](Script& s) {
            ChooseColour(ChooseTool(s, tool), colour);
            DragCells(s, {{3, 0}, {8, 2}, {4, 7}, {9, 6}});
        };
    };
    const Case cases[] = {
        {"pen in colour 9",
         [](Script& s) {
             DragCells(ChooseColour(s, 9), {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {3, 2}});
         }},
        {"pen in colour 0 over drawn pixels",
         [](Script& s) {
             DragCells(s, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
         }},
        {"the right button",
         [](Script& s) {
             for (int x = 0; x < 6; ++x) {
                 s.Click(GridX(x), GridY(1), 8, 4, 2);
             }
         }},
        {"line in colour 9", shape(1, 9)},
        {"line in colour 0", shape(1, 0)},
        {"box in colour 9", shape(2, 9)},
        {"box in colour 0", shape(2, 0)},
        {"filled box in colour 0", shape(3, 0)},
        {"filled box in colour 200", shape(3, 200)},
        {"circle in colour 0", shape(4, 0)},
        {"circle in colour 9", shape(4, 9)},
        {"filled circle in colour 0", shape(5, 0)},
        {"filled circle in colour 9", shape(5, 9)},
        {"FILL of the empty area in colour 9",
         [](Script& s) { ChooseColour(ChooseTool(s, 6), 9).Click(GridX(1), GridY(0)); }},
        {"FILL of a drawn pixel in colour 0",
         [](Script& s) { ChooseTool(s, 6).Click(GridX(3), GridY(0)); }},
        {"GET, then PUT in another frame",
         [](Script& s) {
             DragCells(ChooseTool(s, 7), {{1, 1}, {5, 4}});
             s.Click(258, 107, 4);
             DragCells(s, {{6, 5}, {7, 6}, {8, 6}});
         }},
        {"shift up held, then left",
         [](Script& s) {
             TimedPress(s, 308, 41, 30);
             OnePassPress(s, 308, 60);
         }},
        {"CUT, then shift right and down",
         [](Script& s) {
             s.Click(308, 93);
             OnePassPress(s, 308, 79);
             OnePassPress(s, 308, 59);
         }},
        {"FLIP X", [](Script& s) { Choose(s, flipMenu, 2); }},
        {"FLIP Y", [](Script& s) { Choose(s, flipMenu, 3); }},
        {"CLEAR ONE", [](Script& s) { Choose(s, clearMenu, 2); }},
        {"CLEAR SOME",
         [](Script& s) {
             Tap(Frames(Choose(s, clearMenu, 4), {2, 4}), messageOk);
         }},
        {"CLEAR ALL", [](Script& s) { Tap(Choose(s, clearMenu, 3), messageOk); }, false},
        {"COPY LAST", [](Script& s) { Choose(s, copyMenu, 2); }},
        {"COPY ONE",
         [](Script& s) {
             Frames(Choose(s, copyMenu, 3), {5, 2});
         }},
        {"COPY SOME",
         [](Script& s) {
             Frames(Choose(s, copyMenu, 4), {1, 2, 5});
         }},
        {"MIX",
         [](Script& s) {
             Frames(Choose(s, copyMenu, 5), {1, 2, 4});
         }},
        {"a line, then UPS LAST",
         [](Script& s) {
             DragCells(ChooseColour(ChooseTool(s, 1), 9), {{0, 9}, {11, 0}});
             Choose(s, undoMenu, 2);
         }},
        {"a dot, then UPS ALL",
         [](Script& s) {
             s.Click(GridX(1), GridY(0));
             Choose(s, undoMenu, 3);
         }},
        {"the rocker: forward once, back four times round past frame 1",
         [](Script& s) {
             s.Click(258, 107, 4);
             for (int i = 0; i < 4; ++i) {
                 s.Click(274, 107, 4);
             }
         }},
        {"a frame number typed", [](Script& s) { s.Click(245, 107).Keys("5\r").Polls(12); }},
        {"a question browsed with the rocker",
         [](Script& s) {
             Choose(s, copyMenu, 3);
             s.Click(258, 107, 4).Click(258, 107, 4);
             Tap(s, messageOk);
             Frames(s, {1});
         }},
        {"the play button", [](Script& s) { TimedPress(s, 290, 107, 90); }},
        {"ANIMATE FORWARD 2 to 5",
         [](Script& s) {
             Tap(Frames(Choose(s, animateMenu, 2), {2, 5}).Ms(150), nowhere);
         }},
        {"ANIMATE CYCLE 6 to 1",
         [](Script& s) {
             Tap(Frames(Choose(s, animateMenu, 4), {6, 1}).Ms(250), nowhere);
         }},
        {"SAVE, then LOAD",
         [](Script& s) {
             Disk(s, saveX, saveY).Polls(4).Keys("GHOST\r").Keys("1\r").Keys("6\r").Polls(60);
             Disk(s, loadX, loadY).Click(selectorOkX, selectorOkY).Polls(10);
         }},
        {"SAVE, then LOAD with O in the file window",
         [](Script& s) {
             Disk(s, saveX, saveY).Polls(4).Keys("GHOST\r").Keys("2\r").Keys("4\r").Polls(60);
             Disk(s, loadX, loadY).Polls(8).Key('O').Polls(12);
         }},
        {"SIZE, converting the frames", [](Script& s) { SizeCells(s, 2, 1, 9, 8, yesX); }},
        {"SCAN", [](Script& s) { ChooseSystemItem(s, scanPosition).Polls(20); }},
        {"a line taken back with Ctrl+Z and done again with Ctrl+Y",
         [](Script& s) {
             DragCells(ChooseColour(ChooseTool(s, 1), 9), {{0, 9}, {11, 0}});
             s.Key(keyUndo).Polls(8).Key(keyRedo).Polls(8).Key(keyUndo).Polls(8);
         }},
        {"CLEAR SOME taken back from frame 1, which shows the lowest frame it changed",
         [](Script& s) {
             Tap(Frames(Choose(s, clearMenu, 4), {3, 4}), messageOk);
             s.Click(245, 107).Keys("1\r").Polls(12).Key(keyUndo).Polls(8);
         }},
        {"SIZE taken back and done again",
         [](Script& s) {
             SizeCells(s, 2, 1, 9, 8, yesX);
             s.Key(keyUndo).Polls(8).Key(keyRedo).Polls(8).Key(keyUndo).Polls(8);
         }},
        {"INFO", [](Script& s) { ChooseSystemItem(s, infoPosition).Polls(8).Click(150, 192); }},
        {"COLORS and BACK", [](Script& s) { ColorMenuButton(OpenColorMenu(s), backButton); }},
        {"the coordinates over the grid",
         [](Script& s) {
             s.Click(33, 191);
             for (int x = 0; x < 12; ++x) {
                 s.Move(GridX(x), GridY(x % 10)).Polls(4);
             }
         }},
    };
    for (const Case& c : cases) {
        Outcome outcomes[2];
        for (int ghost = 0; ghost < 2; ++ghost) {
            for (const auto& entry : std::filesystem::directory_iterator(".")) {
                std::filesystem::remove_all(entry.path());
            }
            frames_test::UseSettings(width, height, frames, 20);
            // The same number of keys either way: two that step the onion skin, or two that do
            // nothing.
            Script script;
            script.Keys(ghost == 1 ? "Oo" : "xx").Polls(12);
            c.steps(script);
            RunEditor(::Park(script), PrepareFrames);
            ASSERT_EQ(editor.onionSkin, ghost == 1 ? OnionSkin::previousAndNext : OnionSkin::off)
                << c.what;
            if (ghost == 1) {
                EXPECT_EQ(GridFollowsTheRule(), "") << c.what << ": the ghost follows the frames";
                EXPECT_EQ(MarksShown() > 0, c.marksLeft) << c.what << ": the ghost shows";
            } else {
                EXPECT_EQ(GridShowsPreview(), "") << c.what << ": the grid without the onion skin";
                EXPECT_EQ(MarksShown(), 0) << c.what;
            }
            outcomes[ghost] = Take();
        }
        const Outcome& off = outcomes[0];
        const Outcome& on = outcomes[1];
        EXPECT_EQ(FirstDifference(on.store, off.store), "") << c.what << ": the frame store";
        EXPECT_EQ(FirstDifference(on.preview, off.preview), "") << c.what << ": the preview";
        EXPECT_EQ(FirstDifference(on.outside, off.outside), "")
            << c.what << ": the screen outside the grid";
        EXPECT_TRUE(on.state == off.state) << c.what << ": the editor's state";
        EXPECT_TRUE(on.files == off.files) << c.what << ": the files";
    }
}

TEST_F(OnionSkinScenes, ABandDraggedOverTheGhostLeavesNoTrace) {
    // The drag goes out over cells with marks and comes back to its start, where the band is one
    // cell; every other cell must show the ghost as before.
    for (int tool : {1, 2, 3, 4, 5, 7}) {
        for (int colour : {0, 9, 200}) {
            Script script;
            script.Keys("Oo").Polls(12);
            ChooseColour(ChooseTool(script, tool), colour);
            DragCells(script, {{0, 0}, {6, 3}, {11, 9}, {2, 8}, {0, 0}}, true);
            std::array<uint8_t, screenSize> before{};
            RunEditor(script, [&] {
                PrepareFrames();
                editor.onionSkin = OnionSkin::previousAndNext;
                RedrawGrid();
                before = screen;
                editor.onionSkin = OnionSkin::off;
                RedrawGrid();
            });
            ASSERT_EQ(editor.onionSkin, OnionSkin::previousAndNext);
            const auto cellsButTheStart = [](int x, int y) {
                return InGrid(x, y) && !(x < 8 && y < 8);
            };
            EXPECT_EQ(FirstChange(before, cellsButTheStart), "")
                << "tool " << tool << ", colour " << colour;
            EXPECT_NE(BoxHas(5, 5, 7, 7, 0), "")
                << "tool " << tool << ", colour " << colour << ": the band shows at the start";
            EXPECT_EQ(frames_test::StoredFrame(3), frames_test::WorkingCopy())
                << "tool " << tool << ", colour " << colour << ": the frame is untouched";
        }
    }
}

TEST_F(OnionSkinScenes, PlaybackShowsTheFramesAloneAndTheGhostComesBackWhenItStops) {
    // Stopped by a press after 450 ms at 100 ms a frame.
    Script script;
    script.Ms(450).Press().Polls(4).Release().Polls(4);
    StartEditor(script);
    StoreSparseFrames(frames);
    editor.speed = 100;
    editor.onionSkin = OnionSkin::previousAndNext;
    ShowFrame(3);
    RedrawGrid();
    ASSERT_GT(MarksShown(), 0);
    const std::array<uint8_t, screenSize> before = screen;
    std::vector<int> shown;
    SetWaitObserver([&](uint32_t) {
        if (editor.currentFrame != 3 || !shown.empty()) {
            shown.push_back(editor.currentFrame);
        }
        EXPECT_EQ(frames_test::WorkingCopy(), frames_test::StoredFrame(editor.currentFrame))
            << "frame " << editor.currentFrame << ": the preview holds the frame alone";
        EXPECT_EQ(FirstChange(before, InGrid), "")
            << "frame " << editor.currentFrame << ": the grid is not drawn during play";
    });
    AnimateForward(2, 5);
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 2}));
    EXPECT_EQ(editor.currentFrame, 2);
    EXPECT_EQ(GridFollowsTheRule(), "") << "the ghost of frames 1 and 3 around frame 2";
    EXPECT_GT(MarksShown(), 0);
}
