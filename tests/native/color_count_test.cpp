/*
 * Checks the counting of pixels whose channels all lie within a tolerance of a color. One test
 * places pixels exactly on and just past the bounds and knows the answer by construction; the
 * other compares each kernel with the plain reference on random spans. Both cover three-byte and
 * four-byte pixels, with padding between rows.
 */
#include "imaging/color_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tests/support/kernel_levels.h"
#include "tests/support/test_image.h"

namespace {

const int32_t kPixelSizes[] = {3, 4};

// The commands' count, which the reference and every kernel this processor
// runs must give too.
int64_t Count(const TestImage& image, int32_t color, int32_t tolerance) {
    const int64_t count = CountSpanColor(image.Span(), color, tolerance);
    EXPECT_EQ(CountColorReference(image.Span(), color, tolerance), count);
    for (const KernelLevel& level : KernelLevelsHere())
        EXPECT_EQ(LayoutOf(level, image.Span()).count(image.Span(), color, tolerance), count)
            << level.name;
    return count;
}

// Pixels on and one beyond each channel's bounds; padding and fourth bytes
// of the colour itself, which must not count.
TEST(ColorCount, BoundsPaddingAndFourthBytes) {
    const int32_t target = 0x406080;
    for (int32_t bytes : kPixelSizes) {
        for (int32_t w : {1, 3, 4, 5, 15, 16, 17, 33}) {
            TestImage image(w, 3, 5, 0x40, bytes, bytes == 4);
            image.Fill(0x000000);
            int64_t within = 0;
            for (int32_t x = 0; x < w; ++x) {
                // The column picks both the row and the channel that is off: shifts 0, 8 and 16 in
                // turn.
                const int32_t shift = 8 * (x % 3);
                const int32_t by = x % 2 ? 5 : 6;  // the tolerance, then one more
                // Columns 0 and 1 of each four go above the target, 2 and 3 below, so twelve
                // columns cover every channel, side and distance.
                image.Set(x, x % 3, x % 4 < 2 ? target + (by << shift) : target - (by << shift));
                if (bytes == 4) image.SetFourthByte(x, x % 3, 0x40);
                within += by == 5;
            }
            EXPECT_EQ(Count(image, target, 5), within) << bytes << "-byte, width " << w;
            EXPECT_EQ(Count(image, target | 0x7F000000, 5), within) << "bits 24 and up";
            EXPECT_EQ(Count(image, target, 255), 3 * w);
            // Bounds computed from this tolerance must not overflow.
            EXPECT_EQ(Count(image, target, INT32_MAX), 3 * w);
            // Only the w pixels set above are not black.
            EXPECT_EQ(Count(image, 0, 0), 3 * w - w);
            EXPECT_EQ(Count(image, 0, -1), 0);
        }
        EXPECT_EQ(Count(TestImage(0, 4, 0, 0, bytes), 0, 255), 0);
    }
}

TEST(ColorCount, AgreesWithTheReferenceOnRandomSpans) {
    std::mt19937 random(23);
    for (int round = 0; round < 3000; ++round) {
        const int32_t w = 1 + static_cast<int32_t>(random() % 70);
        const int32_t h = 1 + static_cast<int32_t>(random() % 5);
        const int32_t bytes = kPixelSizes[round % 2];
        TestImage image(w, h, static_cast<int32_t>(random() % 4), static_cast<uint8_t>(random()),
                        bytes, random() % 2);
        const int32_t color = static_cast<int32_t>(random());
        const int32_t tolerance = static_cast<int32_t>(random() % 80);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                // Moves each channel by at most 63, while tolerances run from 0 to 79, so matches
                // and misses mix.
                image.Set(x, y, color ^ static_cast<int32_t>(random() & 0x3F3F3F));
                if (bytes == 4) image.SetFourthByte(x, y, static_cast<uint8_t>(random()));
            }
        }
        // Computed once per round, as the yardstick for each kernel.
        const int64_t want = CountColorReference(image.Span(), color, tolerance);
        for (const KernelLevel& level : KernelLevelsHere())
            ASSERT_EQ(LayoutOf(level, image.Span()).count(image.Span(), color, tolerance), want)
                << level.name << ", round " << round;
    }
}

}  // namespace
