#include "bench/area_inputs.h"

#include <algorithm>
#include <random>

#include "bench/byte_search_sse2.h"
#include "imaging/checksum.h"
#include "imaging/color_count.h"
#include "tests/support/image_search_kernels.h"
#include "tests/support/image_test_template.h"

namespace {

constexpr int32_t kBackground = 0xF0F0F0;
constexpr int32_t kText = 0x202020;

// Halfway between two colours, channel by channel.
int32_t Between(int32_t a, int32_t b) { return ((a >> 1) & 0x7F7F7F) + ((b >> 1) & 0x7F7F7F); }

TestImage WindowLike(int32_t width, int32_t height, int32_t pixelBytes, uint32_t seed) {
    TestImage image(width, height, 0, 0, pixelBytes, pixelBytes == 4);
    image.Fill(kBackground);
    std::mt19937 random(seed);
    auto below = [&](int32_t n) {
        return static_cast<int32_t>(random() % static_cast<uint32_t>(n));
    };
    const int32_t palette[] = {0xFFFFFF, 0xE0E0E0, 0xD77800, 0x3C3C3C, 0xFFF0E0, 0x2D7D9A,
                               0xC0C0C0, 0x6B8E23, 0xFAFAFA, 0x1E90FF, 0xA0A0A0, 0x8B4513};
    const int32_t area = width / 1920 * (height / 1080);
    for (int32_t panel = 0; panel < 150 * area; ++panel) {
        const int32_t left = below(width), top = below(height);
        const int32_t right = std::min(width, left + 40 + below(360));
        const int32_t bottom = std::min(height, top + 20 + below(180));
        const int32_t color = palette[below(12)];
        const bool shaded = below(3) == 0;
        for (int32_t y = top; y < bottom; ++y) {
            const int32_t shade = shaded ? std::min(40, (y - top) / 3) * 0x010101 : 0;
            for (int32_t x = left; x < right; ++x) image.Set(x, y, (color & 0xD7D7D7) + shade);
        }
    }
    for (int32_t line = 0; line < 600 * area; ++line) {
        const int32_t left = below(width), top = below(height - 9);
        const int32_t right = std::min(width, left + 50 + below(250));
        for (int32_t y = top; y < top + 9; ++y) {
            for (int32_t x = left; x < right; ++x) {
                const int32_t ink = below(20);
                if (ink < 3) image.Set(x, y, kText);
                if (ink == 3) image.Set(x, y, Between(kText, image.Get(x, y)));
            }
        }
    }
    return image;
}

// Results go here so that no job's work can be optimised away.
volatile intptr_t sink;

// A byte value that occurs nowhere in the picture, for the byte search.
uint8_t AbsentByte(const TestImage& picture) {
    bool seen[256] = {};
    for (size_t i = 0; i < picture.memorySize(); ++i) seen[picture.memory()[i]] = true;
    int value = 0;
    while (value < 255 && seen[value]) ++value;
    return static_cast<uint8_t>(value);
}

Measure Floor(const TestImage& picture, const std::string& what) {
    const uint8_t* memory = picture.memory();
    const size_t bytes = picture.memorySize();
    const uint8_t absent = AbsentByte(picture);
    return {what + " / SSE2 byte search", true,
            [=] { sink = ContainsByteSse2(memory, bytes, absent); }};
}

std::string SizeOf(const TestImage& picture) {
    return std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + " " +
           std::to_string(picture.Span().pixelBytes) + "-byte";
}

ScanCase SearchCase(const ImageSearchPair& order, const std::string& name, const TestImage& picture,
                    const ImageTemplate& image, int32_t tolerance) {
    const PixelSpan span = picture.Span();
    const CenterPoint center = CenterOf(span);
    auto search = order.search;
    auto reference = order.reference;
    return {std::string(order.name) + " " + name,
            [=, &image] { sink = search(span, image, tolerance, center).x; },
            {Floor(picture, "search"), {"reference / search", false, [=, &image] {
                                            sink = reference(span, image, tolerance, center).x;
                                        }}}};
}

}  // namespace

AreaPictures MakeAreaPictures() {
    AreaPictures p = {
        {WindowLike(1920, 1080, 4, 1), WindowLike(3840, 2160, 4, 2), WindowLike(1920, 1080, 3, 1)},
        TestImage(1920, 1080, 0, 0, 4, true),
        TestImage(1920, 1080, 0, 0, 4, true)};
    p.uniform.Fill(0x406080);
    for (int32_t y = 0; y < 1080; ++y)
        for (int32_t x = 0; x < 1920; ++x) p.checkerboard.Set(x, y, (x + y) % 2 ? 0x406080 : kText);
    return p;
}

std::vector<ImageSearchInput> MakeImageSearchInputs(const AreaPictures& pictures) {
    const TestImage source = WindowLike(1920, 1080, 4, 7);
    std::mt19937 random(9);
    std::vector<ImageSearchInput> inputs;
    for (const TestImage& picture : pictures.windows) {
        for (int32_t side : {16, 32, 64}) {
            if (picture.Span().pixelBytes == 3 && side != 32) continue;
            for (int32_t tolerance : {0, 25}) {
                // A part of the other picture with text in it, which this
                // picture does not hold.
                ImageTemplate image;
                do {
                    image = CutTemplate(source, static_cast<int32_t>(random() % (1920 - side)),
                                        static_cast<int32_t>(random() % (1080 - side)), side, side);
                } while (std::count(image.pixels.begin(), image.pixels.end(), kText) < side ||
                         FindImageTopLeft(picture.Span(), image, tolerance).x >= 0);
                inputs.push_back({SizeOf(picture) + " " + std::to_string(side) + "x" +
                                      std::to_string(side) + (tolerance ? " s=0.9" : " exact") +
                                      " no match",
                                  &picture, std::move(image), tolerance});
            }
        }
    }
    return inputs;
}

std::vector<ScanCase> MakeImageSearchCases(
    const std::vector<ImageSearchInput>& inputs,
    const std::function<std::vector<Measure>(const ImageSearchInput&)>& more) {
    std::vector<ScanCase> cases;
    for (const ImageSearchInput& in : inputs) {
        for (const ImageSearchPair& order : kDispatchedImageSearches) {
            if (order.search == FindImageCenter && in.image.width != 32) continue;
            ScanCase c = SearchCase(order, in.name, *in.picture, in.image, in.tolerance);
            for (Measure& m : more(in)) c.against.push_back(std::move(m));
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

std::vector<ScanCase> MakeWorstImageSearchCases(const AreaPictures& pictures) {
    static const ImageTemplate uniform = [] {
        ImageTemplate t = UniformTemplate(32, 32, 0x406080);
        t.pixels[t.pixels.size() - 1] = 0x4060C0;
        return t;
    }();
    static const ImageTemplate checkerboard = [&] {
        ImageTemplate t = CutTemplate(pictures.checkerboard, 0, 0, 32, 32);
        int32_t& last = t.pixels[t.pixels.size() - 1];
        last = last == kText ? 0x406080 : kText;
        return t;
    }();
    const ImageSearchPair& topLeft = kDispatchedImageSearches[0];
    return {SearchCase(topLeft, "1920x1080 32x32 uniform, last pixel differs", pictures.uniform,
                       uniform, 0),
            SearchCase(topLeft, "1920x1080 32x32 checkerboard, last pixel turned",
                       pictures.checkerboard, checkerboard, 0)};
}

std::vector<ScanCase> MakeCountCases(const AreaPictures& pictures) {
    std::vector<ScanCase> cases;
    for (const TestImage& picture : pictures.windows) {
        const PixelSpan span = picture.Span();
        cases.push_back({"CountColor " + SizeOf(picture) + " t=25",
                         [=] { sink = static_cast<intptr_t>(CountSpanColor(span, 0x406080, 25)); },
                         {Floor(picture, "count"),
                          {"reference / count", false, [=] {
                               sink =
                                   static_cast<intptr_t>(CountColorReference(span, 0x406080, 25));
                           }}}});
    }
    return cases;
}

std::vector<ScanCase> MakeChecksumCases(const AreaPictures& pictures) {
    std::vector<ScanCase> cases;
    for (const TestImage& picture : pictures.windows) {
        const PixelSpan span = picture.Span();
        cases.push_back({"PixelChecksum " + SizeOf(picture),
                         [=] { sink = PixelChecksum(span); },
                         {Floor(picture, "checksum")}});
    }
    return cases;
}
