#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "palette/palette_operations.h"
#include "platform/screen.h"
#include "tests/palette/palette_helpers.h"

TEST(CopyEntries, CopiesTheWholeSourceBeforeWritingAndWrapsPast255) {
    struct Case {
        const char* what;
        int s, e, d;
    };
    const Case cases[] = {
        {"source given backwards, destination past 255", 20, 10, 250},
        {"overlapping, destination above the source", 0, 9, 5},
        {"overlapping, destination below the source", 5, 14, 0},
        {"one entry onto itself", 7, 7, 7},
        {"the whole palette shifted by one", 0, 255, 1},
    };
    for (const Case& c : cases) {
        const Palette before = DistinctPalette();
        SetAll(before);
        CopyEntries(static_cast<uint8_t>(c.s), static_cast<uint8_t>(c.e),
                    static_cast<uint8_t>(c.d));
        const int low = std::min(c.s, c.e);
        const int count = std::abs(c.e - c.s) + 1;
        std::array<bool, 256> written{};
        for (int i = 0; i < count; ++i) {
            const int to = (c.d + i) % 256;
            written[to] = true;
            EXPECT_EQ(Get(to), before[low + i]) << c.what << ": entry " << to;
        }
        for (int i = 0; i < 256; ++i) {
            if (!written[i]) {
                EXPECT_EQ(Get(i), before[i]) << c.what << ": entry " << i << " is not written";
            }
        }
    }
}

TEST(CopyEntries, TwentyDownToTenOnto250FillsTheTopAndGoesOnAtZero) {
    const Palette before = DistinctPalette();
    SetAll(before);
    CopyEntries(20, 10, 250);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(Get(250 + i), before[10 + i]) << "entry " << 250 + i;
    }
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(Get(i), before[16 + i]) << "entry " << i;
    }
    EXPECT_EQ(Get(5), before[5]);
    EXPECT_EQ(Get(249), before[249]);
}

TEST(SwapEntries, ExchangesTwoEntriesAndLeavesOneWithItselfAlone) {
    const Palette before = DistinctPalette();
    SetAll(before);
    SwapEntries(3, 200);
    EXPECT_EQ(Get(3), before[200]);
    EXPECT_EQ(Get(200), before[3]);
    SwapEntries(9, 9);
    EXPECT_EQ(Get(9), before[9]);
}

TEST(MixEntries, TakesTheMeanRoundedDownAndKeepsTheSources) {
    struct Case {
        const char* what;
        PaletteEntry a, b, mixed;
    };
    const Case cases[] = {
        {"halves rounded down", {63, 0, 1}, {0, 63, 0}, {31, 31, 0}},
        {"equal colours", {10, 20, 30}, {10, 20, 30}, {10, 20, 30}},
        {"bright ends", {63, 63, 63}, {61, 62, 63}, {62, 62, 63}},
    };
    for (const Case& c : cases) {
        Set(1, c.a);
        Set(2, c.b);
        Set(3, {5, 5, 5});
        MixEntries(1, 2, 3);
        EXPECT_EQ(Get(3), c.mixed) << c.what;
        EXPECT_EQ(Get(1), c.a) << c.what;
        EXPECT_EQ(Get(2), c.b) << c.what;
    }
    Set(1, {63, 0, 1});
    Set(2, {0, 63, 0});
    MixEntries(1, 2, 1);
    EXPECT_EQ(Get(1), (PaletteEntry{31, 31, 0})) << "into its own first source";
}

TEST(InvertEntries, InvertsEveryEntryOfTheRangeInEitherOrder) {
    for (const auto& [s, e] : {std::pair{240, 255}, std::pair{255, 240}}) {
        const Palette before = DistinctPalette();
        SetAll(before);
        InvertEntries(static_cast<uint8_t>(s), static_cast<uint8_t>(e));
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry want = i >= 240
                                          ? PaletteEntry{static_cast<uint8_t>(63 - before[i].red),
                                                         static_cast<uint8_t>(63 - before[i].green),
                                                         static_cast<uint8_t>(63 - before[i].blue)}
                                          : before[i];
            EXPECT_EQ(Get(i), want) << s << ".." << e << ": entry " << i;
        }
    }
}

TEST(FadeEntries, GivesTheExactRampBetweenTheEnds) {
    struct Case {
        const char* what;
        int s, e;
        PaletteEntry first, last;
        // red, green and blue of the entries strictly between the ends, in ascending order
        std::vector<std::array<int, 3>> between;
    };
    const Case cases[] = {
        {"step 2.5 rises 0, 2, 5, 7, 10",
         10,
         14,
         {0, 10, 0},
         {10, 0, 0},
         {{2, 7, 0}, {5, 5, 0}, {7, 2, 0}}},
        {"1 to 3 over six steps reaches 2 at the middle; falling 3 to 1 keeps 2 there",
         0,
         6,
         {1, 3, 0},
         {3, 1, 0},
         {{1, 2, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}, {2, 1, 0}}},
        {"given backwards", 14, 10, {10, 0, 0}, {0, 10, 0}, {{2, 7, 0}, {5, 5, 0}, {7, 2, 0}}},
    };
    for (const Case& c : cases) {
        SetAll(DistinctPalette());
        Set(c.s, c.first);
        Set(c.e, c.last);
        FadeEntries(static_cast<uint8_t>(c.s), static_cast<uint8_t>(c.e));
        const int low = std::min(c.s, c.e);
        for (size_t j = 0; j < c.between.size(); ++j) {
            const auto& rgb = c.between[j];
            EXPECT_EQ(Get(low + 1 + static_cast<int>(j)),
                      (PaletteEntry{static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                                    static_cast<uint8_t>(rgb[2])}))
                << c.what << ": entry " << low + 1 + j;
        }
        EXPECT_EQ(Get(c.s), c.first) << c.what << ": the ends keep their colours";
        EXPECT_EQ(Get(c.e), c.last) << c.what;
    }
}

TEST(FadeEntries, BlackToWhiteOverSixtyFourEntriesIsTheGreyOfEachIndex) {
    SetAll(DistinctPalette());
    Set(0, {0, 0, 0});
    Set(63, {63, 63, 63});
    FadeEntries(0, 63);
    for (int k = 0; k <= 63; ++k) {
        const auto v = static_cast<uint8_t>(k);
        EXPECT_EQ(Get(k), (PaletteEntry{v, v, v})) << "entry " << k;
    }
    EXPECT_EQ(Get(64), DistinctPalette()[64]);
}

TEST(FadeEntries, NeighboursChangeNothing) {
    const Palette before = DistinctPalette();
    SetAll(before);
    FadeEntries(10, 11);
    FadeEntries(12, 12);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(Get(i), before[i]) << "entry " << i;
    }
}

TEST(FadeValue, IsTheTruncatedExactRunningValue) {
    struct Case {
        int cs, ce, n, j, value;
    };
    const Case cases[] = {
        {1, 3, 6, 3, 2},                       // whole in exact arithmetic: 1 + 3 x 1/3
        {0, 9, 63, 7, 1},                      // 7 x 9/63 is exactly 1
        {0, 9, 63, 6, 0},                      // 54/63
        {0, 63, 63, 62, 62}, {10, 0, 4, 1, 7}, // 7.5: truncating only the step would give 8
        {10, 0, 4, 3, 2},                      // 2.5
        {63, 0, 63, 1, 62},  {5, 5, 9, 4, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FadeValue(c.cs, c.ce, c.n, c.j), c.value)
            << c.cs << " to " << c.ce << " over " << c.n << ", step " << c.j;
    }
}

TEST(ValuesAbove63, AreShownAndComputedByTheirLowSixBitsAndMovedWhole) {
    Set(1, {70, 128, 255}); // shown as (6, 0, 63)
    Set(2, {0, 10, 1});
    EXPECT_EQ(ShownEntry(1), (PaletteEntry{6, 0, 63}));

    MixEntries(1, 2, 3);
    EXPECT_EQ(Get(3), (PaletteEntry{3, 5, 32}));

    InvertEntries(1, 1);
    EXPECT_EQ(Get(1), (PaletteEntry{57, 63, 0}));

    Set(1, {70, 128, 255});
    Set(5, {0, 0, 0});
    FadeEntries(1, 5); // 6 to 0, 0 to 0, 63 to 0 over four steps
    EXPECT_EQ(Get(2), (PaletteEntry{4, 0, 47}));

    CopyEntries(1, 1, 9);
    EXPECT_EQ(Get(9), (PaletteEntry{70, 128, 255}));
    SwapEntries(1, 2);
    EXPECT_EQ(Get(2), (PaletteEntry{70, 128, 255}));
}
