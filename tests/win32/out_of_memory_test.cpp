// Both modules driven to out of memory in a host of the tests' own
// (memory_host), with and without the toolchain's libgcc_s_dw2-1.dll
// loaded before them, as a host that other plug-ins share has it: every
// road answers "False" and the host lives on, and the next call answers
// right. A module that threw and caught there would end the host.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_process.h"
#include "tests/support/hex_text.h"
#include "tools/example/painted_window.h"

namespace {

// The pattern window's answers for its pixel (300, 200), as memory_host
// asks them of a 640 x 480 client area.
std::string PatternAnswers() {
    const int32_t color = PatternColor(300, 200);
    std::string first;
    int count = 0;
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            if (PatternColor(x, y) != color) continue;
            if (count++ == 0) first = PointText(x, y);
        }
    }
    return "GetPixelColor " + ColorText(color) + "\nFindColor " + first + "\nCountColor " +
           std::to_string(count) + "\n";
}

// memory_host's lines, each "Command answer".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

class OutOfMemoryTest : public testing::TestWithParam<bool> {
protected:
    ProcessOutcome Host(const std::string& road) const {
        return RunProgram("memory_host.exe", (GetParam() ? "--preload " : "") + road, "", 120000);
    }
};

TEST_P(OutOfMemoryTest, TemplateThatDoesNotFitAnswersFalseAndTheNextCallAnswers) {
    const ProcessOutcome outcome = Host("template");
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(0u, outcome.code) << outcome.err;
    EXPECT_EQ(outcome.out, "FindImage False\nFindImage 200|100\n");
}

// With no address space left for a picture each command answers "False",
// or, where the system found room all the same, right; once it is given
// back, each answers right.
TEST_P(OutOfMemoryTest, WindowWithoutRoomForItsPictureAnswersFalseAndTheNextCallAnswers) {
    const ProcessOutcome outcome = Host("window");
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(0u, outcome.code) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 8u) << outcome.out;
    const std::vector<std::string> right = Lines(PatternAnswers());
    for (size_t i = 0; i < 3; ++i) {
        const std::string command = right[i].substr(0, right[i].find(' '));
        EXPECT_TRUE(lines[i] == command + " False" || lines[i] == right[i]) << lines[i];
        EXPECT_EQ(lines[4 + i], right[i]);
    }
    EXPECT_TRUE(lines[3] == "GetAreaChecksum False" || lines[3] == lines[7]) << lines[3];
    EXPECT_EQ(lines[7].size(), std::string("GetAreaChecksum 01234567").size()) << lines[7];
}

INSTANTIATE_TEST_SUITE_P(Host, OutOfMemoryTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithLibgccLoadedFirst" : "Plain";
                         });

}  // namespace
