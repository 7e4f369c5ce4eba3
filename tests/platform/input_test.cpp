/*
 * Drives the mouse, keyboard and waiting code from scripted input and checks the positions, button
 * masks, keys and virtual time that come back. A test hands a Script to StartScript, and calls
 * such as MouseButtons then use up its polls. Once these are spent the next such call throws
 * ScriptEnded, so a script needs enough Polls for the calls made after it.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/scripted_backend.h"
#include "platform/system.h"

TEST(Mouse, ARangeWithSwappedCornersLimitsThePointerTheSameWay) {
    struct Case {
        int x, y;
        int16_t expectedX, expectedY;
    };
    const Case cases[] = {
        {400, 300, 319, 199}, {-20, -5, 0, 0}, {319, 199, 319, 199}, {17, 23, 17, 23}};
    for (bool swapped : {false, true}) {
        MouseReset();
        if (swapped) {
            MouseSetRange(319, 199, 0, 0);
        } else {
            MouseSetRange(0, 0, 319, 199);
        }
        for (const Case& c : cases) {
            StartScript(Script().Move(c.x, c.y).Polls(1));
            // Starts from a value outside the range, so a call that wrote nothing would be
            // noticed.
            int16_t x = -1;
            int16_t y = -1;
            MouseGetPosition(x, y);
            EXPECT_EQ(x, c.expectedX) << c.x << (swapped ? " swapped" : "");
            EXPECT_EQ(y, c.expectedY) << c.y << (swapped ? " swapped" : "");
        }
    }
}

TEST(Mouse, ASmallerRangeHoldsThePointerInside) {
    MouseReset();
    MouseSetRange(10, 20, 30, 40);
    StartScript(Script().Move(100, 5).Polls(1));
    int16_t x = 0;
    int16_t y = 0;
    MouseGetPosition(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 20);
    // The range outlives the test; resetting it keeps the small box from limiting later ones.
    MouseReset();
}

TEST(Mouse, ButtonBitsAreReportedAsAWholeMask) {
    StartScript(Script()
                    .Press(leftButton)
                    .Polls(1)
                    .Press(leftButton | rightButton)
                    .Polls(1)
                    .Press(middleButton)
                    .Polls(1)
                    .Release()
                    .Polls(1));
    EXPECT_EQ(MouseButtons(), 1);
    EXPECT_EQ(MouseButtons(), 3);
    // The result is 4 and not 7: each Press replaces the whole mask instead of adding to it.
    EXPECT_EQ(MouseButtons(), 4);
    EXPECT_EQ(MouseButtons(), 0);
}

TEST(Keyboard, ExtendedKeysArriveAsZeroAndTheirScanCode) {
    StartScript(Script().Key('a').Extended(scanF1 + 8).Key(keyEnter).Polls(10));
    EXPECT_EQ(ReadKey(), 'a');
    // One extended key takes two reads, first 0 and then the scan code.
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(ReadKey(), 67) << "F9";
    EXPECT_EQ(ReadKey(), keyEnter);
    EXPECT_FALSE(KeyPressed());
}

TEST(Keyboard, DiscardDropsEveryWaitingKey) {
    StartScript(Script().Keys("123").Polls(3));
    EXPECT_TRUE(KeyPressed());
    DiscardKeys();
    EXPECT_FALSE(KeyPressed());
}

TEST(ScriptedBackend, EndsTheRunWhenTheScriptIsUsedUp) {
    StartScript(Script().Polls(3));
    EXPECT_NO_THROW(MouseButtons());
    EXPECT_NO_THROW(MouseButtons());
    EXPECT_NO_THROW(MouseButtons());
    EXPECT_THROW(MouseButtons(), ScriptEnded);
}

TEST(ScriptedBackend, WaitsCostOnlyVirtualTime) {
    StartScript(Script().Press().Ms(250).Release().Polls(2));
    int steps = 0;
    while (MouseButtons() != 0) {
        ++steps;
        // Each pass takes 101 ms, 100 for the wait and 1 for the poll, so the release at 250 is
        // first seen by the fourth poll.
        Wait(100);
    }
    EXPECT_EQ(steps, 3) << "held at 1, 102 and 203 ms; released at 304";
    EXPECT_GE(Ticks(), 300u);
}

TEST(ScriptedBackend, ProgramEndIsCaught) {
    EXPECT_THROW(ExitProgram(0), ProgramEnded);
}
