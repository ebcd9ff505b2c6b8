#include "imaging/color_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "tests/support/scan_kernels.h"
#include "tests/support/test_image.h"

// Found by argument-dependent lookup, so beside ScanResult's own namespace.
bool operator==(ScanResult a, ScanResult b) { return a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& os, ScanResult r) {
    return os << "(" << r.x << ", " << r.y << ")";
}

namespace {

constexpr int32_t kMark = 0x123456;
constexpr ScanResult kNone = {-1, -1};
// Pixels of three bytes, as converted, and of four, as painted in place.
const int32_t kPixelSizes[] = {3, 4};

// What the commands' scan reports, which the fallback must report as well;
// the centre order measures from `center`.
ScanResult ScanFrom(const TestImage& image, int32_t origin, CenterPoint center, int32_t color,
                    int32_t tolerance) {
    const ChannelWindow window = MakeChannelWindow(color, tolerance);
    const KernelPair& kernels = kDispatchedScans[origin == TopLeft ? 0 : 1];
    const ScanResult found = kernels.scan(image.Span(), window, center);
    EXPECT_EQ(kernels.reference(image.Span(), window, center), found) << kernels.name;
    return found;
}

// The same from the image's own centre.
ScanResult Scan(const TestImage& image, int32_t origin, int32_t color, int32_t tolerance) {
    return ScanFrom(image, origin, CenterOf(image.Span()), color, tolerance);
}

// Four-byte pixels come in rows stored top-down, as painted in place.
TestImage WithMarks(int32_t w, int32_t h, std::vector<std::pair<int, int>> marks,
                    int32_t pixelBytes) {
    TestImage image(w, h, 0, 0, pixelBytes, pixelBytes == 4);
    for (auto [x, y] : marks) image.Set(x, y, kMark);
    return image;
}

TEST(ColorScan, OrderAndTieRules) {
    const struct {
        int32_t w, h;
        std::vector<std::pair<int, int>> marks;
        int32_t origin;
        ScanResult expected;
    } cases[] = {
        {9, 7, {{5, 0}, {0, 1}}, TopLeft, {5, 0}},
        {9, 7, {{8, 6}}, TopLeft, {8, 6}},
        {9, 5, {{3, 0}}, Center, {3, 0}},
        {9, 7, {{2, 3}, {6, 3}}, Center, {2, 3}},
        {9, 7, {{4, 1}, {4, 5}}, Center, {4, 1}},
        {9, 7, {{0, 0}, {4, 3}, {8, 6}}, Center, {4, 3}},
        {8, 8, {{3, 3}, {4, 3}, {3, 4}, {4, 4}}, Center, {3, 3}},  // even: left, upper wins
        {8, 8, {{4, 4}, {4, 3}}, Center, {4, 3}},
        {1, 9, {{0, 8}, {0, 1}}, Center, {0, 1}},
        {9, 7, {}, TopLeft, kNone},
        {9, 7, {}, Center, kNone},
    };
    for (int32_t bytes : kPixelSizes) {
        for (const auto& c : cases) {
            const TestImage image = WithMarks(c.w, c.h, c.marks, bytes);
            EXPECT_EQ(Scan(image, c.origin, kMark, 0), c.expected)
                << c.w << "x" << c.h << "x" << bytes << " origin " << c.origin;
        }
    }
}

// A centre given from outside, as a rectangle's that reaches beyond the
// window keeps it: between pixels, or beyond the span on any side. The marks
// of a 9x5 span sit at (1, 1), (7, 1), (1, 3), (7, 3) and (4, 2).
TEST(ColorScan, CenterGivenFromOutside) {
    const struct {
        CenterPoint center;
        std::vector<std::pair<int, int>> marks;
        ScanResult expected;
    } cases[] = {
        {{4, 2}, {{1, 1}, {7, 1}, {4, 2}}, {4, 2}},
        {{-30, 2}, {{1, 1}, {7, 1}, {1, 3}}, {1, 1}},        // left of it: leftmost, upper
        {{40, 2}, {{1, 1}, {7, 1}, {7, 3}}, {7, 1}},         // right of it: rightmost, upper
        {{40, 2.5}, {{1, 1}, {7, 1}, {7, 3}}, {7, 3}},       // nearer the lower row
        {{4, -20}, {{1, 1}, {7, 1}, {4, 2}}, {1, 1}},        // above: the left of a tie
        {{4, 30}, {{1, 1}, {1, 3}, {7, 3}}, {1, 3}},         // below: the bottom row
        {{4, 2}, {{1, 1}, {7, 1}, {1, 3}, {7, 3}}, {1, 1}},  // four alike: top left
        {{4.5, 2}, {{1, 1}, {7, 1}, {1, 3}, {7, 3}}, {7, 1}},
        {{-0.5, -0.5}, {{1, 1}, {7, 1}}, {1, 1}},
        {{8.5, 4.5}, {{1, 1}, {7, 3}}, {7, 3}},
        {{-1e9, 2}, {{7, 1}, {1, 3}}, {1, 3}},
        {{1e9, -1e9}, {{1, 1}, {7, 3}, {7, 1}}, {7, 1}},
        {{4, 2}, {}, kNone},
    };
    for (int32_t bytes : kPixelSizes) {
        for (const auto& c : cases) {
            const TestImage image = WithMarks(9, 5, c.marks, bytes);
            EXPECT_EQ(ScanFrom(image, Center, c.center, kMark, 0), c.expected)
                << "centre " << c.center.x << "," << c.center.y << " x" << bytes;
        }
    }
}

TEST(ColorScan, EveryPixelMatchesAtToleranceTwoFiftyFiveOrMore) {
    const struct {
        int32_t w, h;
        ScanResult center;
    } cases[] = {{4, 4, {1, 1}}, {5, 5, {2, 2}}, {10, 1, {4, 0}}, {1, 1, {0, 0}}};
    for (int32_t bytes : kPixelSizes) {
        for (const auto& c : cases) {
            TestImage image(c.w, c.h, 0, 0, bytes, bytes == 4);
            image.Fill(0x80FF00);
            for (int32_t tolerance : {255, 256, 1000, INT32_MAX - 100, INT32_MAX}) {
                EXPECT_EQ(Scan(image, TopLeft, 0x000000, tolerance), (ScanResult{0, 0}));
                EXPECT_EQ(Scan(image, Center, 0xFFFFFF, tolerance), c.center) << c.w << "x" << c.h;
            }
        }
    }
}

TEST(ColorScan, ToleranceBoundsAreInclusivePerChannel) {
    const int32_t target = 0x102030;  // blue 16, green 32, red 48
    const struct {
        int32_t pixel;
        bool matches;
    } cases[] = {
        {0x102035, true}, {0x102036, false}, {0x10202B, true}, {0x10202A, false},
        {0x152030, true}, {0x162030, false}, {0x0B2030, true}, {0x0A2030, false},
        {0x102530, true}, {0x102630, false}, {0x151B35, true}, {0x102030, true},
    };
    for (int32_t bytes : kPixelSizes) {
        for (const auto& c : cases) {
            TestImage image(3, 2, 0, 0, bytes, bytes == 4);
            image.Set(2, 1, c.pixel);
            const ScanResult expected = c.matches ? ScanResult{2, 1} : kNone;
            for (int32_t origin : {TopLeft, Center}) {
                EXPECT_EQ(Scan(image, origin, target, 5), expected) << std::hex << c.pixel;
            }
        }
    }
}

TEST(ColorScan, HighColorBitsAreIgnored) {
    for (int32_t bytes : kPixelSizes) {
        TestImage image(4, 3, 0, 0, bytes, bytes == 4);
        image.Set(3, 2, 0xFF0000);
        for (int32_t high : {0x01000000, 0x7F000000, 0x40000000}) {
            EXPECT_EQ(Scan(image, TopLeft, 0xFF0000 | high, 0), (ScanResult{3, 2}));
            EXPECT_EQ(Scan(image, Center, 0xFF0000 | high, 0), (ScanResult{3, 2}));
        }
    }
}

TEST(ColorScan, NoPixelsNoMatch) {
    for (int32_t bytes : kPixelSizes) {
        for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
            TestImage image(w, h, 0, 0, bytes, bytes == 4);
            EXPECT_EQ(Scan(image, TopLeft, 0, 255), kNone);
            EXPECT_EQ(Scan(image, Center, 0, 255), kNone);
        }
    }
}

// Padding bytes and fourth bytes that would match must not be taken for
// pixels or channels.
TEST(ColorScan, PaddingAndFourthBytesAreNeverRead) {
    for (int32_t bytes : kPixelSizes) {
        for (int32_t w = 1; w <= 6; ++w) {
            TestImage image(w, 3, 5, 0xEE, bytes, bytes == 4);
            EXPECT_EQ(Scan(image, TopLeft, 0xEEEEEE, 0), kNone) << w;
            EXPECT_EQ(Scan(image, Center, 0xEEEEEE, 0), kNone) << w;
        }
    }
    // Four-byte pixels whose channels match: whatever the fourth byte holds.
    TestImage image(20, 2, 0, 0, 4, true);
    image.Fill(kMark);
    for (int32_t x = 0; x < 20; ++x) image.SetFourthByte(x, 0, static_cast<uint8_t>(x * 13));
    EXPECT_EQ(Scan(image, TopLeft, kMark, 0), (ScanResult{0, 0}));
    EXPECT_EQ(Scan(image, Center, kMark, 0), (ScanResult{9, 0}));
}

// One pixel off in any channel, anywhere (first, inside or after a block of
// sixteen, last), in either layout, is found; padding and fourth bytes of
// any value are not pixels.
TEST(ColorScan, EveryPixelIs) {
    for (int32_t bytes : kPixelSizes) {
        for (int32_t w : {1, 15, 16, 17, 40}) {
            TestImage image(w, 3, 5, 0xEE, bytes, bytes == 4);
            image.Fill(kMark);
            EXPECT_TRUE(EveryPixelIs(image.Span(), kMark)) << w;
            EXPECT_TRUE(EveryPixelIs(image.Span(), kMark | 0x7F000000)) << "bits 24 and up";
            EXPECT_FALSE(EveryPixelIs(image.Span(), 0)) << w;
            for (auto [x, y] : {std::pair{0, 0}, std::pair{w / 2, 1}, std::pair{w - 1, 2}}) {
                for (int32_t off : {0x010000, 0x000100, 0x000001}) {
                    image.Set(x, y, kMark ^ off);
                    EXPECT_FALSE(EveryPixelIs(image.Span(), kMark))
                        << bytes << "-byte, width " << w << ", at " << x << "," << y;
                    image.Set(x, y, kMark);
                }
            }
        }
    }
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
        EXPECT_TRUE(EveryPixelIs(TestImage(w, h).Span(), kMark));
    }
}

// Two colours mixed anywhere are one of the two; a third pixel anywhere, or
// a pixel that takes each channel from a different one of them, is not.
TEST(ColorScan, EveryPixelIsOneOf) {
    constexpr int32_t kOther = 0x102030;
    for (int32_t bytes : kPixelSizes) {
        for (int32_t w : {1, 16, 17, 40}) {
            TestImage image(w, 3, 5, 0xEE, bytes, bytes == 4);
            image.Fill(kMark);
            for (int32_t x = 0; x < w; x += 3) image.Set(x, 1, kOther);
            EXPECT_TRUE(EveryPixelIsOneOf(image.Span(), kMark, kOther)) << w;
            EXPECT_TRUE(EveryPixelIsOneOf(image.Span(), kOther, kMark)) << w;
            EXPECT_FALSE(EveryPixelIs(image.Span(), kMark)) << w;
            const int32_t mixed = (kMark & 0xFF0000) | (kOther & 0x00FFFF);
            for (int32_t stray : {0x000000, mixed}) {
                image.Set(w - 1, 2, stray);
                EXPECT_FALSE(EveryPixelIsOneOf(image.Span(), kMark, kOther))
                    << bytes << "-byte, width " << w << ", " << std::hex << stray;
                image.Set(w - 1, 2, kMark);
            }
        }
    }
}

// Beyond 300,000 pixels from the centre a match is still a match.
TEST(ColorScan, CenterFindsMatchesFarFromTheCentre) {
    for (int32_t bytes : kPixelSizes) {
        TestImage image(600001, 1, 0, 0, bytes, bytes == 4);
        image.Set(0, 0, kMark);
        EXPECT_EQ(Scan(image, Center, kMark, 0), (ScanResult{0, 0}));
    }
}

// The nearest match by brute force: smallest squared distance to the centre,
// then the topmost row, then the leftmost column.
ScanResult NearestByBruteForce(const TestImage& image, CenterPoint center, int32_t color) {
    const double cx = center.x;
    const double cy = center.y;
    ScanResult best = kNone;
    double bestDistance = 0;
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width(); ++x) {
            if (image.Get(x, y) != color) continue;
            const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (best.x < 0 || d < bestDistance) {
                best = {x, y};
                bestDistance = d;
            }
        }
    }
    return best;
}

ScanResult FirstByBruteForce(const TestImage& image, int32_t color) {
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (image.Get(x, y) == color) return {x, y};
    return kNone;
}

// Many random bitmaps with sparse matches (including symmetric pairs that tie),
// centres their own or anywhere around them: the shrinking box never changes
// what the centre scan reports.
TEST(ColorScan, AgreesWithBruteForceOnRandomBitmaps) {
    std::mt19937 random(20261223);
    for (int round = 0; round < 6000; ++round) {
        const int32_t w = 1 + static_cast<int32_t>(random() % 40);
        const int32_t h = 1 + static_cast<int32_t>(random() % 40);
        TestImage image(w, h, 0, 0, kPixelSizes[round % 2], round % 3 == 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                image.Set(x, y, static_cast<int32_t>(random() & 0xFEFEFE));
        const int marks = static_cast<int>(random() % 6);
        for (int m = 0; m < marks; ++m) {
            const int32_t x = static_cast<int32_t>(random() % w);
            const int32_t y = static_cast<int32_t>(random() % h);
            image.Set(x, y, kMark | 0x010101);
            if (random() % 2) image.Set(w - 1 - x, h - 1 - y, kMark | 0x010101);
        }
        const int32_t target = kMark | 0x010101;  // odd bytes: noise never matches
        // Half pixels from 60 left of or above the image to 60 right or below.
        const CenterPoint center =
            round % 4 < 2 ? CenterOf(image.Span())
                          : CenterPoint{static_cast<int32_t>(random() % (2 * w + 241)) * 0.5 - 60,
                                        static_cast<int32_t>(random() % (2 * h + 241)) * 0.5 - 60};
        ASSERT_EQ(ScanFrom(image, Center, center, target, 0),
                  NearestByBruteForce(image, center, target))
            << "round " << round << " " << w << "x" << h << " centre " << center.x << ","
            << center.y;
        ASSERT_EQ(Scan(image, TopLeft, target, 0), FirstByBruteForce(image, target))
            << "round " << round;
    }
}

}  // namespace
