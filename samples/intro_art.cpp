#include "samples/intro_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "files/sprite_file.h"
#include "palette/builtin_palette.h"
#include "palette/palette_format.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/font8.h"
#include "platform/screen.h"
#include "platform/small_font.h"
#include "samples/sample_seed.h"
#include "system/intro_layout.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int frameWidth = 93;
constexpr int frameHeight = 30;
constexpr int frameCount = introClosingLast;

// A picture of one frame, row by row.
using Picture = std::array<uint8_t, frameWidth * frameHeight>;

// ---- The palette: four ramps of sixteen shades, dark to light, on black.

struct Ramp {
    int first;
    PaletteEntry dark, middle, light;
};

constexpr Ramp gold{16, {9, 4, 0}, {50, 30, 4}, {63, 60, 36}};
constexpr Ramp teal{32, {0, 6, 10}, {4, 38, 44}, {42, 63, 60}};
constexpr Ramp rose{48, {10, 1, 7}, {50, 12, 30}, {63, 44, 52}};
constexpr Ramp violet{64, {3, 2, 8}, {18, 12, 38}, {46, 42, 63}};
constexpr Ramp grey{80, {5, 5, 7}, {30, 30, 34}, {63, 63, 63}};
constexpr Ramp ramps[] = {gold, teal, rose, violet, grey};

uint8_t Mix(uint8_t a, uint8_t b, double t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

PaletteBytes IntroPalette() {
    // The interface colours stay as the editor has them.
    PaletteBytes palette = DefaultPaletteBytes();
    for (const Ramp& ramp : ramps) {
        for (int level = 0; level < 16; ++level) {
            const bool low = level < 8;
            const PaletteEntry& from = low ? ramp.dark : ramp.middle;
            const PaletteEntry& to = low ? ramp.middle : ramp.light;
            const double t = low ? level / 8.0 : (level - 8) / 7.0;
            SetEntryBytes(palette, ramp.first + level, Mix(from.red, to.red, t),
                          Mix(from.green, to.green, t), Mix(from.blue, to.blue, t));
        }
    }
    return palette;
}

uint8_t Shade(const Ramp& ramp, int level) {
    return static_cast<uint8_t>(ramp.first + std::clamp(level, 0, 15));
}

// ---- The title, "PIX-WEAVER", in letters of 2x2 screen pixels per cell.

struct TitleGlyph {
    char code;
    std::array<std::string_view, 9> rows;
};

constexpr TitleGlyph titleGlyphs[] = {
    {'P',
     {"#####.", "##..##", "##..##", "##..##", "#####.", "##....", "##....", "##....", "##...."}},
    {'I', {"####", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "####"}},
    {'X',
     {"##..##", "##..##", ".####.", ".####.", "..##..", ".####.", ".####.", "##..##", "##..##"}},
    {'-', {"....", "....", "....", "....", "####", "....", "....", "....", "...."}},
    {'W',
     {"##...##", "##...##", "##...##", "##...##", "##.#.##", "##.#.##", "#######", ".##.##.",
      ".#...#."}},
    {'E',
     {"######", "##....", "##....", "##....", "#####.", "##....", "##....", "##....", "######"}},
    {'A',
     {".####.", "##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##", "##..##"}},
    {'V',
     {"##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####.", ".####.", "..##.."}},
    {'R',
     {"#####.", "##..##", "##..##", "##..##", "#####.", "####..", "##.##.", "##..##", "##..##"}},
};

constexpr std::string_view titleText = "PIX-WEAVER";
constexpr int titleScale = 2;
constexpr int titleTop = 15;

const TitleGlyph& GlyphOf(char code) {
    for (const TitleGlyph& glyph : titleGlyphs) {
        if (glyph.code == code) {
            return glyph;
        }
    }
    return titleGlyphs[0];
}

int GlyphWidth(const TitleGlyph& glyph) {
    return static_cast<int>(glyph.rows[0].size());
}

using Mask = std::array<bool, screenSize>;

bool At(const Mask& mask, int x, int y) {
    return x >= 0 && y >= 0 && x < screenWidth && y < screenHeight && mask[y * screenWidth + x];
}

// The letters' cells, centred on the screen.
Mask TitleMask() {
    int cells = -1;
    for (char c : titleText) {
        cells += GlyphWidth(GlyphOf(c)) + 1;
    }
    Mask mask{};
    int x = screenWidth / 2 - cells * titleScale / 2;
    for (char c : titleText) {
        const TitleGlyph& glyph = GlyphOf(c);
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < GlyphWidth(glyph); ++column) {
                if (glyph.rows[row][column] != '#') {
                    continue;
                }
                for (int dy = 0; dy < titleScale; ++dy) {
                    for (int dx = 0; dx < titleScale; ++dx) {
                        const int px = x + column * titleScale + dx;
                        const int py = titleTop + row * titleScale + dy;
                        mask[py * screenWidth + px] = true;
                    }
                }
            }
        }
        x += (GlyphWidth(glyph) + 1) * titleScale;
    }
    return mask;
}

// Gold letters lit from above, crossed by the diagonal ribs of a twill, with a dark rim and a
// violet shadow.
void DrawTitle() {
    const Mask mask = TitleMask();
    constexpr int height = 9 * titleScale;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (At(mask, x, y)) {
                int level = 14 - (y - titleTop) * 7 / (height - 1);
                if (!At(mask, x, y - 1)) {
                    level = 15;
                } else if (((x + y) / 2) % 3 == 0) {
                    level -= 3;
                }
                PutPixel(x, y, Shade(gold, level));
                continue;
            }
            bool rim = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    rim = rim || At(mask, x + dx, y + dy);
                }
            }
            if (rim) {
                PutPixel(x, y, Shade(violet, 2));
            } else if (At(mask, x - 2, y - 2)) {
                PutPixel(x, y, Shade(violet, 5));
            }
        }
    }
}

// ---- The tagline between two twisted cords.

constexpr std::string_view tagline = "SPRITE ANIMATION EDITOR";

void DrawCord(int left, int right, int top) {
    for (int x = left; x <= right; ++x) {
        for (int r = 0; r < 3; ++r) {
            if (((x - r) & 3) == 3) {
                continue;
            }
            const bool strand = (((x - r) >> 2) & 1) != 0;
            PutPixel(x, top + r, Shade(gold, (strand ? 11 : 7) - r));
        }
    }
}

void DrawTagline() {
    const int width = static_cast<int>(tagline.size()) * smallCharPitch - 1;
    const int left = screenWidth / 2 - width / 2;
    DrawShadowedLabel(left, 72, tagline, Shade(teal, 13), Shade(violet, 3));
    DrawCord(left - 3, left + width + 2, 64);
    DrawCord(left - 3, left + width + 2, 81);
}

// ---- A swatch of plain weave: teal warp, gold weft, each thread 3 pixels with a gap of 1.

constexpr int swatchThreads = 6;
constexpr int swatchX = 10; // in the picture of frame 6
constexpr int swatchY = 3;

// The level of a thread 3 pixels across at offset 0..2: lit on its upper or left side.
int ThreadLevel(int offset) {
    constexpr int levels[] = {11, 13, 7};
    return levels[offset];
}

void DrawSwatch(Picture& picture) {
    const int size = swatchThreads * 4 - 1;
    for (int v = 0; v < size; ++v) {
        for (int u = 0; u < size; ++u) {
            const int a = u % 4;
            const int b = v % 4;
            const bool warpOnTop = (u / 4 + v / 4) % 2 == 0;
            uint8_t colour = 0;
            if (a != 3 && (b == 3 || warpOnTop)) {
                colour = Shade(teal, ThreadLevel(a) - (warpOnTop ? 0 : 4));
            } else if (b != 3) {
                colour = Shade(gold, ThreadLevel(b) - (warpOnTop ? 4 : 0));
            }
            picture[(swatchY + v) * frameWidth + swatchX + u] = colour;
        }
    }
}

// ---- The plait of the loop: three strands turning about one another, fading at both ends.

const Ramp* const strandRamps[] = {&gold, &teal, &rose};

// The plait keeps to the upper two thirds of its frame: the closing animation, drawn later at a
// place that overlaps the lower left corner of the right-hand copy, must find nothing there.
Picture PlaitFrame(int step) {
    Picture picture{};
    constexpr double wave = frameWidth / 2.0; // two turns across, so the ends match
    constexpr double amplitude = 6.0;
    constexpr double middle = 9.5;
    for (int x = 0; x < frameWidth; ++x) {
        struct Strand {
            double y, depth;
            const Ramp* ramp;
        };
        std::array<Strand, 3> strands{};
        for (int k = 0; k < 3; ++k) {
            const double angle = 2 * pi * (x / wave - step / 12.0) + 2 * pi * k / 3;
            strands[k] = {middle + amplitude * std::sin(angle), std::cos(angle), strandRamps[k]};
        }
        std::sort(strands.begin(), strands.end(),
                  [](const Strand& a, const Strand& b) { return a.depth < b.depth; });
        const double fade = std::clamp(std::min(x, frameWidth - 1 - x) / 14.0, 0.0, 1.0);
        for (const Strand& strand : strands) {
            const int top = static_cast<int>(std::lround(strand.y)) - 2;
            for (int r = 0; r < 5; ++r) {
                constexpr int across[] = {9, 13, 11, 8, 5};
                const double level = (across[r] + 2.5 * strand.depth) * fade;
                if (level < 1.0) {
                    continue;
                }
                picture[(top + r) * frameWidth + x] =
                    Shade(*strand.ramp, static_cast<int>(std::lround(level)));
            }
        }
    }
    return picture;
}

// ---- The closing: a shuttle flies out of the swatch, drawing a woven ribbon behind it; a
// gleam runs along the finished ribbon.

constexpr int ribbonTop = 11;
constexpr int ribbonHeight = 8;
constexpr int fringeFrom = frameWidth - 7;

// A band with a chevron pattern in rose and teal between gold edges.
void DrawRibbon(Picture& picture, int end, int gleam) {
    const bool finished = end >= frameWidth;
    for (int x = 0; x < std::min(end, frameWidth); ++x) {
        for (int r = 0; r < ribbonHeight; ++r) {
            const bool edge = r == 0 || r == ribbonHeight - 1;
            const int fromMiddle = std::abs(2 * r - (ribbonHeight - 1)) / 2;
            int level = edge ? 8 : 12 - fromMiddle;
            const Ramp* ramp = edge ? &gold : ((x + fromMiddle) / 3) % 2 == 0 ? &rose : &teal;
            if (finished && x >= fringeFrom) {
                // loose threads at the end: every other row runs on
                if (r % 2 == 0 || x - fringeFrom > 4 - (r % 4)) {
                    continue;
                }
                ramp = &rose;
                level = 9;
            }
            if (gleam >= 0 && std::abs(x - r / 2 - gleam) <= 1) {
                level += 4;
            }
            picture[(ribbonTop + r) * frameWidth + x] = Shade(*ramp, level);
        }
    }
}

void DrawShuttle(Picture& picture, int tip) {
    constexpr int length = 15;
    const int middle = ribbonTop + ribbonHeight / 2;
    for (int i = 0; i < length; ++i) {
        const int x = tip - i;
        if (x < 0 || x >= frameWidth) {
            continue;
        }
        const double fromEnd = std::min(i, length - 1 - i);
        const int half = std::min(4, static_cast<int>(fromEnd * 0.9));
        for (int dy = -half; dy <= half - 1; ++dy) {
            int level = 8 - dy;
            if (dy == -half) {
                level = 14;
            }
            if (i >= 5 && i <= 9 && dy >= -1 && dy <= 0) {
                level = 2; // the slot where the bobbin sits
            }
            picture[(middle + dy) * frameWidth + x] = Shade(gold, level);
        }
    }
}

Picture ClosingFrame(int step) {
    Picture picture{};
    constexpr int pace = 10;
    constexpr int shuttleLength = 14;
    // The first step at which the shuttle has flown out and the ribbon is whole.
    constexpr int finishedAt = (frameWidth + shuttleLength - 8 + pace - 1) / pace;
    const int tip = 8 + step * pace;
    if (step < finishedAt) {
        DrawRibbon(picture, tip - shuttleLength, -1);
        DrawShuttle(picture, tip);
    } else {
        // The gleam runs on the way out; the last picture, which stays, has none.
        constexpr int gleams[] = {15, 45, 75};
        const int after = step - finishedAt;
        DrawRibbon(picture, frameWidth,
                   after < 3 && step < frameCount - introClosingFirst ? gleams[after] : -1);
    }
    return picture;
}

// ---- The still pictures: the screen drawn whole, each still cut from its place.

Picture Cut(const IntroPlace& place) {
    Picture picture{};
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const int sx = place.x + x;
            const int sy = place.y + y;
            if (sx < screenWidth && sy < screenHeight) {
                picture[y * frameWidth + x] = screen[sy * screenWidth + sx];
            }
        }
    }
    return picture;
}

// Leaves 0 where a still drawn later covers this one, so the file does not carry what is never
// seen.
void BlankCovered(Picture& picture, size_t index) {
    const IntroPlace& place = introStills[index];
    for (size_t later = index + 1; later < std::size(introStills); ++later) {
        const IntroPlace& cover = introStills[later];
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                const int dx = place.x + x - cover.x;
                const int dy = place.y + y - cover.y;
                if (dx >= 0 && dx < frameWidth && dy >= 0 && dy < frameHeight) {
                    picture[y * frameWidth + x] = 0;
                }
            }
        }
    }
}

Picture SwatchFrame() {
    Picture picture{};
    DrawSwatch(picture);
    return picture;
}

// The file's frames, frame n at n - 1; frame 8 is never drawn and stays blank.
using IntroFrames = std::vector<Picture>;

void Put(IntroFrames& frames, const Picture& picture, int frame) {
    frames[frame - 1] = picture;
}

} // namespace

bool WriteIntroFile(std::string& problem) {
    IntroFrames frames(frameCount);
    ClearScreen(0);
    DrawTitle();
    DrawTagline();
    DrawText8("V" + std::string(pixWeaverVersion), 14, 186, Shade(grey, 8));
    for (size_t i = 0; i < std::size(introStills); ++i) {
        Picture picture = Cut(introStills[i]);
        BlankCovered(picture, i);
        Put(frames, picture, introStills[i].frame);
    }
    // The swatch, with a hint beside it that the closing animation covers once a key is pressed.
    Picture swatch = SwatchFrame();
    ClearScreen(0);
    DrawLabel(46, 13, "PRESS A KEY", Shade(grey, 8));
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 40; x < frameWidth; ++x) {
            swatch[y * frameWidth + x] = screen[y * screenWidth + x];
        }
    }
    Put(frames, swatch, 6);
    ClearScreen(0);

    for (int n = introLoopFirst; n <= introLoopLast; ++n) {
        Put(frames, PlaitFrame(n - introLoopFirst), n);
    }
    for (int n = introClosingFirst; n <= introClosingLast; ++n) {
        Put(frames, ClosingFrame(n - introClosingFirst), n);
    }

    for (int n = 1; n <= frameCount; ++n) {
        const size_t pairBytes =
            2 * EncodeFrameRuns(frames[n - 1].data(), frames[n - 1].size()).size();
        if (pairBytes > introRecordBufferSize) {
            problem = "frame " + std::to_string(n) + " takes " + std::to_string(pairBytes) +
                      " bytes of runs, more than the intro reader holds";
            return false;
        }
    }
    const bool written = WriteFileWith(introFileName, [&](OutputFile& file) {
        return WriteSpriteFrames(file, frameWidth, frameHeight, frameCount, IntroPalette(),
                                 sampleFillerSeed, [&](uint16_t n) { return frames[n].data(); });
    });
    if (!written) {
        problem = "cannot write " + std::string(introFileName);
        return false;
    }
    return true;
}
