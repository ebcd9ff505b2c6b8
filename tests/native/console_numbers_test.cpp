// Window handles and coordinates as the console reads them from its command line.
#include <gtest/gtest.h>

#include <vector>

#include "tools/host/verbs/console_numbers.h"

namespace {

// Text from -2147483648 to 4294967295 is accepted, and a negative number names the handle with the
// same 32 bits: -2121072558 + 4294967296 = 2173894738, which is 0x81930052.
TEST(ConsoleNumbersTest, HandlesSignedOrUnsigned) {
    const struct {
        const char* text;
        bool valid;
        uint32_t handle;
    } cases[] = {
        {"65644", true, 65644},
        {"0", true, 0},
        {"2173894738", true, 0x81930052u},
        {"-2121072558", true, 0x81930052u},
        {"4294967295", true, 0xFFFFFFFFu},
        {"-1", true, 0xFFFFFFFFu},
        {"-2147483648", true, 0x80000000u},
        {"0004294967295", false, 0},  // more than ten digits
        {"4294967296", false, 0},
        {"-2147483649", false, 0},
        {"0x10", false, 0},
        {"+5", false, 0},
        {"12 ", false, 0},
        {"", false, 0},
        {"-", false, 0},
    };
    for (const auto& c : cases) {
        // None of the expected handles is 12345, so a parser that returns true without storing a
        // result fails. After a refusal the value is not checked.
        uint32_t handle = 12345;
        EXPECT_EQ(c.valid, ParseHandleText(c.text, &handle)) << c.text;
        if (c.valid) {
            EXPECT_EQ(c.handle, handle) << c.text;
        }
    }
    // The printed spelling reads back as the same handle.
    for (uint32_t handle : {0u, 65644u, 0x7FFFFFFFu, 0x81930052u, 0xFFFFFFFFu}) {
        uint32_t read = 0;
        EXPECT_TRUE(ParseHandleText(DecimalHandleText(handle), &read)) << handle;
        EXPECT_EQ(handle, read);
    }
}

TEST(ConsoleNumbersTest, IntegerLists) {
    int32_t v[4] = {};
    // ASSERT stops the test here, since the next check reads what the call stored in v.
    ASSERT_TRUE(ParseIntegers("-3,0,240,160", 4, v));
    EXPECT_EQ((std::vector<int32_t>{-3, 0, 240, 160}), std::vector<int32_t>(v, v + 4));
    ASSERT_TRUE(ParseIntegers("2147483647,-2147483648", 2, v));
    EXPECT_EQ(INT32_MAX, v[0]);
    EXPECT_EQ(INT32_MIN, v[1]);
    // The count must match exactly, so three or five numbers are refused for 4. ",,," has the
    // right number of commas but nothing between them.
    for (const char* bad :
         {"1,2,3", "1,2,3,4,5", "1,,3,4", "1, 2,3,4", "1,2,3,x", "1,2,3,2147483648", "", ",,,"}) {
        EXPECT_FALSE(ParseIntegers(bad, 4, v)) << bad;
    }
}

}  // namespace
