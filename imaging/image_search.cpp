/*
 * Tries a template at the places of a span in reading order, and holds the plain forms of the
 * steps a filtered search is put together from. The whole searches first rule out input without
 * places, then compare pixel by pixel: one stops at the first match, the other goes on to find the
 * nearest. The stepwise part turns template pixels into place tests, marks the places that pass in
 * a bit mask and counts the rows that hold. No state is kept between calls.
 */
#include "imaging/image_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "imaging/color_scan_parts.h"
#include "imaging/image_search_parts.h"

namespace {

int32_t Channel(int32_t color, int shift) { return (color >> shift) & 0xFF; }

// Checks no bounds: the callers' loops keep the template inside the span. A template with no
// compared pixel matches at every place.
bool MatchesAt(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance, int32_t x,
               int32_t y) {
    for (int32_t ty = 0; ty < image.height; ++ty) {
        for (int32_t tx = 0; tx < image.width; ++tx) {
            const size_t i = static_cast<size_t>(ty) * image.width + tx;
            if (!image.compared[i]) continue;
            const int32_t have = ColorAt(span, x + tx, y + ty);
            for (int shift : {16, 8, 0}) {
                if (std::abs(Channel(have, shift) - Channel(image.pixels[i], shift)) > tolerance)
                    return false;
            }
        }
    }
    return true;
}

}  // namespace

bool PixelWithin(const uint8_t* pixel, const ChannelWindow& w) {
    return pixel[0] >= w.blueLow && pixel[0] <= w.blueHigh && pixel[1] >= w.greenLow &&
           pixel[1] <= w.greenHigh && pixel[2] >= w.redLow && pixel[2] <= w.redHigh;
}

// The searches' loops rely on this. Refusing a negative tolerance here also covers a template with
// no compared pixel, which would otherwise match everywhere.
bool HasPlaces(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance) {
    return tolerance >= 0 && image.width > 0 && image.height > 0 && image.width <= span.width &&
           image.height <= span.height;
}

// Shifts the target by half the template, so that corners can be measured against it directly: for
// a width of 4 and a centre x of 10 the target is 8.5, and corners 8 and 9 are equally near.
CenterPoint CornerCenter(const ImageTemplate& image, CenterPoint center) {
    return {center.x - (image.width - 1) * 0.5, center.y - (image.height - 1) * 0.5};
}

PlaceTest MakePlaceTest(const ImageTemplate& image, size_t pixel, int32_t tolerance,
                        ptrdiff_t stride, int32_t pixelBytes) {
    PlaceTest test;
    // Pixel 7 of a template 5 wide lies in row 1, column 2: one stride plus two pixels from the
    // corner.
    test.offset = static_cast<ptrdiff_t>(pixel / image.width) * stride +
                  static_cast<ptrdiff_t>(pixel % image.width) * pixelBytes;
    test.window = MakeChannelWindow(image.pixels[pixel], tolerance);
    test.pixelBytes = pixelBytes;
    test.bytesReady = false;
    return test;
}

// Flipping the top bit lets signed byte comparisons, the only ordered ones SSE2 has, rank unsigned
// values.
void MakeTestBytes(PlaceTest* test) {
    const ChannelWindow& w = test->window;
    const int32_t lows[4] = {w.blueLow, w.greenLow, w.redLow, 0};
    const int32_t highs[4] = {w.blueHigh, w.greenHigh, w.redHigh, 255};
    uint8_t low[4], range[4];
    for (int c = 0; c < 4; ++c) {
        // Bounds are clipped to a byte first: 240 to 260 becomes low 240 and range 15, stored as
        // 0x70 and 0x8F.
        const int32_t l = std::max(lows[c], 0);
        low[c] = static_cast<uint8_t>(l ^ 0x80);
        range[c] = static_cast<uint8_t>((std::min(highs[c], 255) - l) ^ 0x80);
    }
    // 48 is a multiple of both 3 and 4, so whole pixels fill the pattern in either layout.
    for (int32_t b = 0; b < 48; b += test->pixelBytes) {
        std::memcpy(test->low + b, low, static_cast<size_t>(test->pixelBytes));
        std::memcpy(test->range + b, range, static_cast<size_t>(test->pixelBytes));
    }
    test->bytesReady = true;
}

bool PassesTest(const uint8_t* corner, const PlaceTest& test) {
    return PixelWithin(corner + test.offset, test.window);
}

void PlacesPassingReference(const uint8_t* corner, int32_t count, const PlaceTests& tests,
                            uint64_t* bits) {
    // Whole words are cleared, since the loop below only sets bits; 65 places take two words.
    std::fill_n(bits, (count + 63) / 64, uint64_t{0});
    for (int32_t i = 0; i < count; ++i, corner += tests.pixelBytes) {
        bool passes = true;
        // With no tests every place passes.
        for (int32_t t = 0; t < tests.count && passes; ++t)
            passes = PassesTest(corner, tests.test[t]);
        bits[i / 64] |= static_cast<uint64_t>(passes) << (i % 64);
    }
}

int32_t RowsWithinReference(const uint8_t* picture, ptrdiff_t stride, int32_t pixelBytes,
                            const int32_t* pixels, const uint8_t* compared, int32_t width,
                            int32_t rows, int32_t tolerance) {
    for (int32_t r = 0; r < rows; ++r, picture += stride, pixels += width, compared += width) {
        const uint8_t* pixel = picture;
        for (int32_t x = 0; x < width; ++x, pixel += pixelBytes) {
            if (compared[x] && !PixelWithin(pixel, MakeChannelWindow(pixels[x], tolerance)))
                return r;
        }
    }
    return rows;
}

ScanResult FindImageTopLeftReference(const PixelSpan& span, const ImageTemplate& image,
                                     int32_t tolerance) {
    if (!HasPlaces(span, image, tolerance)) return kNoMatch;
    for (int32_t y = 0; y + image.height <= span.height; ++y)
        for (int32_t x = 0; x + image.width <= span.width; ++x)
            if (MatchesAt(span, image, tolerance, x, y)) return {x, y};
    return kNoMatch;
}

// In reading order, a place only strictly nearer than the one held takes
// its place: of equally near ones the topmost, then the leftmost stays.
ScanResult FindImageCenterReference(const PixelSpan& span, const ImageTemplate& image,
                                    int32_t tolerance, CenterPoint center) {
    if (!HasPlaces(span, image, tolerance)) return kNoMatch;
    const CenterPoint c = CornerCenter(image, center);
    ScanResult held = kNoMatch;
    double best = std::numeric_limits<double>::infinity();
    for (int32_t y = 0; y + image.height <= span.height; ++y) {
        for (int32_t x = 0; x + image.width <= span.width; ++x) {
            if (!MatchesAt(span, image, tolerance, x, y)) continue;
            const double dx = x - c.x;
            const double dy = y - c.y;
            // The squared distance orders places as the distance itself would, without a root.
            const double d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                held = {x, y};
            }
        }
    }
    return held;
}
