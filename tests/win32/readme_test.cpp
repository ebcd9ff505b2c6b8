// The release's README.txt against the code: every reason a window gives
// no picture stands in its table of why a call answers False, in the words
// that check and the inspector show.
#include <gtest/gtest.h>

#include <string>

#include "imaging/capture_fault.h"
#include "tests/support/plugin_under_test.h"
#include "tools/host/scripts/text_file.h"

namespace {

TEST(ReadmeTest, EveryReasonForFalseStandsInTheTable) {
    std::string readme;
    ASSERT_TRUE(ReadWholeFile(ProgramFolder() + "README.txt", &readme));
    for (int32_t reason = static_cast<int32_t>(CaptureFault::NoWindow);
         reason <= static_cast<int32_t>(CaptureFault::BadRequest); ++reason) {
        // The words before the details, which the table's first column holds.
        const std::string text = CaptureFaultText(static_cast<CaptureFault>(reason));
        const std::string words = text.substr(0, text.find_first_of(":("));
        const std::string row = "\n  " + words.substr(0, words.find_last_not_of(' ') + 1) + "  ";
        EXPECT_NE(std::string::npos, readme.find(row)) << text;
    }
}

}  // namespace
