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

// What the commands' scan reports, which the fallback must report as well.
ScanResult Scan(const TestImage& image, int32_t origin, int32_t color, int32_t tolerance) {
    const ChannelWindow window = MakeChannelWindow(color, tolerance);
    const KernelPair& kernels = kDispatchedScans[origin == TopLeft ? 0 : 1];
    const ScanResult found = kernels.scan(image.Span(), window);
    EXPECT_EQ(kernels.reference(image.Span(), window), found) << kernels.name;
    return found;
}

TestImage WithMarks(int32_t w, int32_t h, std::vector<std::pair<int, int>> marks) {
    TestImage image(w, h);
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
    for (const auto& c : cases) {
        const TestImage image = WithMarks(c.w, c.h, c.marks);
        EXPECT_EQ(Scan(image, c.origin, kMark, 0), c.expected)
            << c.w << "x" << c.h << " origin " << c.origin;
    }
}

TEST(ColorScan, EveryPixelMatchesAtToleranceTwoFiftyFiveOrMore) {
    const struct {
        int32_t w, h;
        ScanResult center;
    } cases[] = {{4, 4, {1, 1}}, {5, 5, {2, 2}}, {10, 1, {4, 0}}, {1, 1, {0, 0}}};
    for (const auto& c : cases) {
        TestImage image(c.w, c.h);
        image.Fill(0x80FF00);
        for (int32_t tolerance : {255, 256, 1000, INT32_MAX - 100, INT32_MAX}) {
            EXPECT_EQ(Scan(image, TopLeft, 0x000000, tolerance), (ScanResult{0, 0}));
            EXPECT_EQ(Scan(image, Center, 0xFFFFFF, tolerance), c.center) << c.w << "x" << c.h;
        }
    }
}

TEST(ColorScan, ToleranceBoundsAreInclusivePerChannel) {
    const int32_t target = 0x102030;  // blue 16, green 32, red 48
    const struct {
        int32_t pixel;
        bool matches;
    } cases[] = {
        {0x102035, true},  {0x102036, false}, {0x10202B, true},  {0x10202A, false},
        {0x152030, true},  {0x162030, false}, {0x0B2030, true},  {0x0A2030, false},
        {0x102530, true},  {0x102630, false}, {0x151B35, true},  {0x102030, true},
    };
    for (const auto& c : cases) {
        TestImage image(3, 2);
        image.Set(2, 1, c.pixel);
        const ScanResult expected = c.matches ? ScanResult{2, 1} : kNone;
        for (int32_t origin : {TopLeft, Center}) {
            EXPECT_EQ(Scan(image, origin, target, 5), expected) << std::hex << c.pixel;
        }
    }
}

TEST(ColorScan, HighColorBitsAreIgnored) {
    TestImage image(4, 3);
    image.Set(3, 2, 0xFF0000);
    for (int32_t high : {0x01000000, 0x7F000000, 0x40000000}) {
        EXPECT_EQ(Scan(image, TopLeft, 0xFF0000 | high, 0), (ScanResult{3, 2}));
        EXPECT_EQ(Scan(image, Center, 0xFF0000 | high, 0), (ScanResult{3, 2}));
    }
}

TEST(ColorScan, NoPixelsNoMatch) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
        TestImage image(w, h);
        EXPECT_EQ(Scan(image, TopLeft, 0, 255), kNone);
        EXPECT_EQ(Scan(image, Center, 0, 255), kNone);
    }
}

// Padding bytes that would match must not be taken for pixels.
TEST(ColorScan, PaddingIsNeverReadAsPixels) {
    for (int32_t w = 1; w <= 6; ++w) {
        TestImage image(w, 3, 5, 0xEE);
        EXPECT_EQ(Scan(image, TopLeft, 0xEEEEEE, 0), kNone) << w;
        EXPECT_EQ(Scan(image, Center, 0xEEEEEE, 0), kNone) << w;
    }
}

// Beyond 300,000 pixels from the centre a match is still a match.
TEST(ColorScan, CenterFindsMatchesFarFromTheCentre) {
    TestImage image(600001, 1);
    image.Set(0, 0, kMark);
    EXPECT_EQ(Scan(image, Center, kMark, 0), (ScanResult{0, 0}));
}

// The nearest match by brute force: smallest squared distance to the centre,
// then the topmost row, then the leftmost column.
ScanResult NearestByBruteForce(const TestImage& image, int32_t color) {
    const double cx = (image.width() - 1) * 0.5;
    const double cy = (image.height() - 1) * 0.5;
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

// Many random bitmaps with sparse matches (including symmetric pairs that tie):
// the shrinking box never changes what the centre scan reports.
TEST(ColorScan, AgreesWithBruteForceOnRandomBitmaps) {
    std::mt19937 random(20261223);
    for (int round = 0; round < 3000; ++round) {
        const int32_t w = 1 + static_cast<int32_t>(random() % 40);
        const int32_t h = 1 + static_cast<int32_t>(random() % 40);
        TestImage image(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) image.Set(x, y, static_cast<int32_t>(random() & 0xFEFEFE));
        const int marks = static_cast<int>(random() % 6);
        for (int m = 0; m < marks; ++m) {
            const int32_t x = static_cast<int32_t>(random() % w);
            const int32_t y = static_cast<int32_t>(random() % h);
            image.Set(x, y, kMark | 0x010101);
            if (random() % 2) image.Set(w - 1 - x, h - 1 - y, kMark | 0x010101);
        }
        const int32_t target = kMark | 0x010101;  // odd bytes: noise never matches
        ASSERT_EQ(Scan(image, Center, target, 0), NearestByBruteForce(image, target))
            << "round " << round << " " << w << "x" << h;
        ASSERT_EQ(Scan(image, TopLeft, target, 0), FirstByBruteForce(image, target))
            << "round " << round;
    }
}

}  // namespace
