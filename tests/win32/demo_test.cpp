// PixaloomDemo's command line: the usage asked for opens no window.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_process.h"

namespace {

TEST(DemoProgramTest, HelpPrintsTheUsageAndNothingElse) {
    for (const char* help : {"-h", "--help", "/?"}) {
        const ProcessOutcome outcome = RunProgram("PixaloomDemo.exe", help);
        EXPECT_EQ(0u, outcome.code) << help << "\n" << outcome.err;
        // The demo's first line names the window it opened; the usage's its words.
        EXPECT_EQ(0u, outcome.out.find("usage: PixaloomDemo [FOLDER]\n")) << outcome.out;
        EXPECT_EQ(std::string::npos, outcome.out.find("Window ")) << outcome.out;
        EXPECT_EQ("", outcome.err) << help;
    }
    for (const char* wrong : {"--bogus", "a b"}) {
        const ProcessOutcome outcome = RunProgram("PixaloomDemo.exe", wrong);
        EXPECT_EQ(2u, outcome.code) << wrong;
        EXPECT_EQ("", outcome.out) << wrong;
        EXPECT_EQ(0u, outcome.err.find("PixaloomDemo: ")) << outcome.err;
    }
}

}  // namespace
