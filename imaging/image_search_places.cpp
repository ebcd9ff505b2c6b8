// The search the commands use (image_search.h): the layout's kernel tries
// the places of a row on a few telling pixels, a bit a place, and only the
// places that pass are checked row by row against the template's pixels. A place that fails a check lends the pixel that failed to the
// tests, so that places failing alike (repeating content) fail the tests
// from then on; and where checks still cost far more than the tests, the
// sums of a block of the template's pixels pass over places before their
// checks. Nothing is allocated but for those sums.
#include <algorithm>
#include <cstring>

#include "imaging/color_scan_parts.h"
#include "imaging/image_search_parts.h"

namespace {

// Checks turn the sums on once they have compared this many times more
// bytes than the tests have read, and this many more.
constexpr int64_t kCheckShare = 32;
constexpr int64_t kChecksBeforeSums = 1 << 16;
// The tests keep the pixels that the last this many failed checks lent.
constexpr int32_t kLentTests = kMostPlaceTests - kTelltalePixels;

struct Search {
    const ImageSearchKernels* kernels;
    PixelSpan span;
    const ImageTemplate* image;
    int32_t tolerance;
    int32_t gridWidth, gridHeight;
    int32_t rowBytes;  // of the span beneath a template row
    // Every place matches: no pixel is compared, or the tolerance accepts
    // every pixel.
    bool everyPlace;
    // The anchor; the pixels the last failed checks lent, most of whose
    // places fail alike in repeating content, tests[1] to tests[lentTests];
    // then the other telling pixels.
    PlaceTests tests;
    int32_t lentTests;
    int32_t lent;  // how many checks lent a pixel
    int64_t bytesTested, bytesChecked;
    bool summing;
    PlaceSums sums;
};

const uint8_t* Corner(const Search& s, int32_t x, int32_t y) {
    return ImageRow(s.span, y) + static_cast<ptrdiff_t>(s.span.pixelBytes) * x;
}

void Prepare(const ImageSearchKernels& kernels, const PixelSpan& span, const ImageTemplate& image,
             int32_t tolerance, Search* s) {
    s->kernels = &kernels;
    s->span = span;
    s->image = &image;
    s->tolerance = tolerance;
    s->gridWidth = span.width - image.width + 1;
    s->gridHeight = span.height - image.height + 1;
    s->rowBytes = image.width * span.pixelBytes;
    s->tests.count = 0;
    s->tests.pixelBytes = span.pixelBytes;
    s->lent = 0;
    s->lentTests = 0;
    s->bytesTested = s->bytesChecked = 0;
    s->summing = false;
    s->everyPlace =
        tolerance >= 255 || std::memchr(image.compared.data(), 1, image.compared.size()) == nullptr;
    if (s->everyPlace) return;
    const TelltalePixels telltale = ChooseTelltalePixels(span, image, tolerance, kernels.count);
    for (int32_t i = 0; i < telltale.count; ++i) {
        s->tests.test[s->tests.count++] =
            MakePlaceTest(image, telltale.pixel[i], tolerance, span.stride, span.pixelBytes);
    }
}

// The check failed in template row `row`: its first failing pixel becomes a
// test, right after the anchor, in the place of the oldest one lent before
// once there are kLentTests. Once checks cost far more than the tests, the
// sums join them.
void LendFailure(Search* s, const uint8_t* corner, int32_t row) {
    const ImageTemplate& image = *s->image;
    const uint8_t* pixel = corner + static_cast<ptrdiff_t>(row) * s->span.stride;
    for (int32_t x = 0; x < image.width; ++x, pixel += s->span.pixelBytes) {
        const size_t i = static_cast<size_t>(row) * image.width + x;
        if (!image.compared[i] ||
            PixelWithin(pixel, MakeChannelWindow(image.pixels[i], s->tolerance)))
            continue;
        const PlaceTest lent =
            MakePlaceTest(image, i, s->tolerance, s->span.stride, s->span.pixelBytes);
        if (s->lentTests < kLentTests) {
            std::copy_backward(s->tests.test + 1, s->tests.test + s->tests.count,
                               s->tests.test + s->tests.count + 1);
            s->tests.test[1] = lent;
            ++s->lentTests;
            ++s->tests.count;
        } else {
            s->tests.test[1 + s->lent % kLentTests] = lent;
        }
        ++s->lent;
        break;
    }
    if (s->summing || s->bytesChecked < kCheckShare * s->bytesTested + kChecksBeforeSums) return;
    TemplateBlock block;
    s->summing = LargestComparedBlock(image, &block) &&
                 StartPlaceSums(s->span, image, s->tolerance, block, &s->sums);
}

// Whether the place at `corner` matches, checked row by row.
bool Matches(Search* s, const uint8_t* corner) {
    if (s->everyPlace) return true;
    // The lent tests, some lent since the kernel tried this place.
    for (int32_t t = 1; t <= s->lentTests; ++t)
        if (!PassesTest(corner, s->tests.test[t])) return false;
    const ImageTemplate& image = *s->image;
    const int32_t passed =
        s->kernels->rows(corner, s->span.stride, s->span.pixelBytes, image.pixels.data(),
                         image.compared.data(), image.width, image.height, s->tolerance);
    s->bytesChecked += static_cast<int64_t>(passed + 1) * s->rowBytes;
    if (passed == image.height) return true;
    LendFailure(s, corner, passed);
    return false;
}

// The places from..to (at most kPlacesAtOnce) of row y that the tests (and
// the sums) leave for a check, bit i for place from + i; false when none.
bool Candidates(Search* s, int32_t y, int32_t from, int32_t to, uint64_t* bits) {
    const int32_t count = to - from + 1;
    const int32_t words = (count + 63) / 64;
    s->bytesTested += static_cast<int64_t>(count) * s->span.pixelBytes;
    if (s->tests.count > 0) {
        for (int32_t t = 0; t < s->tests.count; ++t)
            if (!s->tests.test[t].bytesReady) MakeTestBytes(&s->tests.test[t]);
        s->kernels->places(Corner(*s, from, y), count, s->tests, bits);
    } else {
        std::fill_n(bits, words, ~uint64_t{0});
        if (count % 64 != 0) bits[words - 1] = (uint64_t{1} << (count % 64)) - 1;
    }
    uint64_t any = 0;
    for (int32_t w = 0; w < words; ++w) {
        if (bits[w] != 0 && s->summing) {
            const int32_t n = std::min(64, count - 64 * w);
            bits[w] &= PlacesWithinSums(&s->sums, y, from + 64 * w, n);
        }
        any |= bits[w];
    }
    return any != 0;
}

// Whether a place lies strictly nearer the centre than the one held. Along
// a walk from the centre column outward, each place lies farther than the
// one before.
bool Nearer(const CenterSearch& c, int32_t x, int32_t y) {
    const double dx = x - c.cx;
    const double dy = y - c.cy;
    return dx * dx + dy * dy < c.best;
}

// The matching place a walk over the places from..to of row y meets first,
// rightward from `from` or leftward from `to`; -1 when none does, or, in a
// centre search, none strictly nearer than the place held.
template <bool kLeftward>
int32_t WalkPlaces(Search* s, int32_t y, int32_t from, int32_t to, const CenterSearch* center) {
    uint64_t bits[kPlacesAtOnce / 64];
    while (from <= to) {
        const int32_t count = std::min(kPlacesAtOnce, to - from + 1);
        const int32_t first = kLeftward ? to - count + 1 : from;
        if (Candidates(s, y, first, first + count - 1, bits)) {
            const int32_t words = (count + 63) / 64;
            for (int32_t k = 0; k < words; ++k) {
                const int32_t w = kLeftward ? words - 1 - k : k;
                while (bits[w] != 0) {
                    const int bit =
                        kLeftward ? 63 - __builtin_clzll(bits[w]) : __builtin_ctzll(bits[w]);
                    bits[w] &= ~(uint64_t{1} << bit);
                    const int32_t x = first + 64 * w + bit;
                    if (center != nullptr && !Nearer(*center, x, y)) return -1;
                    if (Matches(s, Corner(*s, x, y))) return x;
                }
            }
        }
        (kLeftward ? to : from) = kLeftward ? first - 1 : first + count;
    }
    return -1;
}

// A template of one compared pixel is a colour, its search the colour
// scan's: every pixel of the span is a place, and its centre its own.
bool IsOneColor(const ImageTemplate& image, int32_t tolerance) {
    return image.width == 1 && image.height == 1 && image.compared[0] && tolerance < 255;
}

}  // namespace

ScanResult FindImageTopLeftWith(const ImageSearchKernels& kernels, const PixelSpan& span,
                                const ImageTemplate& image, int32_t tolerance) {
    if (!HasPlaces(span, image, tolerance)) return kNoMatch;
    if (IsOneColor(image, tolerance))
        return kernels.scanTopLeft(span, MakeChannelWindow(image.pixels[0], tolerance));
    Search s;
    Prepare(kernels, span, image, tolerance, &s);
    for (int32_t y = 0; y < s.gridHeight; ++y) {
        const int32_t x = WalkPlaces<false>(&s, y, 0, s.gridWidth - 1, nullptr);
        if (x >= 0) return {x, y};
    }
    return kNoMatch;
}

// The centre scan's walks and box over the grid of places.
ScanResult FindImageCenterWith(const ImageSearchKernels& kernels, const PixelSpan& span,
                               const ImageTemplate& image, int32_t tolerance, CenterPoint center) {
    if (!HasPlaces(span, image, tolerance)) return kNoMatch;
    if (IsOneColor(image, tolerance))
        return kernels.scanCenter(span, MakeChannelWindow(image.pixels[0], tolerance), center);
    Search s;
    Prepare(kernels, span, image, tolerance, &s);
    CenterSearch c = StartCenterSearch(s.gridWidth, s.gridHeight, CornerCenter(image, center));
    for (int32_t y = 0; y <= c.lastRow; ++y) {
        const int32_t left = WalkPlaces<true>(&s, y, c.leftmost, c.centerColumn, &c);
        if (left >= 0) EvaluateMatch(&c, left, y);
        const int32_t right = WalkPlaces<false>(&s, y, c.centerColumn + 1, c.rightmost, &c);
        if (right >= 0) EvaluateMatch(&c, right, y);
    }
    return c.held;
}
