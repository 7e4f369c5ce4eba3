#include <gtest/gtest.h>

#include "platform/button_latch.h"

TEST(ButtonLatch, AClickBetweenTwoReadsIsStillSeenDown) {
    ButtonLatch latch;
    LatchPress(latch, 1, 100);
    LatchRelease(latch, 1, 101);
    EXPECT_EQ(LatchRead(latch, 105), 1);
    EXPECT_EQ(LatchRead(latch, 106), 1) << "the same pass reads the buttons again";
    EXPECT_EQ(LatchRead(latch, 105 + minimumPressMs), 0);
}

TEST(ButtonLatch, AHeldButtonIsDownUntilItsRelease) {
    ButtonLatch latch;
    LatchPress(latch, 2, 0);
    EXPECT_EQ(LatchRead(latch, 10), 2);
    EXPECT_EQ(LatchRead(latch, 500), 2);
    LatchRelease(latch, 2, 600);
    EXPECT_EQ(LatchRead(latch, 601), 0) << "seen long ago, so the release counts at once";
}

TEST(ButtonLatch, ButtonsAreKeptApart) {
    ButtonLatch latch;
    LatchPress(latch, 1, 0);
    LatchPress(latch, 2, 0);
    EXPECT_EQ(LatchRead(latch, 1), 3);
    LatchRelease(latch, 2, 100);
    EXPECT_EQ(LatchRead(latch, 101), 1);
    LatchRelease(latch, 1, 200);
    EXPECT_EQ(LatchRead(latch, 201), 0);
}

TEST(ButtonLatch, TellsHowLongUntilAPendingReleaseFallsDue) {
    ButtonLatch latch;
    EXPECT_GT(LatchMsUntilRelease(latch, 0), 1000u);
    LatchPress(latch, 1, 0);
    LatchRelease(latch, 1, 1);
    EXPECT_EQ(LatchMsUntilRelease(latch, 2), 0u) << "not read yet: no rest before the read";
    LatchRead(latch, 10);
    EXPECT_EQ(LatchMsUntilRelease(latch, 20), minimumPressMs - 10);
}

TEST(ButtonLatch, FocusLossLetsGoOfEveryButton) {
    ButtonLatch latch;
    LatchPress(latch, 1, 0);
    LatchPress(latch, 4, 0);
    LatchRead(latch, 0);
    LatchReleaseAll(latch, 100);
    EXPECT_EQ(LatchRead(latch, 100), 0);
}
