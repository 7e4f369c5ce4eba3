// Helpers for tests that run the editor under the scripted backend in a folder of their own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scripted_backend.h"

// Each test runs in a fresh empty folder, which is removed afterwards.
class InTempFolder : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder;

  private:
    std::filesystem::path previous;
};

// The same, with XDG_STATE_HOME leading into the folder, so that the recovery journals of the
// test go to Journals(), never among the user's own. The environment is restored afterwards.
class InTempStateFolder : public InTempFolder {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Sets an environment variable until the test ends.
    void SetForTest(const std::string& name, const std::string& value);
    // The folder of the journals.
    std::string Journals() const;

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept;
};

// Runs StartUp and the main loop under the script until the script runs out; afterStartUp, when
// given, runs in between, to prepare what the script works on.
void RunEditor(const Script& script, const std::function<void()>& afterStartUp = {});
// The same, until the script runs out or the program ends: the exit code then, else -1.
int RunEditorUntilEnd(const Script& script, const std::function<void()>& afterStartUp = {});

// StartUp under the script, without the main loop: the test then calls procedures directly and
// the script answers their input loops.
void StartEditor(const Script& script);
// The main loop until the script runs out.
void RunMainLoop();

// The screen point in the middle of frame cell (x, y) of the grid, where a script presses it.
inline int GridX(int cell) {
    return 6 + 3 * cell;
}
inline int GridY(int cell) {
    return 6 + 3 * cell;
}
// A click inside colour c of the palette grid, column c div 32 and row c mod 32: c becomes the
// current colour, or the colour a palette command asked for.
inline Script& ChooseColour(Script& script, int c) {
    return script.Click(191 + 5 * (c / 32), 21 + 5 * (c % 32));
}

// A left press seen by exactly one pass of the main loop: the pass reads the position, sees the
// button in the loop and in the dispatcher, and finds it released at the dispatcher's second read.
Script& OnePassPress(Script& script, int x, int y);
// Keys typed in the main loop (Ctrl+Z, Ctrl+Y, ...), with the pointer parked below the grid.
Script ParkedKeys(std::initializer_list<uint8_t> keys);
// A left press at (x, y) held for the given virtual milliseconds, then released.
Script& TimedPress(Script& script, int x, int y, uint32_t milliseconds);

void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes);
// The settings file for frames of width x height, at most 999 frames, speed 150.
void WriteSettingsForSize(int width, int height);
std::vector<uint8_t> ReadBytes(const std::string& name);

// The screen pixel at (x, y).
uint8_t Pixel(int x, int y);
