#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/default_palette.h"
#include "editor/editor_state.h"
#include "editor/views.h"
#include "palette/color_menu.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/settings_file.h"
#include "tests/palette/palette_helpers.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/screen_checks.h"

namespace {

class ColorMenu : public InTempFolder {
  protected:
    void TearDown() override {
        injectedWriteFailureAfter = -1;
        InTempFolder::TearDown();
    }
};

// The pointer out of the way of every place a test looks at.
Script& Park(Script& s) {
    return s.Move(2, 197).Polls(6);
}

std::string ColorMessage(const std::string& text) {
    return AllHave(LabelPixels(text, 32, 156), 246);
}
bool ColorMessageLineEmpty() {
    return BoxHas(30, 155, 140, 161, 247).empty() && BoxHas(142, 155, 160, 168, 247).empty();
}

// Slider k shows v: the knob's top row, the line and the number.
std::string SliderShows(int k, int v) {
    const int left = 37 + 20 * k;
    std::string fault = BoxHas(left + 1, 126 - v, left + 8, 127 - v, 249);
    if (fault.empty()) {
        fault = BoxHas(left, 128 - v, left + 9, 128 - v, 248);
    }
    if (fault.empty()) {
        fault = AllHave(LabelPixels(std::to_string(v), left + 1, 134), 250);
    }
    return fault;
}

std::string CellMarked(int c, uint8_t colour) {
    return OutlineHas(189 + 5 * (c / 32), 19 + 5 * (c % 32), 194 + 5 * (c / 32), 24 + 5 * (c % 32),
                      colour);
}

} // namespace

TEST_F(ColorMenu, IsDrawnOverTheGridWithTheSlidersOfTheCurrentColour) {
    Script script;
    RunEditor(Park(OpenColorMenu(script)));
    struct Spot {
        int x, y;
        uint8_t colour;
        const char* what;
    };
    const Spot spots[] = {
        {6, 6, 247, "grid cover"},
        {184, 184, 247, "grid cover, far corner"},
        {15, 100, 243, "outermost panel outline"},
        {16, 100, 244, "second outline"},
        {17, 100, 245, "middle outline"},
        {18, 100, 244, "fourth outline"},
        {100, 100, 243, "panel inside"},
        {100, 38, 243, "title bar"},
        {100, 39, 244, "title bar"},
        {100, 40, 245, "title bar middle"},
        {17, 40, 245, "title bar middle, left end"},
        {100, 41, 244, "title bar"},
        {100, 42, 243, "title bar"},
        {29, 49, 247, "slider box, dark corner"},
        {30, 49, 245, "slider box, light top edge"},
        {102, 152, 245, "slider box, light right edge"},
        {102, 49, 243, "slider box, diagonal"},
        {101, 50, 243, "slider box, diagonal"},
        {30, 150, 247, "slider box, dark rim"},
        {32, 140, 243, "slider box inside"},
        {30, 155, 247, "message line face"},
        {29, 154, 244, "message line outline"},
        {100, 162, 244, "message line divider"},
        {141, 158, 244, "OK field divider"},
        {150, 162, 247, "OK field face"},
        {240, 140, 243, "the menu panel is blank while the colour menu runs"},
    };
    for (const Spot& s : spots) {
        EXPECT_EQ(Pixel(s.x, s.y), s.colour) << s.what << " at (" << s.x << ", " << s.y << ")";
    }
    EXPECT_EQ(AllHave(Text8Pixels("COLOR Menu", 53, 25), 242), "") << "title";
    EXPECT_EQ(OutlineHas(29, 154, 161, 169, 244), "");
    const char* const letters[] = {"R", "G", "B"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(AllHave(Text8Pixels(letters[k], 38 + 20 * k, 53), 241), "") << letters[k];
        EXPECT_EQ(OutlineHas(36 + 20 * k, 61, 47 + 20 * k, 131, 247), "") << "track " << k;
        EXPECT_EQ(OutlineHas(36 + 20 * k, 133, 47 + 20 * k, 140, 247), "") << "field " << k;
        EXPECT_EQ(BoxHas(37 + 20 * k, 62, 46 + 20 * k, 125, 0), "") << "track " << k;
        for (int y = 62; y <= 130; ++y) {
            const uint8_t want = y >= 64 && y <= 128 && y % 4 == 0 ? 246 : 243;
            EXPECT_EQ(Pixel(48 + 20 * k, y), want) << "tick column " << k << " at y " << y;
        }
        EXPECT_EQ(SliderShows(k, 0), "") << "colour 0 is black; slider " << k;
    }
    for (int m = 0; m <= 8; ++m) {
        EXPECT_EQ(AllHave(LabelPixels(std::to_string(64 - 8 * m), 90, 62 + 8 * m), 246), "")
            << "scale " << 64 - 8 * m;
    }
    struct Label {
        const char* text;
        int x, y;
    };
    const Label labels[] = {{"COPY", 123, 52},   {"SWAP", 123, 63},  {"MIX", 125, 74},
                            {"INVERT", 119, 85}, {"FADE", 123, 96},  {"RESTORE", 117, 107},
                            {"LOAD", 123, 118},  {"SAVE", 123, 129}, {"BACK", 123, 140}};
    for (int k = 0; k < 9; ++k) {
        const int top = 50 + 11 * k;
        EXPECT_EQ(AllHave(LabelPixels(labels[k].text, labels[k].x, labels[k].y), 241), "")
            << labels[k].text;
        EXPECT_EQ(Pixel(110, top), 247) << labels[k].text << ": top left corner";
        EXPECT_EQ(Pixel(130, top), 245) << labels[k].text << ": top edge";
        EXPECT_EQ(Pixel(150, top + 5), 245) << labels[k].text << ": right edge";
        EXPECT_EQ(Pixel(110, top + 5), 247) << labels[k].text << ": left edge";
        EXPECT_EQ(Pixel(130, top + 9), 247) << labels[k].text << ": bottom edge";
        EXPECT_EQ(Pixel(112, top + 2), 243) << labels[k].text << ": face";
    }
}

TEST_F(ColorMenu, BackBringsTheGridAndTheMainMenuBack) {
    Script script;
    ColorMenuButton(OpenColorMenu(script), backButton);
    RunEditor(Park(script), [] {
        FillBox(240, 40, 299, 99, 9);
        PutPixel(240 + 59, 40 + 59, 12);
    });
    EXPECT_EQ(editor.currentMenu, 0);
    EXPECT_EQ(AllHave(LabelPixels("COLORS", 274, 155), 240), "") << "the main menu is back";
    EXPECT_EQ(BoxHas(5, 5, 181, 181, 9), "") << "the grid shows the preview again";
    EXPECT_EQ(BoxHas(182, 182, 184, 184, 12), "") << "the grid's last cell";
}

TEST_F(ColorMenu, ThePressOnBackNeverReachesTheGrid) {
    Script script;
    TimedPress(OpenColorMenu(script), 130, 143, 400);
    RunEditor(Park(script), [] { SetCurrentColor(12); });
    EXPECT_EQ(editor.currentMenu, 0);
    const int cellX = (130 - 5) / 3, cellY = (143 - 5) / 3;
    EXPECT_EQ(Pixel(240 + cellX, 40 + cellY), 0) << "no pen dot in the preview";
    EXPECT_EQ(Pixel(130, 143), 0) << "no pen dot in the grid";
}

TEST_F(ColorMenu, SlidersSetTheComponentFromThePointerHeight) {
    struct Case {
        const char* what;
        int k;
        int pressY, releaseY;
        int value;
    };
    const Case cases[] = {
        {"red at the top of its track", 0, 67, 67, 63},
        {"red at the bottom", 0, 130, 130, 0},
        {"green in the middle", 1, 100, 100, 30},
        {"blue follows the held pointer", 2, 67, 120, 10},
    };
    for (const Case& c : cases) {
        Script script;
        ChooseColour(OpenColorMenu(script), 20);
        const int x = 41 + 20 * c.k;
        script.Move(x, c.pressY)
            .Passes(1)
            .Press()
            .Passes(3)
            .Move(x, (c.pressY + c.releaseY) / 2)
            .Passes(3);
        script.Move(x, c.releaseY).Passes(3).Release().Polls(4);
        RunEditor(Park(script), [] { Set(20, {5, 6, 7}); });
        PaletteEntry want{5, 6, 7};
        (c.k == 0 ? want.red : c.k == 1 ? want.green : want.blue) = static_cast<uint8_t>(c.value);
        EXPECT_EQ(Get(20), want) << c.what;
        EXPECT_EQ(editor.currentColor, 20) << c.what;
        EXPECT_EQ(SliderShows(c.k, c.value), "") << c.what;
        EXPECT_EQ(SliderShows((c.k + 1) % 3, (c.k + 1) % 3 + 5), "") << c.what << ": the others";
    }
}

TEST_F(ColorMenu, OperationsTakeTheirColoursFromThePrompts) {
    struct Case {
        const char* what;
        int button;
        std::vector<int> picks;
        std::function<void()> setUp;
        std::function<void(const Palette& before)> check;
    };
    const Case cases[] = {
        {"COPY 20 down to 10 onto 250 goes on at 0",
         copyButton,
         {20, 10, 250},
         [] {},
         [](const Palette& before) {
             for (int i = 0; i <= 10; ++i) {
                 EXPECT_EQ(Get((250 + i) % 256), before[10 + i]) << "entry " << (250 + i) % 256;
             }
             EXPECT_EQ(Get(5), before[5]);
             EXPECT_EQ(Get(249), before[249]);
         }},
        {"COPY 0..9 onto 5 does not smear",
         copyButton,
         {0, 9, 5},
         [] {},
         [](const Palette& before) {
             for (int i = 0; i <= 9; ++i) {
                 EXPECT_EQ(Get(5 + i), before[i]) << "entry " << 5 + i;
             }
         }},
        {"SWAP of a colour with itself",
         swapButton,
         {7, 7},
         [] {},
         [](const Palette& before) {
             for (int i = 0; i < 256; ++i) {
                 EXPECT_EQ(Get(i), before[i]) << "entry " << i;
             }
         }},
        {"SWAP of two colours",
         swapButton,
         {7, 100},
         [] {},
         [](const Palette& before) {
             EXPECT_EQ(Get(7), before[100]);
             EXPECT_EQ(Get(100), before[7]);
         }},
        {"MIX",
         mixButton,
         {1, 2, 3},
         [] {
             Set(1, {63, 0, 1});
             Set(2, {0, 63, 0});
         },
         [](const Palette&) {
             EXPECT_EQ(Get(3), (PaletteEntry{31, 31, 0}));
             EXPECT_EQ(Get(1), (PaletteEntry{63, 0, 1}));
             EXPECT_EQ(Get(2), (PaletteEntry{0, 63, 0}));
             EXPECT_EQ(SliderShows(0, 31), "") << "the sliders show the destination";
         }},
        {"INVERT of the interface colours",
         invertButton,
         {255, 240},
         [] {},
         [](const Palette& before) {
             for (int i = 230; i < 256; ++i) {
                 const PaletteEntry& b = before[i];
                 const PaletteEntry want = i < 240
                                               ? b
                                               : PaletteEntry{static_cast<uint8_t>(63 - b.red),
                                                              static_cast<uint8_t>(63 - b.green),
                                                              static_cast<uint8_t>(63 - b.blue)};
                 EXPECT_EQ(Get(i), want) << "entry " << i;
             }
         }},
        {"FADE from black at 0 to white at 63",
         fadeButton,
         {0, 63},
         [] {
             Set(0, {0, 0, 0});
             Set(63, {63, 63, 63});
         },
         [](const Palette&) {
             for (int k = 0; k <= 63; ++k) {
                 const auto v = static_cast<uint8_t>(k);
                 EXPECT_EQ(Get(k), (PaletteEntry{v, v, v})) << "entry " << k;
             }
         }},
        {"FADE of neighbours",
         fadeButton,
         {10, 11},
         [] {},
         [](const Palette& before) {
             EXPECT_EQ(Get(10), before[10]);
             EXPECT_EQ(Get(11), before[11]);
         }},
    };
    for (const Case& c : cases) {
        Script script;
        ColorMenuButton(OpenColorMenu(script), c.button);
        for (int colour : c.picks) {
            AnswerColours(script, {colour});
        }
        Palette before{};
        RunEditor(Park(script), [&] {
            SetAll(DistinctPalette());
            c.setUp();
            before = shadowPalette;
        });
        SCOPED_TRACE(c.what);
        c.check(before);
        const int last = c.picks.back();
        EXPECT_EQ(editor.currentColor, last) << "the last colour picked stays current";
        EXPECT_EQ(CellMarked(last, 15), "");
        EXPECT_TRUE(ColorMessageLineEmpty());
    }
}

TEST_F(ColorMenu, CapitalCBringsTheInterfaceColoursBack) {
    Script script;
    ColorMenuButton(OpenColorMenu(script), invertButton);
    AnswerColours(script, {240, 255}).Key('c').Polls(10);
    Script thenC = script;
    thenC.Key('C').Polls(10);
    RunEditor(Park(script));
    EXPECT_EQ(Get(243), (PaletteEntry{33, 33, 33})) << "lower-case c does nothing";

    RunEditor(Park(thenC));
    EXPECT_EQ(Get(243), (PaletteEntry{30, 30, 30}));
    EXPECT_EQ(Get(250), (PaletteEntry{10, 10, 50}));
    EXPECT_EQ(Get(255), (PaletteEntry{63, 63, 63}));
    EXPECT_EQ(editor.currentColor, 255);
    EXPECT_EQ(SliderShows(0, 63), "") << "the sliders show the restored colour";
}

TEST_F(ColorMenu, RestoreSetsTheBuiltInPaletteInterfaceColoursIncluded) {
    Script script;
    ColorMenuButton(OpenColorMenu(script), restoreButton);
    RunEditor(Park(script), [] { SetAll(DistinctPalette()); });
    EXPECT_EQ(Get(5), (PaletteEntry{42, 0, 42}));
    EXPECT_EQ(Get(72), (PaletteEntry{35, 35, 56}));
    EXPECT_EQ(Get(243), (PaletteEntry{30, 30, 30}));
    EXPECT_EQ(Get(254), (PaletteEntry{51, 15, 0}));
}

TEST_F(ColorMenu, APickInThePreviewMakesThatColourCurrent) {
    Script script;
    OpenColorMenu(script).Click(250, 50);
    RunEditor(Park(script), [] { PutPixel(250, 50, 12); });
    EXPECT_EQ(editor.currentColor, 12);
    EXPECT_EQ(CellMarked(12, 15), "");
    EXPECT_EQ(SliderShows(0, 63), "");
    EXPECT_EQ(SliderShows(1, 21), "");
    EXPECT_EQ(SliderShows(2, 21), "");
}

TEST_F(ColorMenu, SaveThenLoadBringsThePaletteBack) {
    Script script;
    ColorMenuButton(OpenColorMenu(script), saveButton).Polls(4).Keys("mine\r").Polls(10);
    ColorMenuButton(script, restoreButton);
    ColorMenuButton(script, loadButton).Click(100, 85).Polls(10); // the only file, selected: OK
    Palette saved{};
    RunEditor(Park(script), [&] {
        SetAll(DistinctPalette());
        Set(0, {7, 8, 9});
        saved = shadowPalette;
    });
    EXPECT_EQ(shadowPalette, saved);
    const std::vector<uint8_t> bytes = ReadBytes("MINE.PAL");
    ASSERT_EQ(bytes.size(), 773u);
    EXPECT_EQ(bytes[0], '*');
    EXPECT_EQ(bytes[3], 'L');
    EXPECT_EQ(bytes[4 + 3 * 100 + 2], saved[100].blue);
    EXPECT_EQ(bytes[772], '*');
    EXPECT_EQ(FindFiles("*"), std::vector<std::string>{"MINE.PAL"});
    EXPECT_EQ(Pixel(11, 41), 247) << "the menu is back where the file window was";
    EXPECT_EQ(Pixel(20, 100), 243);
    EXPECT_EQ(SliderShows(2, 9), "");
}

// SAVE goes straight to the typed name: a key already waiting when SAVE is pressed is its first
// character.
TEST_F(ColorMenu, AKeyWaitingWhenSaveIsPressedStartsTheName) {
    Script script;
    OpenColorMenu(script)
        .Move(130, 55 + 11 * saveButton)
        .Passes(1)
        .Key('a')
        .Press()
        .Polls(3)
        .Release();
    script.Polls(4).Keys("b\r").Polls(10);
    RunEditor(Park(script));
    EXPECT_EQ(FindFiles("*"), std::vector<std::string>{"AB.PAL"});
}

TEST_F(ColorMenu, LoadTakesOnlyWholePalettesAndSaysWhatItRefuses) {
    std::vector<uint8_t> full = {'*', 'P', 'A', 'L'};
    for (int i = 0; i < 256; ++i) {
        full.insert(full.end(), {static_cast<uint8_t>(63 - i % 64), 1, 2});
    }
    full[4] = 70; // entry 0 is (70, 128, 255): shown by its low six bits, (6, 0, 63)
    full[5] = 128;
    full[6] = 255;
    std::vector<uint8_t> lowerCase = full;
    lowerCase[2] = 'a';
    const std::string jasc = "JASC-PAL\r\n0100\r\n2\r\n255 0 131\r\n12 200 3\r\n";
    const std::string badJasc = "JASC-PAL\r\n0100\r\n3\r\n255 0 131\r\n";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message; // none when null
        bool loads;
    };
    const Case cases[] = {
        {"a file of 772 bytes", full, nullptr, true},
        {"a file that ends in the colours", std::vector<uint8_t>(full.begin(), full.begin() + 500),
         "BAD FILE", false},
        {"the magic in lower case", lowerCase, nullptr, false},
        {"a JASC palette", {jasc.begin(), jasc.end()}, nullptr, true},
        {"a JASC palette that lists too few colours",
         {badJasc.begin(), badJasc.end()},
         "BAD FILE",
         false},
    };
    for (const Case& c : cases) {
        WriteBytes("TRY.PAL", c.bytes);
        Script script;
        ColorMenuButton(OpenColorMenu(script), loadButton).Click(100, 85).Polls(20);
        Palette before{};
        RunEditor(Park(script), [&] {
            SetAll(DistinctPalette());
            before = shadowPalette;
        });
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MessageLineEmpty(), "");
        if (c.message != nullptr) {
            EXPECT_EQ(ColorMessage(c.message), "");
        } else {
            EXPECT_TRUE(ColorMessageLineEmpty());
        }
        if (!c.loads) {
            EXPECT_EQ(shadowPalette, before) << "nothing changes";
        } else if (c.bytes[0] == '*') {
            EXPECT_EQ(Get(0), (PaletteEntry{70, 128, 255})) << "stored as read";
            EXPECT_EQ(Get(200), (PaletteEntry{55, 1, 2}));
            EXPECT_EQ(SliderShows(0, 6), "");
            EXPECT_EQ(SliderShows(1, 0), "");
            EXPECT_EQ(SliderShows(2, 63), "");
        } else {
            EXPECT_EQ(Get(0), (PaletteEntry{63, 0, 32}));
            EXPECT_EQ(Get(1), (PaletteEntry{3, 50, 0}));
            EXPECT_EQ(Get(2), before[2]) << "entries the file does not list stay";
            EXPECT_EQ(SliderShows(2, 32), "");
        }
    }
}

TEST_F(ColorMenu, TheMessageEndsWithAClickThatGoesNoFurther) {
    WriteBytes("TRY.PAL", {'*', 'P', 'A', 'L', 1, 2, 3});
    Script script;
    ColorMenuButton(OpenColorMenu(script), loadButton).Click(100, 85).Polls(20);
    ColorMenuButton(script, copyButton).Polls(20); // answers the message, starts no COPY
    RunEditor(Park(script));
    EXPECT_TRUE(ColorMessageLineEmpty()) << "no message, no prompt";
}

TEST_F(ColorMenu, AFileGoneBeforeItIsReadIsNotFound) {
    StartEditor(Script().Polls(20));
    DrawColorMenu();
    try {
        LoadPaletteCommand("GONE.PAL");
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(AllHave(LabelPixels("NOT FOUND", 240, 127), 10), "");
}

TEST_F(ColorMenu, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const std::vector<uint8_t> old = {'*', 'P', 'A', 'L', 9, 9, 9};
    WriteBytes("KEEP.PAL", old);
    Script script;
    ColorMenuButton(OpenColorMenu(script), saveButton).Polls(4).Keys("KEEP\r").Polls(20);
    RunEditor(Park(script), [] { injectedWriteFailureAfter = 100; });
    EXPECT_EQ(ColorMessage("SAVE FAILED"), "");
    EXPECT_EQ(ReadBytes("KEEP.PAL"), old);
    EXPECT_EQ(FindFiles("*"), std::vector<std::string>{"KEEP.PAL"});
}

TEST_F(ColorMenu, ACancelledLoadPutsTheMenuBackAndChangesNothing) {
    WriteBytes("SOME.PAL", {'*', 'P', 'A', 'L'});
    Script script;
    ColorMenuButton(OpenColorMenu(script), loadButton).Click(100, 145).Polls(10); // CHANCEL
    Palette before{};
    RunEditor(Park(script), [&] { before = shadowPalette; });
    EXPECT_EQ(shadowPalette, before);
    EXPECT_EQ(Pixel(11, 41), 247) << "the grid cover where the file window was";
    EXPECT_EQ(Pixel(100, 100), 243) << "the panel";
    EXPECT_EQ(AllHave(LabelPixels("LOAD", 123, 118), 241), "");
    EXPECT_TRUE(ColorMessageLineEmpty());
}

namespace {

void WriteSettingsNaming(const std::string& paletteName) {
    SettingsRecord record;
    record.paletteName = paletteName;
    const auto bytes = EncodeSettingsRecord(record);
    WriteBytes(settingsFileName, {bytes.begin(), bytes.end()});
}

} // namespace

TEST_F(ColorMenu, TheStartPalettesInterfaceColoursAreTheOnesCBringsBack) {
    std::vector<uint8_t> bytes = {'*', 'P', 'A', 'L'};
    for (int i = 0; i < 256; ++i) {
        bytes.insert(bytes.end(),
                     {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(63 - i % 64), 5});
    }
    WriteBytes("MYPAL.pal", bytes);
    WriteSettingsNaming("MYPAL");
    Script script;
    ChooseColour(OpenColorMenu(script), 243);
    script.Move(41, 67).Passes(1).Press().Passes(3).Release().Polls(4); // red to 63
    Script thenC = script;
    thenC.Key('C').Polls(10);

    RunEditor(Park(script));
    EXPECT_EQ(Get(243), (PaletteEntry{63, 12, 5})) << "the slider changed the start palette's 243";
    EXPECT_EQ(Get(1), (PaletteEntry{1, 62, 5})) << "the start palette is in force";

    RunEditor(Park(thenC));
    EXPECT_EQ(Get(243), (PaletteEntry{51, 12, 5})) << "C brings back the start palette's 243";
    EXPECT_EQ(SliderShows(0, 51), "");
}

TEST_F(ColorMenu, AMissingStartPaletteIsPassedOverWithoutAWord) {
    WriteSettingsNaming("MYPAL");
    Script script;
    RunEditor(Park(script));
    EXPECT_EQ(MessageLineEmpty(), "");
    EXPECT_EQ(Get(1), (PaletteEntry{0, 0, 42})) << "the built-in palette";
    EXPECT_EQ(editor.savedUiColors[243 - 240], (PaletteEntry{30, 30, 30}));
}
