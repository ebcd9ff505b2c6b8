#include "imaging/image_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "imaging/color_count.h"
#include "imaging/color_scan_parts.h"
#include "imaging/cpu_features.h"
#include "imaging/image_search_parts.h"

namespace {

bool UseSse2() {
    // The processor does not change while the module is loaded.
    static const bool sse2 = DetectCpuFeatures().sse2;
    return sse2;
}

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
    std::vector<uint8_t> expected, slack;
    // The scans look for the most telling pixel, the anchor; a candidate is
    // then tried on the pixel least like it, the probe, before its rows.
    ChannelWindow anchorWindow;
    size_t anchorByte, probeByte;         // into expected and slack
    ptrdiff_t anchorOffset, probeOffset;  // from a place's corner in the span
};

// Colours in cells of tolerance + 1 values a channel: two pixels of one cell
// are within the tolerance of each other.
uint32_t CellOf(int32_t color, int32_t cell) {
    return static_cast<uint32_t>(Channel(color, 16) / cell) << 16 |
           static_cast<uint32_t>(Channel(color, 8) / cell) << 8 |
           static_cast<uint32_t>(Channel(color, 0) / cell);
}

// For each compared pixel, how many compared pixels share its cell (0 for
// the others), counted in an open-addressed table.
std::vector<int32_t> CellCounts(const ImageTemplate& image, int32_t tolerance) {
    const size_t n = image.pixels.size();
    size_t capacity = 16;
    while (capacity < 2 * n) capacity *= 2;
    constexpr uint32_t kFree = 0xFFFFFFFF;  // no cell has this key
    std::vector<uint32_t> keys(capacity, kFree);
    std::vector<int32_t> counts(capacity, 0);
    std::vector<size_t> slots(n, 0);
    const int32_t cell = std::min(tolerance, 255) + 1;
    for (size_t i = 0; i < n; ++i) {
        if (!image.compared[i]) continue;
        const uint32_t key = CellOf(image.pixels[i], cell);
        size_t slot = (key * 2654435761u) & (capacity - 1);
        while (keys[slot] != kFree && keys[slot] != key) slot = (slot + 1) & (capacity - 1);
        keys[slot] = key;
        ++counts[slot];
        slots[i] = slot;
    }
    std::vector<int32_t> perPixel(n, 0);
    for (size_t i = 0; i < n; ++i) perPixel[i] = image.compared[i] ? counts[slots[i]] : 0;
    return perPixel;
}

int32_t ColorDistance(int32_t a, int32_t b) {
    int32_t most = 0;
    for (int shift : {16, 8, 0})
        most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
    return most;
}

// The anchor is chosen among this many compared pixels, of as many cells,
// by how often the span holds each on this many rows spread over it.
constexpr size_t kAnchorChoices = 8;
constexpr int32_t kSampledRows = 8;

// Compared pixels of the rarest cells in the template, one a cell, the
// rarest first, of equally rare ones the least like the template's
// commonest colour first: a window's own colours, which the template
// shares, rarely hold them. None when no pixel is compared.
std::vector<size_t> AnchorChoices(const ImageTemplate& image, int32_t tolerance) {
    const std::vector<int32_t> counts = CellCounts(image, tolerance);
    const size_t n = image.pixels.size();
    size_t commonest = n;
    for (size_t i = 0; i < n; ++i)
        if (image.compared[i] && (commonest == n || counts[i] > counts[commonest])) commonest = i;
    if (commonest == n) return {};
    const int32_t bulk = image.pixels[commonest];
    const int32_t cell = std::min(tolerance, 255) + 1;
    auto before = [&](size_t a, size_t b) {
        if (counts[a] != counts[b]) return counts[a] < counts[b];
        return ColorDistance(image.pixels[a], bulk) > ColorDistance(image.pixels[b], bulk);
    };
    std::vector<size_t> choices;
    for (size_t i = 0; i < n; ++i) {
        if (!image.compared[i]) continue;
        const uint32_t key = CellOf(image.pixels[i], cell);
        if (std::any_of(choices.begin(), choices.end(),
                        [&](size_t c) { return CellOf(image.pixels[c], cell) == key; }))
            continue;
        const auto at =
            std::find_if(choices.begin(), choices.end(), [&](size_t c) { return before(i, c); });
        if (at == choices.end() && choices.size() == kAnchorChoices) continue;
        choices.insert(at, i);
        if (choices.size() > kAnchorChoices) choices.pop_back();
    }
    return choices;
}

// How many places of the grid's sampled rows hold the template's pixel i.
int64_t SampledMatches(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                       size_t i) {
    const int32_t gridWidth = span.width - image.width + 1;
    const int32_t gridHeight = span.height - image.height + 1;
    const int32_t tx = static_cast<int32_t>(i % image.width);
    const int32_t ty = static_cast<int32_t>(i / image.width);
    const int32_t rows = std::min(gridHeight, kSampledRows);
    int64_t matches = 0;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t y =
            rows == 1 ? 0 : static_cast<int32_t>(int64_t{r} * (gridHeight - 1) / (rows - 1));
        const PixelSpan row = {
            ImageRow(span, y + ty) + static_cast<ptrdiff_t>(span.pixelBytes) * tx, gridWidth, 1,
            span.stride, span.pixelBytes};
        matches += CountColorSse2(row, image.pixels[i], tolerance);
    }
    return matches;
}

// Of the choices, the pixel the span holds least often on the sampled rows;
// pixels.size() when no pixel is compared.
size_t AnchorOf(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance) {
    size_t anchor = image.pixels.size();
    int64_t fewest = 0;
    for (size_t i : AnchorChoices(image, tolerance)) {
        const int64_t matches = SampledMatches(span, image, tolerance, i);
        if (anchor == image.pixels.size() || matches < fewest) {
            anchor = i;
            fewest = matches;
        }
    }
    return anchor;
}

// The compared pixel least like the anchor: where the anchor's colour is
// common, it rejects a candidate soonest.
size_t ProbeOf(const ImageTemplate& image, size_t anchor) {
    size_t probe = anchor;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        if (image.compared[i] && ColorDistance(image.pixels[i], image.pixels[anchor]) >
                                     ColorDistance(image.pixels[probe], image.pixels[anchor]))
            probe = i;
    }
    return probe;
}

Search MakeSearch(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance) {
    Search s;
    s.span = span;
    s.gridWidth = span.width - image.width + 1;
    s.gridHeight = span.height - image.height + 1;
    const int32_t pb = span.pixelBytes;
    s.rowBytes = image.width * pb;
    s.rows = image.height;
    const size_t bytes = static_cast<size_t>(s.rowBytes) * s.rows;
    s.expected.assign(bytes, 0);
    s.slack.assign(bytes, 255);
    const auto slack = static_cast<uint8_t>(std::min(tolerance, 255));
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        uint8_t* want = &s.expected[i * pb];
        const int32_t color = image.pixels[i];
        want[0] = static_cast<uint8_t>(Channel(color, 16));
        want[1] = static_cast<uint8_t>(Channel(color, 8));
        want[2] = static_cast<uint8_t>(Channel(color, 0));
        if (image.compared[i]) std::fill_n(&s.slack[i * pb], 3, slack);
    }
    const size_t anchor = AnchorOf(span, image, tolerance);
    // Without a compared pixel every place matches: the scans then take any
    // pixel for the anchor.
    const bool none = anchor == image.pixels.size();
    const size_t a = none ? 0 : anchor;
    const size_t probe = none ? 0 : ProbeOf(image, anchor);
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
    return s;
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

// The candidate a walk over the places from..to of row y meets first, or -1.
template <bool kLeftward>
int32_t NextCandidate(const Search& s, int32_t y, int32_t from, int32_t to) {
    const PixelSpan anchors = AnchorsOf(s, y, from, to);
    // Of the matches, the one nearest a point just right of the row is its
    // rightmost.
    const ScanResult found =
        kLeftward ? ScanCenterSse2(anchors, s.anchorWindow, {static_cast<double>(anchors.width), 0})
                  : ScanTopLeftSse2(anchors, s.anchorWindow);
    return found.x < 0 ? -1 : from + found.x;
}

// The matching place a walk over the places from..to of row y meets first,
// rightward from `from` or leftward from `to`; -1 when none matches.
template <bool kLeftward>
int32_t WalkPlaces(const Search& s, int32_t y, int32_t from, int32_t to) {
    const int32_t step = kLeftward ? -1 : 1;
    int32_t previous = kLeftward ? to + 1 + kDirectRun : from - 1 - kDirectRun;
    while (from <= to) {
        const int32_t candidate = NextCandidate<kLeftward>(s, y, from, to);
        if (candidate < 0) return -1;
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
    const Search s = MakeSearch(span, image, tolerance);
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
    const Search s = MakeSearch(span, image, tolerance);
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
