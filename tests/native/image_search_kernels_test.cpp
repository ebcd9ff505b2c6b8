// The image search with every kernel this processor runs against the plain
// reference, on random spans of
// three- and four-byte pixels in rows stored either way up, padded rows and
// fourth bytes of any value: spans of one row or one column, templates of
// 1x1, as large as the span and larger, copies of the template on the edges
// and anywhere, nearly alike, transparent pixels, tolerances from exact to
// every pixel, and centres on, between and beyond the places.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "commands/conversions.h"
#include "imaging/image_search.h"
#include "imaging/image_search_parts.h"
#include "tests/support/image_search_kernels.h"
#include "tests/support/image_test_template.h"
#include "tests/support/test_image.h"

namespace {

class CaseMaker {
public:
    explicit CaseMaker(uint32_t seed) : random_(seed) {}

    uint32_t Next() { return random_(); }
    int32_t Below(int32_t n) { return static_cast<int32_t>(random_() % static_cast<uint32_t>(n)); }

    // Exact, a few steps, the similarities users give, everything.
    int32_t Tolerance() {
        const int32_t fixed[] = {0, 0, 1, 2, 254, 255, 1000, INT32_MAX};
        return Below(3) ? ToleranceFromSimilarity(static_cast<float>(Below(21)) * 0.05f)
                        : fixed[Below(8)];
    }

    // A colour near one of the palette's: on its own, or a channel moved by
    // up to one beyond the tolerance either way.
    int32_t Near(const std::vector<int32_t>& palette, int32_t tolerance) {
        const int32_t base = palette[Below(static_cast<int32_t>(palette.size()))];
        if (Below(3)) return base;
        const int shift = 8 * Below(3);
        const int32_t reach = tolerance > 200 ? 200 : tolerance;
        const int32_t channel = ((base >> shift) & 0xFF) + Below(2 * reach + 3) - reach - 1;
        const int32_t clamped = channel < 0 ? 0 : channel > 255 ? 255 : channel;
        return (base & ~(0xFF << shift)) | clamped << shift;
    }

    // The span's own centre, or any half pixel from well left of and above
    // it to well right of and below it.
    CenterPoint Center(const TestImage& image) {
        if (Below(2)) return CenterOf(image.Span());
        return {Below(2 * image.width() + 21) * 0.5 - 5, Below(2 * image.height() + 21) * 0.5 - 5};
    }

private:
    std::mt19937 random_;
};

// Sides of spans: often one pixel, often a few, now and then up to 20.
int32_t Side(CaseMaker& make) {
    const int32_t kind = make.Below(6);
    return kind == 0 ? 1 : kind < 4 ? 1 + make.Below(8) : 1 + make.Below(20);
}

// A template side for a span side: 1, up to 6, the span's, or beyond it.
int32_t TemplateSide(CaseMaker& make, int32_t span) {
    const int32_t kind = make.Below(10);
    return kind == 0   ? 1
           : kind == 1 ? span
           : kind == 2 ? span + 1 + make.Below(2)
                       : 1 + make.Below(6);
}

void ExpectSameAsReference(const TestImage& image, const ImageTemplate& t, int32_t tolerance,
                           CenterPoint center, const std::string& label) {
    ASSERT_EQ(DifferenceFromReference(image.Span(), t, tolerance, center), "")
        << label << " template " << t.width << "x" << t.height << " tolerance " << tolerance
        << " centre (" << center.x << ", " << center.y << ")";
}

// 50,000 spans, each searched in both orders: 100,000 cases.
TEST(ImageSearchKernels, AgreeWithTheReference) {
    CaseMaker make(22);
    for (int round = 0; round < 50000; ++round) {
        const int32_t w = Side(make), h = Side(make);
        const int32_t pixelBytes = 3 + make.Below(2);
        TestImage image(w, h, make.Below(4), static_cast<uint8_t>(make.Next()), pixelBytes,
                        make.Below(2));
        const int32_t tolerance = make.Tolerance();
        std::vector<int32_t> palette(1 + make.Below(4));
        for (int32_t& c : palette) c = static_cast<int32_t>(make.Next() & 0xFFFFFF);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                image.Set(x, y, make.Near(palette, tolerance));
                if (pixelBytes == 4) image.SetFourthByte(x, y, static_cast<uint8_t>(make.Next()));
            }
        }
        const int32_t tw = TemplateSide(make, w), th = TemplateSide(make, h);
        ImageTemplate t = UniformTemplate(tw, th, 0);
        const bool cut = tw <= w && th <= h && make.Below(2);
        if (cut) t = CutTemplate(image, make.Below(w - tw + 1), make.Below(h - th + 1), tw, th);
        for (size_t i = 0; i < t.pixels.size(); ++i) {
            if (!cut) t.pixels[i] = make.Near(palette, tolerance);
        }
        const int32_t clear = make.Below(4) == 0 ? make.Below(101) : 0;  // percent not compared
        for (uint8_t& c : t.compared) c = make.Below(100) >= clear;
        // Copies, nearly alike, on the edges and anywhere.
        if (tw <= w && th <= h) {
            for (int32_t copies = make.Below(4); copies > 0; --copies) {
                auto at = [&](int32_t places) {
                    const int32_t kind = make.Below(3);
                    return kind == 0 ? 0 : kind == 1 ? places - 1 : make.Below(places);
                };
                ImageTemplate copy = CopyOf(t);
                for (int32_t& p : copy.pixels) {
                    if (make.Below(4) == 0) p = make.Near({p}, tolerance);
                }
                copy.compared.assign(copy.pixels.size(), 1);
                Plant(&image, copy, at(w - tw + 1), at(h - th + 1));
            }
        }
        ExpectSameAsReference(image, t, tolerance, make.Center(image),
                              "round " + std::to_string(round) + " " + std::to_string(w) + "x" +
                                  std::to_string(h) + "x" + std::to_string(pixelBytes));
    }
}

// Rows as wide as a window's: long walks, candidates far apart and crowded
// (a uniform span and a template that differs in one pixel), the centre's
// box narrowing many times.
TEST(ImageSearchKernels, WideSpans) {
    CaseMaker make(2204);
    for (int round = 0; round < 160; ++round) {
        const int32_t w = 200 + make.Below(1800), h = 1 + make.Below(10);
        const int32_t pixelBytes = 3 + round % 2;
        TestImage image(w, h, make.Below(4), 0, pixelBytes, round % 4 >= 2);
        const int32_t tolerance = round % 3 == 0 ? 0 : make.Tolerance();
        const std::vector<int32_t> palette = {0x406080,
                                              static_cast<int32_t>(make.Next() & 0xFFFFFF)};
        const bool crowded = round % 5 == 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                image.Set(x, y, crowded ? palette[0] : make.Near(palette, tolerance));
        const int32_t tw = 1 + make.Below(12), th = 1 + make.Below(h);
        ImageTemplate t = UniformTemplate(tw, th, palette[0]);
        if (!crowded)
            t = CutTemplate(image, make.Below(w - tw + 1), make.Below(h - th + 1), tw, th);
        t.pixels[t.pixels.size() - 1] = palette[1];
        for (int32_t copies = make.Below(8); copies > 0; --copies)
            Plant(&image, t, make.Below(w - tw + 1), make.Below(h - th + 1));
        ExpectSameAsReference(image, t, tolerance, make.Center(image),
                              "round " + std::to_string(round) + " " + std::to_string(w) + "x" +
                                  std::to_string(h) + "x" + std::to_string(pixelBytes));
    }
}

// Repeating content where the places that pass the telling pixels fail
// their checks at pixels scattered over the template, each at another: a
// checkerboard with one pixel turned somewhere in each of its cells of 16 x
// 16, so that every place holds one, and a template of it where none is
// turned, planted once or not. The checks mount up until the sums take
// over; the answers stay the reference's, with transparent pixels (the sums
// then over the largest block of compared pixels) and with a tolerance.
TEST(ImageSearchKernels, RepeatingContentWithScatteredDifferences) {
    CaseMaker make(2205);
    constexpr int32_t kCell = 16, kSide = 2 * kCell;
    for (int round = 0; round < 8; ++round) {
        const int32_t pixelBytes = 3 + round % 2;
        const int32_t w = 320, h = 64;
        TestImage image(w, h, 0, 0, pixelBytes, round % 4 < 2);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) image.Set(x, y, (x + y) % 2 ? 0x406080 : 0x202020);
        ImageTemplate t = CutTemplate(image, 0, 0, kSide, kSide);
        for (int32_t top = 0; top < h; top += kCell) {
            for (int32_t left = 0; left < w; left += kCell) {
                const int32_t x = left + make.Below(kCell), y = top + make.Below(kCell);
                image.Set(x, y, image.Get(x, y) ^ (round % 3 == 0 ? 0x010000 : 0x600000));
            }
        }
        if (round % 4 == 3) Plant(&image, t, make.Below(w - kSide + 1), make.Below(h - kSide + 1));
        if (round % 4 == 1) {
            for (int32_t i = 0; i < 3 * kSide; ++i) t.compared[static_cast<size_t>(i)] = 0;
        }
        for (int32_t tolerance : {0, 1, 25}) {
            ASSERT_EQ(DifferenceFromReference(image.Span(), t, tolerance, CenterOf(image.Span())),
                      "")
                << "round " << round << " tolerance " << tolerance;
        }
    }
}

// The block the sums run over: the largest of compared pixels alone.
TEST(ImageSearchKernels, LargestBlockOfComparedPixels) {
    const struct {
        int32_t w, h;
        const char* compared;  // rows top first, '#' compared
        bool found;
        TemplateBlock block;
    } cases[] = {
        {4, 3, "############", true, {0, 0, 4, 3}},
        {5, 4, "......###..###......", true, {1, 1, 3, 2}},
        {4, 5, "#...#...#...#...####", true, {0, 0, 1, 5}},  // a column of 5 over a row of 4
        {3, 3, ".#.###.#.", true, {0, 1, 3, 1}},
        {3, 2, "......", false, {}},
    };
    for (const auto& c : cases) {
        ImageTemplate t = UniformTemplate(c.w, c.h, 0);
        for (size_t i = 0; i < t.compared.size(); ++i) t.compared[i] = c.compared[i] == '#';
        TemplateBlock b = {};
        ASSERT_EQ(LargestComparedBlock(t, &b), c.found) << c.compared;
        if (!c.found) continue;
        EXPECT_EQ((std::vector<int32_t>{b.left, b.top, b.width, b.height}),
                  (std::vector<int32_t>{c.block.left, c.block.top, c.block.width, c.block.height}))
            << c.compared;
    }
}

}  // namespace
