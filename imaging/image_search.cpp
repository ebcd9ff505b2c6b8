#include "imaging/image_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "imaging/color_scan_parts.h"
#include "imaging/cpu_features.h"
#include "imaging/image_search_parts.h"

namespace {

// Read as the module starts, before anything can call it: the processor does
// not change while the module is loaded. (A local static's guard would bring
// in the runtime's exceptions.)
const bool kSse2 = DetectCpuFeatures().sse2;

bool UseSse2() { return kSse2; }

int32_t Channel(int32_t color, int shift) { return (color >> shift) & 0xFF; }

// Whether the template has any place in the span: the grid of places is
// (span - template + 1) wide and high.
bool HasPlaces(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance) {
    return tolerance >= 0 && image.width > 0 && image.height > 0 && image.width <= span.width &&
           image.height <= span.height;
}

// The centre measured from a place's corner: the template's centre is the
// same offset from every corner, so the nearest place is the nearest corner
// to the centre moved back by it.
CenterPoint CornerCenter(const ImageTemplate& image, CenterPoint center) {
    return {center.x - (image.width - 1) * 0.5, center.y - (image.height - 1) * 0.5};
}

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

// Where a candidate follows the one before within this many places, the
// places after it are checked directly before the scan starts again: where
// candidates crowd, a scan restarted at each would cost more than the checks.
constexpr int32_t kDirectRun = 16;

// The template as the span's pixels, and the pixels a place is tried on
// first. `slack` is what each byte may differ by: the tolerance for a
// compared pixel's channels, 255 for any other byte (a four-byte pixel's
// fourth, a transparent pixel's).
struct Search {
    PixelSpan span;
    int32_t gridWidth, gridHeight;  // of places
    int32_t rowBytes;               // of the template, in the span's layout
    int32_t rows;
    HeapArray<uint8_t> expected, slack;
    // The scans look for the most telling pixel, the anchor; a candidate is
    // then tried on the pixel least like it, the probe, before its rows.
    ChannelWindow anchorWindow;
    size_t anchorByte, probeByte;         // into expected and slack
    ptrdiff_t anchorOffset, probeOffset;  // from a place's corner in the span
};

// False when memory runs out on the way.
bool MakeSearch(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                Search* made) {
    Search& s = *made;
    s.span = span;
    s.gridWidth = span.width - image.width + 1;
    s.gridHeight = span.height - image.height + 1;
    const int32_t pb = span.pixelBytes;
    s.rowBytes = image.width * pb;
    s.rows = image.height;
    const size_t bytes = static_cast<size_t>(s.rowBytes) * s.rows;
    if (!s.expected.assign(bytes, 0) || !s.slack.assign(bytes, 255)) return false;
    const auto slack = static_cast<uint8_t>(std::min(tolerance, 255));
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        uint8_t* want = &s.expected[i * pb];
        const int32_t color = image.pixels[i];
        want[0] = static_cast<uint8_t>(Channel(color, 16));
        want[1] = static_cast<uint8_t>(Channel(color, 8));
        want[2] = static_cast<uint8_t>(Channel(color, 0));
        if (image.compared[i]) std::fill_n(&s.slack[i * pb], 3, slack);
    }
    TelltalePixels telltale;
    if (!ChooseTelltalePixels(span, image, tolerance, &telltale)) return false;
    // Without a compared pixel every place matches: the scans then take any
    // pixel for the anchor.
    const bool none = telltale.anchor == image.pixels.size();
    const size_t a = none ? 0 : telltale.anchor;
    const size_t probe = none ? 0 : telltale.probe;
    s.anchorWindow =
        none ? MakeChannelWindow(0, 255) : MakeChannelWindow(image.pixels[a], tolerance);
    auto offsetOf = [&](size_t i) {
        const auto tx = static_cast<ptrdiff_t>(i % image.width);
        const auto ty = static_cast<ptrdiff_t>(i / image.width);
        return ty * span.stride + tx * pb;
    };
    s.anchorByte = a * pb;
    s.probeByte = probe * pb;
    s.anchorOffset = offsetOf(a);
    s.probeOffset = offsetOf(probe);
    return true;
}

// The span's byte beneath the template's top-left pixel at place (x, y).
const uint8_t* Corner(const Search& s, int32_t x, int32_t y) {
    return ImageRow(s.span, y) + static_cast<ptrdiff_t>(s.span.pixelBytes) * x;
}

bool PixelWithin(const Search& s, const uint8_t* corner, ptrdiff_t offset, size_t byte) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(corner[offset + c] - s.expected[byte + c]) > s.slack[byte + c]) return false;
    }
    return true;
}

bool PlaceMatches(const Search& s, const uint8_t* corner) {
    return PixelWithin(s, corner, s.probeOffset, s.probeByte) &&
           RowsWithinSse2(corner, s.span.stride, s.expected.data(), s.slack.data(), s.rowBytes,
                          s.rows);
}

// The anchor pixels of the places from..to of row y of the grid.
PixelSpan AnchorsOf(const Search& s, int32_t y, int32_t from, int32_t to) {
    return {Corner(s, from, y) + s.anchorOffset, to - from + 1, 1, s.span.stride,
            s.span.pixelBytes};
}

// After a candidate fails, a leftward walk looks for the next in stretches
// from there, each twice as wide as the one before, the first this wide: a
// scan for the rightmost match reads its whole stretch, so the walk reads
// each place about once, not once for each failed candidate right of it.
constexpr int64_t kFirstStretch = 256;

// The candidate a walk over the places from..to of row y meets first, or -1.
// A leftward walk looks `stretch` places wide at first.
template <bool kLeftward>
int32_t NextCandidate(const Search& s, int32_t y, int32_t from, int32_t to, int64_t stretch) {
    if (!kLeftward) {
        const ScanResult found = ScanTopLeftSse2(AnchorsOf(s, y, from, to), s.anchorWindow);
        return found.x < 0 ? -1 : from + found.x;
    }
    for (int64_t end = to; end >= from; end -= stretch, stretch *= 2) {
        const auto start = static_cast<int32_t>(std::max<int64_t>(from, end - stretch + 1));
        const PixelSpan anchors = AnchorsOf(s, y, start, static_cast<int32_t>(end));
        // Of the matches, the one nearest a point just right of the stretch
        // is its rightmost.
        const ScanResult found =
            ScanCenterSse2(anchors, s.anchorWindow, {static_cast<double>(anchors.width), 0});
        if (found.x >= 0) return start + found.x;
    }
    return -1;
}

// The matching place a walk over the places from..to of row y meets first,
// rightward from `from` or leftward from `to`; -1 when none matches.
template <bool kLeftward>
int32_t WalkPlaces(const Search& s, int32_t y, int32_t from, int32_t to) {
    const int32_t step = kLeftward ? -1 : 1;
    int32_t previous = kLeftward ? to + 1 + kDirectRun : from - 1 - kDirectRun;
    // The whole walk at once first: most walks hold no candidate.
    int64_t stretch = int64_t{to} - from + 1;
    while (from <= to) {
        const int32_t candidate = NextCandidate<kLeftward>(s, y, from, to, stretch);
        if (candidate < 0) return -1;
        stretch = kFirstStretch;
        const int32_t run = std::abs(candidate - previous) <= kDirectRun ? kDirectRun : 0;
        previous = candidate;
        const int32_t last =
            kLeftward ? std::max(from, candidate - run) : std::min(to, candidate + run);
        for (int32_t x = candidate;; x += step) {
            const uint8_t* corner = Corner(s, x, y);
            if ((x == candidate || PixelWithin(s, corner, s.anchorOffset, s.anchorByte)) &&
                PlaceMatches(s, corner))
                return x;
            if (x == last) break;
        }
        (kLeftward ? to : from) = last + step;
    }
    return -1;
}

}  // namespace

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
            const double d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                held = {x, y};
            }
        }
    }
    return held;
}

ScanResult FindImageTopLeftSse2(const PixelSpan& span, const ImageTemplate& image,
                                int32_t tolerance) {
    if (!HasPlaces(span, image, tolerance)) return kNoMatch;
    Search s;
    // The reference needs no memory of its own, and gives the same answer.
    if (!MakeSearch(span, image, tolerance, &s))
        return FindImageTopLeftReference(span, image, tolerance);
    for (int32_t y = 0; y < s.gridHeight; ++y) {
        const int32_t x = WalkPlaces<false>(s, y, 0, s.gridWidth - 1);
        if (x >= 0) return {x, y};
    }
    return kNoMatch;
}

// The centre scan's walk and box over the grid of places.
ScanResult FindImageCenterSse2(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                               CenterPoint center) {
    if (!HasPlaces(span, image, tolerance)) return kNoMatch;
    Search s;
    if (!MakeSearch(span, image, tolerance, &s))
        return FindImageCenterReference(span, image, tolerance, center);
    CenterSearch c = StartCenterSearch(s.gridWidth, s.gridHeight, CornerCenter(image, center));
    for (int32_t y = 0; y <= c.lastRow; ++y) {
        const int32_t left = WalkPlaces<true>(s, y, c.leftmost, c.centerColumn);
        if (left >= 0) EvaluateMatch(&c, left, y);
        const int32_t right = WalkPlaces<false>(s, y, c.centerColumn + 1, c.rightmost);
        if (right >= 0) EvaluateMatch(&c, right, y);
    }
    return c.held;
}

ScanResult FindImageTopLeft(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance) {
    return UseSse2() ? FindImageTopLeftSse2(span, image, tolerance)
                     : FindImageTopLeftReference(span, image, tolerance);
}

ScanResult FindImageCenter(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                           CenterPoint center) {
    return UseSse2() ? FindImageCenterSse2(span, image, tolerance, center)
                     : FindImageCenterReference(span, image, tolerance, center);
}
