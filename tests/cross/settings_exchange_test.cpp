// The two programs share only the settings file: what pwsetup writes, pwedit starts with.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "setup/headless_backend.h"
#include "setup/setup_program.h"
#include "tests/support/editor_fixture.h"

namespace {

class SettingsExchange : public InTempFolder {};

} // namespace

TEST_F(SettingsExchange, TheEditorStartsWithTheSizeThatPwsetupWrote) {
    // Width and height 16 typed over the 60s, the other fields confirmed, then OK.
    StartKeys(KeyScript().Backspace(2).Keys("16").Enter().Backspace(2).Keys("16").Enter(4).Enter());
    std::string message;
    ASSERT_EQ(RunSetup(message), 0) << message;

    RunEditor(Script().Polls(3));
    EXPECT_EQ(editor.spriteWidth, 16);
    EXPECT_EQ(editor.spriteHeight, 16);
    EXPECT_EQ(editor.frameSize, 256);
    EXPECT_EQ(editor.maxFrames, 999);
    EXPECT_EQ(editor.speed, 150);
    EXPECT_EQ(Pixel(5 + 3 * 15 + 2, 5), 0) << "the grid's last column";
    EXPECT_EQ(Pixel(5 + 3 * 16, 6), 243) << "beyond the 16x16 grid";
}

TEST_F(SettingsExchange, AZeroWidthFromPwsetupGivesTheEditorItsDefault) {
    StartKeys(KeyScript().Backspace(2).Keys("0").Enter(5).Enter());
    std::string message;
    ASSERT_EQ(RunSetup(message), 0) << message;

    RunEditor(Script().Polls(3));
    EXPECT_EQ(editor.spriteWidth, 60);
    EXPECT_EQ(editor.spriteHeight, 60);
}
