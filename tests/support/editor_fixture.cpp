/*
 * Runs the editor under a scripted backend inside a temporary working folder, and offers the
 * script pieces and file helpers such tests need. Control goes from StartEditor, which installs
 * the script and then calls StartUp, through an optional callback to RunMainLoop, which ends when
 * the script throws ScriptEnded. Files are named relative to the working folder, so the fixtures
 * change into their own folder first.
 */
#include "tests/support/editor_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "editor/main_loop.h"
#include "platform/screen.h"

void InTempFolder::SetUp() {
    previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "pw-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the real
    // name only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::current_path(folder);
}

void InTempFolder::TearDown() {
    // Step out before deleting, or the process would be left in a working folder that no longer
    // exists.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

void InTempStateFolder::SetUp() {
    // Must come first, because the next line builds on the folder it creates.
    InTempFolder::SetUp();
    SetForTest("XDG_STATE_HOME", (folder / "state").string());
}

void InTempStateFolder::TearDown() {
    // The newest first, so that a variable set twice gets back what it had before the test.
    for (auto variable = kept.rbegin(); variable != kept.rend(); ++variable) {
        const auto& [name, value] = *variable;
        // No value means the variable was unset before, which is not the same as set to an empty
        // string.
        if (value.has_value()) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    kept.clear();
    InTempFolder::TearDown();
}

void InTempStateFolder::SetForTest(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    kept.emplace_back(name, old == nullptr ? std::nullopt : std::optional<std::string>(old));
    setenv(name.c_str(), value.c_str(), 1);
}

std::string InTempStateFolder::Journals() const {
    return (folder / "state" / "pix-weaver").string();
}

void RunEditor(const Script& script, const std::function<void()>& afterStartUp) {
    StartEditor(script);
    if (afterStartUp) {
        afterStartUp();
    }
    RunMainLoop();
}

// RunMainLoop catches only ScriptEnded, so ProgramEnded passes through it to here, as it does from
// StartUp or the callback. A ScriptEnded thrown before the main loop is not caught.
int RunEditorUntilEnd(const Script& script, const std::function<void()>& afterStartUp) {
    try {
        RunEditor(script, afterStartUp);
    } catch (const ProgramEnded& ended) {
        return ended.code;
    }
    return -1;
}

void StartEditor(const Script& script) {
    StartScript(script);
    StartUp();
}

void RunMainLoop() {
    try {
        MainLoop();
    } catch (const ScriptEnded&) {
    }
}

Script& OnePassPress(Script& script, int x, int y) {
    return script.Move(x, y).Passes(1).Press().Polls(2).Release().Polls(8);
}

Script ParkedKeys(std::initializer_list<uint8_t> keys) {
    Script script;
    script.Move(150, 192).Polls(4);
    for (uint8_t key : keys) {
        script.Key(key).Polls(6);
    }
    return script;
}

Script& TimedPress(Script& script, int x, int y, uint32_t milliseconds) {
    return script.Move(x, y).Polls(1).Press().Ms(milliseconds).Release().Polls(8);
}

void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void WriteSettingsForSize(int width, int height) {
    // The frame limit is stored low byte first: 0xE7, 0x03 is 0x03E7 = 999, and 0x96 is 150. Width
    // and height get one byte each, so 256 would be written as 0.
    WriteBytes("PIXWEAVE.INI",
               {static_cast<uint8_t>(width), static_cast<uint8_t>(height), 0xE7, 0x03, 0x96, 0, 0});
}

std::vector<uint8_t> ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened gives an empty vector, just like an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint8_t Pixel(int x, int y) {
    return screen[y * screenWidth + x];
}
