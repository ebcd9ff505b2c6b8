// A crash fails its case at once, under the test bed: through the test
// main's filter, which says what and where, and without it, where the bed's
// prefix has no debugger that waits.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_process.h"

namespace {

TEST(CrashTest, ACrashingTestProgramEndsAtOnce) {
    const struct {
        std::string testCase;
        std::string err;  // the start of what it says on its error stream
    } cases[] = {
        {"CrashingCase.WritesThroughANullPointer", "unhandled exception C0000005 at "},
        {"CrashingCase.WritesThroughANullPointerUnfiltered", ""},
    };
    for (const auto& c : cases) {
        // A bound with a wide margin, not a measurement: a crash left to a
        // debugger waits for ever.
        const ProcessOutcome outcome =
            RunProgram("crashing_program.exe", "--gtest_filter=" + c.testCase, "", 10000);
        EXPECT_TRUE(outcome.ended) << c.testCase << ": still running after 10 s";
        EXPECT_EQ(0xC0000005u, outcome.code) << c.testCase;
        EXPECT_NE(std::string::npos, outcome.out.find("[ RUN      ] " + c.testCase)) << outcome.out;
        EXPECT_EQ(std::string::npos, outcome.out.find("[       OK ]")) << outcome.out;
        EXPECT_EQ(0u, outcome.err.find(c.err)) << c.testCase << ": " << outcome.err;
    }
}

}  // namespace
