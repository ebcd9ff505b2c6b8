#include "imaging/image_template.h"

#include <gtest/gtest.h>

#include "tests/support/image_test_template.h"

#include <cstdint>
#include <vector>

namespace {

// Two rows of three pixels, blue, green, red, alpha, with padding between
// the rows that is no pixel.
const std::vector<uint8_t> kRows = {
    0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x00, 0x70, 0x80, 0x90, 0x01, 0xEE, 0xEE,
    0xAA, 0xBB, 0xCC, 0xFF, 0x10, 0x20, 0x30, 0x80, 0x00, 0x00, 0x00, 0x00, 0xEE, 0xEE,
};

TEST(ImageTemplate, PixelsAndWhatIsCompared) {
    const struct {
        int32_t transparent;
        std::vector<uint8_t> compared;
    } cases[] = {
        {kNoTransparentColor, {1, 0, 1, 1, 1, 0}},  // alpha 0 only
        {0x102030, {0, 0, 1, 1, 0, 0}},             // and both pixels of that colour
        {0x7F102030, {0, 0, 1, 1, 0, 0}},           // bits 24 and up ignored
        {0x405060, {1, 0, 1, 1, 1, 0}},             // the colour of an alpha-0 pixel
        {0x000000, {1, 0, 1, 1, 1, 0}},
        {-2, {1, 0, 1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        ImageTemplate t;
        ASSERT_TRUE(TemplateFromBgra(kRows.data(), 3, 2, 14, c.transparent, &t));
        EXPECT_EQ(t.width, 3);
        EXPECT_EQ(t.height, 2);
        EXPECT_EQ(AsVector(t.pixels), (std::vector<int32_t>{0x102030, 0x405060, 0x708090, 0xAABBCC,
                                                            0x102030, 0x000000}));
        EXPECT_EQ(AsVector(t.compared), c.compared) << std::hex << c.transparent;
    }
}

// Rows given bottom-up through a negative stride come out top row first.
TEST(ImageTemplate, NegativeStride) {
    ImageTemplate t;
    ASSERT_TRUE(TemplateFromBgra(kRows.data() + 14, 2, 2, -14, kNoTransparentColor, &t));
    EXPECT_EQ(AsVector(t.pixels), (std::vector<int32_t>{0xAABBCC, 0x102030, 0x102030, 0x405060}));
}

}  // namespace
