#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace {

constexpr HelpLine demoLines[] = {
    {"FILE", "a file to work on"},
    {"--quiet", "say less"},
};

constexpr ProgramDescription demo = {
    "demo", "[--quiet] [FILE]", "A program to test with.", demoLines, 1, "Some notes."};

struct Outcome {
    std::optional<int> code;
    CommandLine commandLine;
    std::string out, err;
};

Outcome Read(std::vector<const char*> arguments, const ProgramDescription& program = demo) {
    arguments.insert(arguments.begin(), "demo");
    Outcome outcome;
    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0;
    size_t errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    outcome.code = ReadCommandLine(static_cast<int>(arguments.size()), arguments.data(), program,
                                   outcome.commandLine, out, err);
    std::fclose(out);
    std::fclose(err);
    outcome.out = outText;
    outcome.err = errText;
    std::free(outText);
    std::free(errText);
    return outcome;
}

} // namespace

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndEndWithZero) {
    const Outcome help = Read({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Usage: demo [--quiet] [FILE]\n", 0), 0u) << help.out;
    for (const char* text : {"A program to test with.", "FILE", "a file to work on", "--quiet",
                             "--help", "--version", "Some notes."}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
    EXPECT_TRUE(help.err.empty());

    const Outcome version = Read({"FILE.SPR", "--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "demo (Pix-Weaver) " + std::string(pixWeaverVersion) + "\n");
    EXPECT_TRUE(version.err.empty());
}

TEST(CommandLine, MisusePrintsTheProblemAndTheUsageAndEndsWithTwo) {
    struct Case {
        std::vector<const char*> arguments;
        const char* problem;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-q"}, "unknown option '-q'"},
        {{"A", "B"}, "too many files: 'B'"},
        {{"--quiet", "--help=x"}, "unknown option '--help=x'"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Read(c.arguments);
        EXPECT_EQ(outcome.code, 2) << c.problem;
        EXPECT_TRUE(outcome.out.empty()) << c.problem;
        EXPECT_NE(outcome.err.find(std::string("demo: ") + c.problem), std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find("Usage: demo"), std::string::npos) << outcome.err;
    }
    ProgramDescription noFiles = demo;
    noFiles.mostOperands = 0;
    const Outcome outcome = Read({"A"}, noFiles);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.err.find("takes no file"), std::string::npos) << outcome.err;
}

TEST(CommandLine, SwitchesAndFilesAreHandedBack) {
    struct Case {
        std::vector<const char*> arguments;
        std::vector<std::string> switches;
        std::vector<std::string> operands;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"WALK.SPR"}, {}, {"WALK.SPR"}},
        {{"--quiet", "art/WALK.SPR"}, {"--quiet"}, {"art/WALK.SPR"}},
        {{"-"}, {}, {"-"}},
        {{"--", "-odd.spr"}, {}, {"-odd.spr"}},
        {{"--", "--quiet"}, {}, {"--quiet"}},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Read(c.arguments);
        EXPECT_FALSE(outcome.code.has_value()) << outcome.err;
        EXPECT_EQ(outcome.commandLine.switches, c.switches);
        EXPECT_EQ(outcome.commandLine.operands, c.operands);
        EXPECT_EQ(HasSwitch(outcome.commandLine, "--quiet"),
                  !c.switches.empty() && c.switches[0] == "--quiet");
    }
}
