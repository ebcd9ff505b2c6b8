#include "imaging/image_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "commands/conversions.h"
#include "tests/support/image_search_kernels.h"
#include "tests/support/image_test_template.h"
#include "tests/support/scan_kernels.h"
#include "tests/support/test_image.h"

namespace {

typedef std::pair<int32_t, int32_t> Where;
constexpr Where kNone = {-1, -1};
const int32_t kPixelSizes[] = {3, 4};

// What the commands' search reports, which the fallback must report as well.
Where FindFrom(const TestImage& image, const ImageTemplate& t, int32_t origin, int32_t tolerance,
               CenterPoint center) {
    const ImageSearchPair& searches = kDispatchedImageSearches[origin == TopLeft ? 0 : 1];
    const Where found = Point(searches.search(image.Span(), t, tolerance, center));
    EXPECT_EQ(Point(searches.reference(image.Span(), t, tolerance, center)), found)
        << searches.name;
    return found;
}

Where Find(const TestImage& image, const ImageTemplate& t, int32_t origin, int32_t tolerance = 0) {
    return FindFrom(image, t, origin, tolerance, CenterOf(image.Span()));
}

// A 3x2 template of six colours, none of them the background's (black).
ImageTemplate Glyph() {
    ImageTemplate t = UniformTemplate(3, 2, 0);
    Fill(&t.pixels, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0x112233, 0x445566});
    return t;
}

// Both pixel sizes, the four-byte ones in rows top-down, as painted in place.
TestImage WithGlyphs(int32_t w, int32_t h, const std::vector<Where>& places, int32_t pixelBytes) {
    TestImage image(w, h, 0, 0, pixelBytes, pixelBytes == 4);
    for (auto [x, y] : places) Plant(&image, Glyph(), x, y);
    return image;
}

TEST(ImageSearch, OrderTiesAndEdges) {
    const struct {
        int32_t w, h;
        std::vector<Where> places;
        int32_t origin;
        Where expected;
    } cases[] = {
        {12, 7, {{5, 0}, {0, 1}}, TopLeft, {5, 0}},
        {12, 7, {{0, 0}}, TopLeft, {0, 0}},  // each corner, in both orders
        {12, 7, {{9, 0}}, TopLeft, {9, 0}},
        {12, 7, {{0, 5}}, TopLeft, {0, 5}},
        {12, 7, {{9, 5}}, TopLeft, {9, 5}},
        {12, 7, {{0, 0}}, Center, {0, 0}},
        {12, 7, {{9, 0}}, Center, {9, 0}},
        {12, 7, {{0, 5}}, Center, {0, 5}},
        {12, 7, {{9, 5}}, Center, {9, 5}},
        {12, 7, {{0, 0}, {4, 2}, {9, 5}}, Center, {4, 2}},
        // Places (corner + (1, 0.5)) around the span's centre (5.5, 3): the
        // left of two equally near in a row, the upper of two in a column.
        {12, 7, {{1, 2}, {8, 2}}, Center, {1, 2}},
        {12, 8, {{4, 0}, {4, 6}}, Center, {4, 0}},
        {12, 8, {{0, 0}, {9, 0}, {0, 6}, {9, 6}}, Center, {0, 0}},
        {3, 2, {{0, 0}}, TopLeft, {0, 0}},  // as large as the span
        {3, 2, {{0, 0}}, Center, {0, 0}},
        {3, 9, {{0, 7}, {0, 1}}, Center, {0, 1}},  // one place wide
        {3, 9, {{0, 7}, {0, 1}}, TopLeft, {0, 1}},
        {30, 2, {{26, 0}, {20, 0}, {1, 0}}, Center, {20, 0}},  // one place high
        {12, 7, {}, TopLeft, kNone},
        {12, 7, {}, Center, kNone},
    };
    for (int32_t bytes : kPixelSizes) {
        for (const auto& c : cases) {
            const TestImage image = WithGlyphs(c.w, c.h, c.places, bytes);
            EXPECT_EQ(Find(image, Glyph(), c.origin), c.expected)
                << c.w << "x" << c.h << "x" << bytes << " origin " << c.origin;
        }
    }
}

// A place's centre is its corner plus ((w - 1) / 2, (h - 1) / 2): of a 4x1
// template at corners 0 and 8 of a row, centred at 1.5 and 9.5, the first
// lies nearer 5.4, though corner 8 lies nearer it.
TEST(ImageSearch, APlacesCentreIsTheTemplatesMiddle) {
    const ImageTemplate bar = UniformTemplate(4, 1, 0x336699);
    const ImageTemplate column = UniformTemplate(1, 4, 0x336699);
    for (int32_t bytes : kPixelSizes) {
        TestImage row(12, 1, 0, 0, bytes);
        Plant(&row, bar, 0, 0);
        Plant(&row, bar, 8, 0);
        TestImage high(1, 12, 0, 0, bytes);
        Plant(&high, column, 0, 0);
        Plant(&high, column, 0, 8);
        const struct {
            double at;
            int32_t expected;
        } cases[] = {{5.4, 0}, {5.5, 0}, {5.6, 8}, {-5, 0}, {40, 8}};
        for (const auto& c : cases) {
            EXPECT_EQ(FindFrom(row, bar, Center, 0, {c.at, 0}), Where(c.expected, 0)) << c.at;
            EXPECT_EQ(FindFrom(high, column, Center, 0, {0, c.at}), Where(0, c.expected)) << c.at;
        }
        // Even both ways: corner (4, 4) of a 2x2 template is centred on
        // (4.5, 4.5); (3, 3) and (4, 4) lie equally near (4, 4).
        TestImage square(10, 10, 0, 0, bytes, bytes == 4);
        const ImageTemplate two = UniformTemplate(2, 2, 0x336699);
        for (auto [x, y] : {Where{4, 4}, Where{3, 3}, Where{5, 5}}) Plant(&square, two, x, y);
        EXPECT_EQ(Find(square, two, Center), Where(4, 4));
        EXPECT_EQ(FindFrom(square, two, Center, 0, {4, 4}), Where(3, 3));
        EXPECT_EQ(FindFrom(square, two, Center, 0, {6.5, 6}), Where(5, 5));
    }
}

// Places that hold either pixel of a two-pixel template but not the other
// lie between a walk's start and the one match, at every distance from it:
// the walk passes each of them and reads every place up to the match.
TEST(ImageSearch, WalksPastPlacesThatHoldOnePixel) {
    ImageTemplate pair = UniformTemplate(2, 1, 0x0000FF);
    pair.pixels[1] = 0xFF0000;
    for (int32_t bytes : kPixelSizes) {
        for (int32_t d = 2; d < 1100; d += bytes == 3 ? 1 : 7) {
            TestImage row(1300, 1, 0, 0, bytes);
            row.Fill(0x00FF00);
            Plant(&row, pair, 100, 0);
            row.Set(100 + d + 1, 0, pair.pixels[1]);  // the right pixel alone
            row.Set(100 + d + 3, 0, pair.pixels[0]);  // the left pixel alone
            // Nearest a centre far right is the rightmost: a leftward walk.
            ASSERT_EQ(FindFrom(row, pair, Center, 0, {1e6, 0}), Where(100, 0)) << d;
            ASSERT_EQ(FindFrom(row, pair, Center, 0, {-1e6, 0}), Where(100, 0)) << d;
            ASSERT_EQ(Find(row, pair, TopLeft), Where(100, 0)) << d;
        }
    }
}

TEST(ImageSearch, TemplatesLargerThanTheSpanHaveNoPlace) {
    for (int32_t bytes : kPixelSizes) {
        TestImage image(4, 3, 0, 0, bytes);
        image.Fill(0x336699);
        for (auto [w, h] : {Where{5, 3}, Where{4, 4}, Where{5, 4}, Where{100, 1}, Where{1, 100}}) {
            const ImageTemplate t = UniformTemplate(w, h, 0x336699);
            EXPECT_EQ(Find(image, t, TopLeft), kNone) << w << "x" << h;
            EXPECT_EQ(Find(image, t, Center), kNone) << w << "x" << h;
        }
        EXPECT_EQ(Find(image, UniformTemplate(4, 3, 0x336699), Center), Where(0, 0));
        EXPECT_EQ(Find(image, UniformTemplate(0, 0, 0), TopLeft), kNone);
        EXPECT_EQ(Find(TestImage(0, 0, 0, 0, bytes), UniformTemplate(1, 1, 0), TopLeft), kNone);
    }
}

// Each channel of each pixel may differ by the tolerance and not by one
// more; similarity 0.9 is a tolerance of 25, as the colour commands have it.
TEST(ImageSearch, ToleranceBoundsPerChannel) {
    const int32_t tolerance = ToleranceFromSimilarity(0.9f);
    ASSERT_EQ(tolerance, 25);
    // Channels of 0x40 to 0xC0: a step of 26 either way stays within its byte.
    ImageTemplate t = UniformTemplate(3, 2, 0);
    Fill(&t.pixels, {0x405060, 0x708090, 0xA0B0C0, 0x506070, 0x8090A0, 0x607080});
    for (int32_t bytes : kPixelSizes) {
        for (size_t pixel = 0; pixel < t.pixels.size(); ++pixel) {
            for (int shift : {16, 8, 0}) {
                for (int32_t by : {-26, -25, 25, 26}) {
                    TestImage image(5, 4, 0, 0, bytes, bytes == 4);
                    ImageTemplate shifted = CopyOf(t);
                    shifted.pixels[pixel] += by * (1 << shift);
                    Plant(&image, shifted, 2, 2);
                    const Where expected = by == 25 || by == -25 ? Where(2, 2) : kNone;
                    for (int32_t origin : {TopLeft, Center})
                        EXPECT_EQ(Find(image, t, origin, tolerance), expected)
                            << "pixel " << pixel << " shift " << shift << " by " << by;
                }
            }
        }
    }
}

// Similarity 0 accepts every pixel; a negative tolerance none.
TEST(ImageSearch, ToleranceExtremes) {
    for (int32_t bytes : kPixelSizes) {
        TestImage image(7, 5, 0, 0, bytes, bytes == 4);
        image.Fill(0xFFFFFF);
        const ImageTemplate t = UniformTemplate(3, 3, 0x000000);
        for (int32_t tolerance : {ToleranceFromSimilarity(0.0f), 256, INT32_MAX}) {
            EXPECT_EQ(Find(image, t, TopLeft, tolerance), Where(0, 0));
            EXPECT_EQ(Find(image, t, Center, tolerance), Where(2, 1));
        }
        EXPECT_EQ(Find(image, t, TopLeft, 254), kNone);
        EXPECT_EQ(Find(image, UniformTemplate(3, 3, 0xFFFFFF), TopLeft, -1), kNone);
    }
}

// Transparent pixels match whatever lies beneath them; a template with
// nothing compared matches at every place.
TEST(ImageSearch, TransparentPixelsAreNotCompared) {
    for (int32_t bytes : kPixelSizes) {
        TestImage image(9, 6, 0, 0, bytes, bytes == 4);
        image.Fill(0x0000FF);
        ImageTemplate ring = UniformTemplate(3, 3, 0x00FF00);
        ring.compared[4] = 0;  // its middle
        Plant(&image, ring, 5, 2);
        image.Set(6, 3, 0x123456);
        EXPECT_EQ(Find(image, ring, TopLeft), Where(5, 2));
        ring.compared[4] = 1;
        EXPECT_EQ(Find(image, ring, TopLeft), kNone);

        ImageTemplate clear = UniformTemplate(3, 2, 0);
        clear.compared.assign(clear.pixels.size(), 0);
        EXPECT_EQ(Find(image, clear, TopLeft), Where(0, 0));
        EXPECT_EQ(Find(image, clear, Center), Where(3, 2));
        EXPECT_EQ(FindFrom(image, clear, Center, 0, {100, -100}), Where(6, 0));
    }
}

// A 1x1 template is a colour: its search is the colour scan's.
TEST(ImageSearch, OnePixelTemplatesFindWhatTheColourScansFind) {
    std::mt19937 random(22);
    for (int round = 0; round < 400; ++round) {
        const int32_t w = 1 + static_cast<int32_t>(random() % 40);
        const int32_t h = 1 + static_cast<int32_t>(random() % 12);
        TestImage image(w, h, static_cast<int32_t>(random() % 3), 0, kPixelSizes[round % 2],
                        round % 3 == 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                image.Set(x, y, static_cast<int32_t>(random() % 4) * 0x30);
        const int32_t color = static_cast<int32_t>(random() % 4) * 0x30;
        const int32_t tolerance = static_cast<int32_t>(random() % 3) * 0x18;
        const ImageTemplate t = UniformTemplate(1, 1, color);
        const ChannelWindow window = MakeChannelWindow(color, tolerance);
        const CenterPoint center = {static_cast<double>(random() % 50) - 5, (random() % 30) * 0.5};
        for (int32_t origin : {TopLeft, Center}) {
            const Where expected = Point(
                kDispatchedScans[origin == TopLeft ? 0 : 1].scan(image.Span(), window, center));
            ASSERT_EQ(FindFrom(image, t, origin, tolerance, center), expected) << "round " << round;
        }
    }
}

}  // namespace
