#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "setup/setup_options.h"

TEST(SetupOptions, HelpAndVersionEndTheProgramAFileIsRefusedAndNothingElseStopsIt) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<int> code;
    };
    const Case cases[] = {
        {{}, std::nullopt},    {{"--help"}, 0},     {{"--version"}, 0},
        {{"PIXWEAVE.INI"}, 2}, {{"--no-intro"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"pwsetup"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::FILE* sink = std::fopen("/dev/null", "w");
        EXPECT_EQ(TakeSetupOptions(static_cast<int>(argv.size()), argv.data(), sink, sink), c.code)
            << (c.arguments.empty() ? "(none)" : c.arguments[0]);
        std::fclose(sink);
    }
}
