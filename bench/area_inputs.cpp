/*
 * Draws pictures from fixed seeds, cuts templates out of them, and wraps searches, colour counts
 * and checksums over them as named jobs, each beside the jobs it is compared with. Pictures are
 * made first, then inputs that point at them, then cases whose jobs hold raw pointers, spans and
 * references into both. So pictures and inputs must stay alive and in place until the last job has
 * run. One generator is passed from cut to cut, so the templates depend on the order in which they
 * are drawn.
 */
#include "bench/area_inputs.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <utility>

#include "bench/byte_search_sse2.h"
#include "imaging/checksum.h"
#include "imaging/color_count.h"
#include "tests/support/image_search_kernels.h"
#include "tests/support/image_test_template.h"

namespace {

// MakeAbsent swaps one of these two colours for the other, so they must stay farther apart than
// the tolerances used: here 0xF0 - 0x20 = 208 in each channel, against 25.
constexpr int32_t kBackground = 0xF0F0F0;
constexpr int32_t kText = 0x202020;

// Halfway between two colours, channel by channel.
int32_t Between(int32_t a, int32_t b) { return ((a >> 1) & 0x7F7F7F) + ((b >> 1) & 0x7F7F7F); }

TestImage WindowLike(int32_t width, int32_t height, int32_t pixelBytes, uint32_t seed) {
    TestImage image(width, height, 0, 0, pixelBytes, pixelBytes == 4);
    image.Fill(kBackground);
    std::mt19937 random(seed);
    // A value from 0 to n - 1, for n above zero. The plain remainder gives the same picture with
    // any standard library; the results of std::uniform_int_distribution differ between them.
    auto below = [&](int32_t n) {
        return static_cast<int32_t>(random() % static_cast<uint32_t>(n));
    };
    const int32_t palette[] = {0xFFFFFF, 0xE0E0E0, 0xD77800, 0x3C3C3C, 0xFFF0E0, 0x2D7D9A,
                               0xC0C0C0, 0x6B8E23, 0xFAFAFA, 0x1E90FF, 0xA0A0A0, 0x8B4513};
    // Whole 1920x1080 screens, by integer division: 3840x2160 gives 2 * 2 = 4, so 600 panels and
    // 2400 lines. A picture narrower than 1920 or lower than 1080 gives 0 and stays plain
    // background.
    const int32_t area = width / 1920 * (height / 1080);
    for (int32_t panel = 0; panel < 150 * area; ++panel) {
        const int32_t left = below(width), top = below(height);
        const int32_t right = std::min(width, left + 40 + below(360));
        const int32_t bottom = std::min(height, top + 20 + below(180));
        const int32_t color = palette[below(12)];
        const bool shaded = below(3) == 0;
        for (int32_t y = top; y < bottom; ++y) {
            // One grey level more every three rows, up to 40 from row 120 on. The mask below holds
            // each channel to 0xD7 at most, and 0xD7 + 40 = 0xFF, so shading never carries into
            // the next channel.
            const int32_t shade = shaded ? std::min(40, (y - top) / 3) * 0x010101 : 0;
            for (int32_t x = left; x < right; ++x) image.Set(x, y, (color & 0xD7D7D7) + shade);
        }
    }
    for (int32_t line = 0; line < 600 * area; ++line) {
        // The top is at most height - 10, so the nine rows fit without clipping; only the right
        // end needs it.
        const int32_t left = below(width), top = below(height - 9);
        const int32_t right = std::min(width, left + 50 + below(250));
        for (int32_t y = top; y < top + 9; ++y) {
            for (int32_t x = left; x < right; ++x) {
                // Of twenty values three give text and one an edge pixel, mixed with whatever lies
                // there already; the other sixteen leave the panel or background showing.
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

// The job keeps only the address and size of the pixels, so the picture must outlive it.
Measure Floor(const TestImage& picture, const std::string& what) {
    const uint8_t* memory = picture.memory();
    const size_t bytes = picture.memorySize();
    return {what + " / SSE2 byte search", true,
            [=] { sink = ContainsByteSse2(memory, bytes, 0x5A); }};
}

std::string SizeOf(const TestImage& picture) {
    return std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + " " +
           std::to_string(picture.Span().pixelBytes) + "-byte";
}

// The span and centre are worked out here, outside the timed job. The template is captured by
// reference, not copied, so the caller's own object must live as long as the case.
ScanCase SearchCase(const ImageSearchPair& order, const std::string& name, const TestImage& picture,
                    const ImageTemplate& image, int32_t tolerance, std::vector<Measure> against) {
    const PixelSpan span = picture.Span();
    const CenterPoint center = CenterOf(span);
    auto search = order.search;
    return {std::string(order.name) + " " + name,
            [=, &image] { sink = search(span, image, tolerance, center).x; }, std::move(against)};
}

// Takes the same span, template, tolerance and centre as the job of SearchCase, so that the two
// times can be compared.
Measure ReferenceOf(const ImageSearchPair& order, const TestImage& picture,
                    const ImageTemplate& image, int32_t tolerance) {
    const PixelSpan span = picture.Span();
    const CenterPoint center = CenterOf(span);
    auto reference = order.reference;
    return {"reference / search", false,
            [=, &image] { sink = reference(span, image, tolerance, center).x; }};
}

// A part of the picture holding more than one colour, cut at a place drawn
// from the lower half (above it for the smaller templates too).
ImageTemplate TellingCut(const TestImage& picture, int32_t side, std::mt19937& random) {
    for (;;) {
        // Both ends are included: with side 512 on 1920x1080, x runs from 0 to 1408 and y from 540
        // to 568, where the cut ends at the last row. A side above half the height does not fit.
        const auto x = static_cast<int32_t>(random() % (picture.width() - side + 1));
        const auto y = picture.height() / 2 +
                       static_cast<int32_t>(random() % (picture.height() / 2 - side + 1));
        ImageTemplate image = CutTemplate(picture, x, y, side, side);
        // A single pixel cannot hold two colours, so 1x1 is let through; otherwise the loop would
        // never end for it.
        if (side == 1 || std::count(image.pixels.begin(), image.pixels.end(), image.pixels[0]) <
                             static_cast<ptrdiff_t>(image.pixels.size()))
            return image;
    }
}

// The template made absent: its last pixel the background or the text, each
// of them farther than any tolerance used from the other; of 1x1, a colour
// near its own that the picture lacks within the tolerance.
bool MakeAbsent(const TestImage& picture, int32_t tolerance, ImageTemplate* image) {
    // Changes the template in place, also when the result is false, so the caller must then cut a
    // new one.
    int32_t& last = image->pixels[image->pixels.size() - 1];
    if (image->pixels.size() == 1) {
        for (int32_t step = 1; step < 8; ++step) {
            // Only the lowest channel moves, and the steps add up, wrapping at 256: from 0x20 it
            // goes to 0x3A, 0x6E, 0xBC. The first step, 26, is just beyond the tolerance of 25.
            last = (last & 0xFFFF00) | ((last + 26 * step) & 0xFF);
            if (CountSpanColor(picture.Span(), last, tolerance) == 0) return true;
        }
        return false;
    }
    last = last == kBackground ? kText : kBackground;
    // The changed template might still match somewhere else in the picture, so a full search has
    // to confirm that it is gone.
    return FindImageTopLeft(picture.Span(), *image, tolerance).x < 0;
}

ImageSearchInput InputOf(const TestImage& picture, int32_t side, int32_t tolerance, bool present,
                         std::mt19937& random) {
    ImageTemplate image = TellingCut(picture, side, random);
    // A present template skips MakeAbsent and keeps its pixels as cut; an absent one is cut anew
    // until the change succeeds.
    while (!present && !MakeAbsent(picture, tolerance, &image))
        image = TellingCut(picture, side, random);
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    return {SizeOf(picture) + " " + size + (tolerance ? " s=0.9 " : " exact ") +
                (present ? "present" : "absent"),
            &picture, std::move(image), tolerance};
}

}  // namespace

AreaPictures MakeAreaPictures() {
    // The first and third pictures share seed and size, so their panels and lines fall in the same
    // places and only the pixel format differs.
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
    // Twenty inputs share this generator, so adding or moving a side or tolerance changes the
    // templates cut after it.
    std::mt19937 random(9);
    std::vector<ImageSearchInput> inputs;
    for (int32_t side : {1, 8, 32, 128, 512})
        for (bool present : {true, false})
            for (int32_t tolerance : {0, 25})
                inputs.push_back(InputOf(pictures.windows[0], side, tolerance, present, random));
    return inputs;
}

std::vector<ImageSearchInput> MakeReferenceSearchInputs(const AreaPictures& pictures) {
    std::mt19937 random(10);
    std::vector<ImageSearchInput> inputs;
    for (const TestImage& picture : pictures.windows)
        for (int32_t tolerance : {0, 25})
            inputs.push_back(InputOf(picture, 32, tolerance, false, random));
    return inputs;
}

std::vector<ScanCase> MakeImageSearchCases(
    const std::vector<ImageSearchInput>& inputs,
    const std::function<std::vector<Measure>(const ImageSearchInput&)>& more) {
    std::vector<ScanCase> cases;
    // By reference, because SearchCase keeps the address of in.image; a copy made for the loop
    // would be gone before the job runs.
    for (const ImageSearchInput& in : inputs) {
        for (const ImageSearchPair& order : kDispatchedImageSearches) {
            if (order.search == FindImageCenter && in.image.width != 32 && in.image.width != 128)
                continue;
            std::vector<Measure> against = {Floor(*in.picture, "search")};
            for (Measure& m : more(in)) against.push_back(std::move(m));
            cases.push_back(SearchCase(order, in.name, *in.picture, in.image, in.tolerance,
                                       std::move(against)));
        }
    }
    return cases;
}

std::vector<ScanCase> MakeReferenceSearchCases(const std::vector<ImageSearchInput>& inputs) {
    std::vector<ScanCase> cases;
    for (const ImageSearchInput& in : inputs) {
        for (const ImageSearchPair& order : kDispatchedImageSearches) {
            cases.push_back(SearchCase(order, in.name, *in.picture, in.image, in.tolerance,
                                       {Floor(*in.picture, "search"),
                                        ReferenceOf(order, *in.picture, in.image, in.tolerance)}));
        }
    }
    return cases;
}

std::vector<ScanCase> MakeWorstImageSearchCases(const AreaPictures& pictures) {
    // Static because the jobs refer to these templates after the function has returned. They are
    // built at the first call, and later calls reuse them whatever pictures they pass.
    static const std::vector<ImageTemplate> templates = [&] {
        std::vector<ImageTemplate> t;
        for (int32_t side : {32, 128}) {
            ImageTemplate checkerboard = CutTemplate(pictures.checkerboard, 0, 0, side, side);
            // For 32x32 the last pixel is at (31, 31), an even sum and so kText, and becomes
            // 0x406080. Places of the same parity then match in 1023 of 1024 pixels.
            int32_t& turned = checkerboard.pixels[checkerboard.pixels.size() - 1];
            turned = turned == kText ? 0x406080 : kText;
            t.push_back(std::move(checkerboard));
            ImageTemplate uniform = UniformTemplate(side, side, 0x406080);
            uniform.pixels[uniform.pixels.size() - 1] = 0x4060C0;
            t.push_back(std::move(uniform));
        }
        return t;
    }();
    // Entry 0 is taken to be the top-left order, so reordering that table would change what these
    // cases time.
    const ImageSearchPair& topLeft = kDispatchedImageSearches[0];
    std::vector<ScanCase> cases;
    for (const ImageTemplate& t : templates) {
        const std::string size = std::to_string(t.width) + "x" + std::to_string(t.width);
        // Neighbours are equal in the uniform template and differ in the checkerboard, which tells
        // the picture each one belongs to.
        const bool uniform = t.pixels[0] == t.pixels[1];
        const TestImage& picture = uniform ? pictures.uniform : pictures.checkerboard;
        for (int32_t tolerance : {0, 25}) {
            // The uniform templates run exact only, which leaves three cases for each side, six in
            // all.
            if (uniform && tolerance != 0) continue;
            const std::string name = "1920x1080 " + size +
                                     (uniform ? " uniform, last pixel differs"
                                              : " checkerboard, last pixel turned" +
                                                    std::string(tolerance ? ", t=25" : ", exact"));
            cases.push_back(
                SearchCase(topLeft, name, picture, t, tolerance, {Floor(picture, "search")}));
        }
    }
    return cases;
}

std::vector<ScanCase> MakeCountCases(const AreaPictures& pictures) {
    std::vector<ScanCase> cases;
    for (const TestImage& picture : pictures.windows) {
        const PixelSpan span = picture.Span();
        // The job and its reference count the same colour at the same tolerance over the same
        // span; the floor reads the whole pixel memory.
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
